#!/bin/bash
# Builds Kelvara and starts it. Uses ./.home as its home unless KELVARA_HOME says otherwise; a new
# home gets the initial tables at the first start. Builds only what a user needs: the program, the
# table tool and the manual that F1 opens (./test.sh builds the rest).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -- kelvara kelvara-table manual
export KELVARA_HOME=${KELVARA_HOME:-$PWD/.home}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec scripts/virtual-display.sh build/src/app/kelvara "$@"
fi
exec build/src/app/kelvara "$@"
