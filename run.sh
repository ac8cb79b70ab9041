#!/bin/bash
# Builds Kelvara and starts it. Uses ./.home as its home unless KELVARA_HOME says otherwise; a new
# home gets the initial tables at the first start.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
export KELVARA_HOME=${KELVARA_HOME:-$PWD/.home}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display found; starting Kelvara on a virtual display (xvfb-run)"
    exec xvfb-run -a -s '-screen 0 1280x1024x24' build/src/app/kelvara "$@"
fi
exec build/src/app/kelvara "$@"
