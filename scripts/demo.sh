#!/usr/bin/env bash
# The main job on the built-in simulators: builds everything (with sample firmware images for
# both models), starts the simulated MCU bootloader on a pseudo-terminal, points COM5 at it and
# opens QHN6958_MCU_Update_Utility in a window. Without a display it says so and runs the same
# update through the command-line front end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
bin="$PWD/$build/bin"
samples="$PWD/$build/samples"

work=$(mktemp -d)
sim_pid=""
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$bin/qhn-mcu-bootloader-sim" --link "$work/COM5" --quiet >/dev/null &
sim_pid=$!
for _ in $(seq 100); do [ -e "$work/COM5" ] && break; sleep 0.1; done
export QHN_COM5="$work/COM5"
image="$samples/QHN6958_MCU_sample.BIN"
echo "Simulated MCU bootloader ready; COM5 is $QHN_COM5"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Opening QHN6958_MCU_Update_Utility: click \"...\", pick $(basename "$image"), then \"Update\"."
    cd "$samples"
    "$bin/QHN6958_MCU_Update_Utility"
else
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the same update on the command line."
    "$bin/qhn-mcu-update" --model QHN6958 --check "$image"
fi
