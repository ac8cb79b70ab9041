#!/bin/bash
# Makes the Debian package from a build folder and checks it with lintian, which fails on any
# error or warning: check-package.sh DIR
set -euo pipefail
dir=$1
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/kelvara_*.deb)
lintian --fail-on error,warning --info "$deb"
echo "package: $deb passes lintian"
