#!/usr/bin/env bash
# The main jobs on the built-in simulators, building only what they run.
#   scripts/demo.sh [mcu]   builds the MCU update programs and sample images, starts the
#                           simulated MCU bootloader on a pseudo-terminal, points COM5 at it and
#                           opens QHN6958_MCU_Update_Utility in a window; without a display it
#                           runs the same update through the command-line front end.
#   scripts/demo.sh device  builds the device utility and the device control stand-in and opens
#                           QHN5876_Utility with a control socket for qhn-device-ctl; without a
#                           display it runs the utility offscreen and shows a few commands.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
job=${1:-mcu}
case "$job" in
mcu) targets=(qhn-mcu-bootloader-sim QHN6958_MCU_Update_Utility qhn-mcu-update qhn_mcu_samples) ;;
device) targets=(QHN5876_Utility qhn-device-ctl) ;;
*)
    echo "usage: scripts/demo.sh [mcu|device]" >&2
    exit 2
    ;;
esac
bash scripts/deps.sh

build=build
cmake --preset plain >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
bin="$PWD/$build/bin"
samples="$PWD/$build/samples"

work=$(mktemp -d)
background_pid=""
cleanup() {
    if [ -n "$background_pid" ]; then
        kill "$background_pid" 2>/dev/null || true
        wait "$background_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

has_display() { [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; }

wait_for_file() {
    local _
    for _ in $(seq 100); do [ -e "$1" ] && return 0; sleep 0.1; done
    echo "$1 did not appear" >&2
    return 1
}

mcu_demo() {
    "$bin/qhn-mcu-bootloader-sim" --link "$work/COM5" --quiet >/dev/null &
    background_pid=$!
    wait_for_file "$work/COM5"
    export QHN_COM5="$work/COM5"
    local image="$samples/QHN6958_MCU_sample.BIN"
    echo "Simulated MCU bootloader ready; COM5 is $QHN_COM5"
    if has_display; then
        echo "Opening QHN6958_MCU_Update_Utility: click \"...\", pick $(basename "$image"), then \"Update\"."
        cd "$samples"
        "$bin/QHN6958_MCU_Update_Utility"
    else
        echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the same update on the command line."
        "$bin/qhn-mcu-update" --model QHN6958 --check "$image"
    fi
}

device_demo() {
    export QHN5876_CONTROL_SOCKET="$work/qhn5876.sock"
    local ctl=("$bin/qhn-device-ctl" --socket "$QHN5876_CONTROL_SOCKET")
    if has_display; then
        echo "Opening QHN5876_Utility on the simulated device. From another terminal, for example:"
        echo "  ${ctl[*]} alarm 5       # over voltage and over temperature (Event page)"
        echo "  ${ctl[*]} battery 1     # low battery (Battery page)"
        echo "  ${ctl[*]} fail GetWiFiStatus 1"
        "$bin/QHN5876_Utility"
        return
    fi
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running QHN5876_Utility offscreen."
    QT_QPA_PLATFORM=offscreen "$bin/QHN5876_Utility" &
    background_pid=$!
    wait_for_file "$QHN5876_CONTROL_SOCKET"
    local line words
    while read -r line; do
        echo "\$ qhn-device-ctl $line"
        read -ra words <<<"$line"
        "${ctl[@]}" "${words[@]}"
    done <<'COMMANDS'
get-text BIOS_Version
get MCUVersion
set SupplyVoltage 9800
get SupplyVoltage
alarm 5
count GetMCUVersion
COMMANDS
}

"${job}_demo"
