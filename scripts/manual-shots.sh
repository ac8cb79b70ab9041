#!/bin/bash
# Takes the manual's screenshots from the real program on a virtual display and writes them to
# resources/manual/shots/. The pictures are committed, so building the manual needs no display;
# run this again when a window changes, and add a line to resources/manual/shots.list for a new
# picture.
#   scripts/manual-shots.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$PWD/$build/src/app/kelvara
shots=$PWD/resources/manual/shots
for tool in Xvfb xdotool import; do
    command -v $tool >/dev/null || { echo "manual-shots: $tool missing (run scripts/setup.sh)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "manual-shots: build Kelvara first ($program)" >&2; exit 1; }

work=$(mktemp -d)
display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
unset QT_QPA_PLATFORM
# Fixed dates and a fixed look: the demo journal's pages show the same hunts on every run.
export LC_ALL=C.UTF-8 QT_STYLE_OVERRIDE=Fusion
# The demo locations lie in Wisconsin: their sun times read as a hunter there would see them.
export TZ=America/Chicago
sleep 1

# The id of the visible window with exactly this caption, waiting up to ten seconds for it.
window() {
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.2
    done
    echo "manual-shots: no window \"$1\" appeared" >&2
    return 1
}

start() {
    "$program" --home "$work/home" >>"$work/program.log" 2>&1 &
    app=$!
    local id
    id=$(window Kelvara)
    sleep 1.5
    # There is no window manager to hand out the keyboard: give it to the program.
    xdotool windowfocus --sync "$id"
}

stop() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

# Photographs the window: the screen's pixels inside it, so windows opened over it show too,
# under a title bar with its caption, since the virtual display has no window manager to draw one.
photograph() {
    local id=$1 caption=$2 out=$3
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/shot.png"
    convert \( -size "${WIDTH}x24" xc:'#d9d6c8' -font Liberation-Sans -pointsize 13 \
        -fill '#1f2e22' -gravity center -annotate +0+0 "$caption" \) "$work/shot.png" -append \
        -bordercolor '#7f8a70' -border 1 -strip "$out"
    echo "manual-shots: $out"
}

press() {
    for key in "$@"; do
        case $key in
            -) ;;
            type:*) xdotool type --delay 40 "${key#type:}" ;;
            focus:*)
                local caption=${key#focus:}
                xdotool windowfocus --sync "$(window "${caption//_/ }")"
                ;;
            click:*)
                eval "$(xdotool getwindowgeometry --shell "$(window Kelvara)")"
                local at=${key#click:}
                xdotool mousemove $((X + ${at%,*})) $((Y + ${at#*,})) click 1
                ;;
            *) xdotool key "$key" ;;
        esac
        sleep 0.6
    done
}

mkdir -p "$shots"
start
preferences=$(window Preferences)
xdotool windowfocus --sync "$preferences"
press ctrl+a "type:Sam Keller"
id=$(window Kelvara)
photograph "$id" Kelvara "$shots/first-start.png"
press alt+s
sleep 1
stop
/usr/bin/python3 scripts/manual-demo-journal.py "$work/home"

grep -v '^#' resources/manual/shots.list | while IFS='|' read -r name keys caption; do
    name=$(echo "$name" | xargs)
    [ -n "$name" ] || continue
    caption=$(echo "$caption" | xargs)
    start
    # shellcheck disable=SC2086 # the keys are separate words
    press $keys
    id=$(window "$caption") || { cat "$work/program.log" >&2; exit 1; }
    photograph "$id" "$caption" "$shots/$name.png"
    stop
done
