#!/usr/bin/env bash
# The main job on the built-in simulators: builds everything, makes a sample firmware image,
# starts the simulated MCU bootloader on a pseudo-terminal, points COM5 at it and runs an MCU
# firmware update with read-back check through the command-line front end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
bin="$PWD/$build/bin"

work=$(mktemp -d)
sim_pid=""
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

image="$work/QHN6958_sample.BIN"
"$bin/qhn-make-mcu-image" --model QH695 --app-kib 64 --out "$image"

"$bin/qhn-mcu-bootloader-sim" --link "$work/COM5" --quiet &
sim_pid=$!
for _ in $(seq 100); do [ -e "$work/COM5" ] && break; sleep 0.1; done
export QHN_COM5="$work/COM5"

echo "Updating the simulated QHN6958 MCU with $image (COM5 is $QHN_COM5)"
"$bin/qhn-mcu-update" --model QHN6958 --check "$image"
