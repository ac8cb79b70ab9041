#!/bin/bash
# Validates the menu entry and the AppStream metainfo that the installation puts on the desktop.
#   desktop_test.sh RESOURCES-DESKTOP-DIR
set -euo pipefail
dir=$1
desktop-file-validate "$dir"/*.desktop
appstreamcli validate --no-net "$dir"/*.metainfo.xml
