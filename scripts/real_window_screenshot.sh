#!/usr/bin/env bash
# Takes a screenshot of one program as a person sees it: a real X server (Xvfb), a real window
# manager (openbox) drawing the frame and title bar, the program in its own window.
#   scripts/real_window_screenshot.sh OUTPUT.png SECONDS PROGRAM [ARGS...]
# waits SECONDS after the program's window appears, then saves the screen around it.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 OUTPUT.png SECONDS PROGRAM [ARGS...]" >&2; exit 2; }
output=$1 settle=$2
shift 2

for tool in Xvfb openbox xdotool import; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing: apt-get install xvfb openbox xdotool imagemagick" >&2
        exit 1
    }
done

display=:$((90 + RANDOM % 100))
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; }
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
unset QT_QPA_PLATFORM
"$@" &
pids+=($!)

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "${pids[2]}" 2>/dev/null | tail -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep "$settle"
# The frame the window manager drew is the parent of the program's window.
frame=$(xwininfo -id "$window" -children | awk '/Parent window id/ {print $4}')
import -window "${frame:-$window}" "$output"
echo "saved $output"
