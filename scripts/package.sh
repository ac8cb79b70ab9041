#!/bin/bash
# Builds the Debian package: build-package/kelvara_VERSION_ARCH.deb, which installs with
#   sudo apt install ./build-package/kelvara_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release
(cd build-package && cpack)
ls build-package/kelvara_*.deb
