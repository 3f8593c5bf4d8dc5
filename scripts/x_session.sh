# Sourced by the screenshot scripts: a real X server (Xvfb) with a real window manager (openbox)
# drawing frames and title bars, and a capture of one program's window as a person sees it.
#   start_x_session           starts both on a free display and exports DISPLAY
#   capture_window PID OUT S  waits for PID's window, lets it settle S seconds, checks that the
#                             program is still running and saves its frame to OUT
#   stop_x_session            stops both (also call it from an EXIT trap)
x_session_pids=()

start_x_session() {
    local tool
    for tool in Xvfb openbox xdotool xwininfo import; do
        command -v "$tool" >/dev/null || {
            echo "$tool is missing: apt-get install xvfb openbox xdotool x11-utils imagemagick" >&2
            return 1
        }
    done
    local display
    for display in $(seq $((90 + RANDOM % 100)) 300); do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
    done
    Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    x_session_pids+=($!)
    export DISPLAY=:$display
    local _
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; return 1; }
    openbox >/dev/null 2>&1 &
    x_session_pids+=($!)
    sleep 1
}

stop_x_session() {
    [ ${#x_session_pids[@]} -eq 0 ] && return 0
    kill "${x_session_pids[@]}" 2>/dev/null || true
    wait "${x_session_pids[@]}" 2>/dev/null || true
    x_session_pids=()
}

capture_window() {
    local pid=$1 output=$2 settle=$3 window="" _
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1) && [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing a window" >&2; return 1; }
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window appeared" >&2; return 1; }
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "the program did not stay up" >&2; return 1; }
    # The frame the window manager drew is the parent of the program's window.
    local frame
    frame=$(xwininfo -id "$window" -children | awk '/Parent window id/ {print $4}')
    import -window "${frame:-$window}" "$output"
    echo "saved $output"
}
