#!/usr/bin/env bash
# Takes a screenshot of one program as a person sees it: a real X server (Xvfb), a real window
# manager (openbox) drawing the frame and title bar, the program in its own window.
#   scripts/real_window_screenshot.sh OUTPUT.png SECONDS PROGRAM [ARGS...]
# waits SECONDS after the program's window appears, then saves the screen around it.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 OUTPUT.png SECONDS PROGRAM [ARGS...]" >&2; exit 2; }
output=$1 settle=$2
shift 2
source "$(dirname "$0")/x_session.sh"

program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    stop_x_session
}
trap cleanup EXIT

start_x_session
unset QT_QPA_PLATFORM
"$@" &
program_pid=$!
capture_window "$program_pid" "$output" "$settle"
