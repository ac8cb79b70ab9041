#!/bin/bash
# Runs a program on a virtual X display of its own, for a machine without a screen, and says how
# to look at it from another terminal: virtual-display.sh PROGRAM [ARGS...]
# The display ends with the program.
set -euo pipefail
work=$(mktemp -d)
auth=$work/Xauthority
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
xauth -f "$auth" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
Xvfb -displayfd 3 -auth "$auth" -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
display=:$(tr -d '\n' <"$work/display")
# The cookie was written for :0; give it to the display Xvfb chose.
xauth -f "$auth" add "$display" . "$(xauth -f "$auth" list :0 | awk '{print $3}')"
export DISPLAY=$display XAUTHORITY=$auth
cat <<MSG
run: no screen found, so Kelvara starts on a virtual display, $display (1280x1024).
run: to see it, from another terminal of this machine:
run:   a screenshot:  DISPLAY=$display XAUTHORITY=$auth import -window root kelvara.png
run:   a live view:   x11vnc -display $display -auth $auth -localhost -nopw -once
run:                  (Debian's x11vnc), then a VNC viewer on localhost:5900
run: Ctrl+C here, or quitting Kelvara, ends it and the virtual display.
MSG
"$@"
