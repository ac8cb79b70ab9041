#!/bin/bash
# Kills the kill loop's driver with SIGKILL at seeded random moments while it changes a journal
# home, and checks the home after every kill: every table passes the check, the hunts hold every
# acknowledged change and no half of the next one; every 20th kill python3-dbf and dbfread read
# the hunts too.
#
#   scripts/killloop.sh [KILLS] [BUILD_DIR]      (200 kills in build/ by default)
#
# KILLLOOP_SEED chooses another series of delays.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
build=${2:-build}
reader=tests/store/interop/read_table.py
RANDOM=${KILLLOOP_SEED:-20261222}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy, so that a rebuild while the loop runs does not pull the driver away under it.
driver=$work/kelvara-killdriver
cp "$build/tests/kelvara-killdriver" "$driver"
home=$work/home
"$driver" init "$home"

fail() {
    echo "killloop: $1 after kill $i" >&2
    cat "$work/err" >&2
    exit 1
}

started=$(date +%s)
for ((i = 1; i <= kills; i++)); do
    "$driver" run "$home" 2>"$work/err" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 300)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    [ "$status" -eq 137 ] || fail "the driver ended by itself with status $status"
    last=$("$driver" check "$home" 2>"$work/err") || fail "the check failed"
    if ((i % 20 == 0)); then
        for r in dbf dbfread; do
            /usr/bin/python3 "$reader" "$r" "$home/dbf/hunts.dbf" >/dev/null 2>"$work/err" ||
                fail "$r could not read hunts.dbf"
        done
    fi
done
echo "killloop: $kills kills, every one survived; $last changes made, in $(($(date +%s) - started)) s"
