#!/bin/bash
# Kills the kill loop's driver with SIGKILL at seeded random moments while it changes a journal
# home, aiming at every kind of step in turn (appends with memo text, edits, deletes, a bulk
# delete, a pack, an index build, a conversion of the hunts from convert/, a backup into a zip, a
# restore of the journal from the last one, a first start, a hunt check saved through the Hunt
# Results window, a GPS file export and the Preferences through their windows, offscreen, and the
# start that finishes what the last kill left), and checks the home after every kill: the next
# start finishes what was interrupted, every table (and every one kept in backup/) passes the
# check, the hunts (with the hunt checks' Kill and Sighting records) hold every acknowledged change
# and no half of the next one (after a restore: the old journal or the restored one), so do the
# hunter's record and export.gpx, every backup zip is whole or absent, a first start's home holds
# every initial table whole; every 20th check python3-dbf and dbfread read every table and see
# the same hunts.
#
#   scripts/killloop.sh [KILLS] [BUILD_DIR]      (200 kills in build/ by default)
#
# KILLLOOP_SEED chooses another series of delays.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
build=${2:-build}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy, so that a rebuild while the loop runs does not pull the driver away under it.
driver=$work/kelvara-killdriver
cp "$build/tests/kelvara-killdriver" "$driver"
"$driver" init "$work/home"
"$driver" loop "$work/home" "$kills" "${KILLLOOP_SEED:-20261222}" "$PWD/tests/killloop/read_home.py"
