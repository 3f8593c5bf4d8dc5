#!/usr/bin/env bash
# The whole MCU update under Wine: the Windows build of qhn-mcu-update writes and checks an image
# through COM5, which Wine maps to the pseudo-terminal of the bootloader simulator (the Linux
# build's program), and the flash the simulator holds at the end must equal the image.
#
#   scripts/wine_mcu_update.sh [--bench]
#
# --bench then runs the update benchmark twice with 115200-baud wire-time emulation: the Linux
# build's mcu_update_bench (simulator in-process) and the Windows build's mcu_update_com5_bench
# under Wine (simulator as a program on COM5), and prints both ratios of elapsed time to the
# wire floor. The build directories are build/ and build-windows/, configured already (override
# with QHN_LINUX_BUILD and QHN_WINDOWS_BUILD); the script builds the targets it needs. Every step
# is bounded in time, and the simulator and Wine's server are stopped at the end whatever
# happens.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

bench=false
case "${1:-}" in
    "") ;;
    --bench) bench=true ;;
    *) echo "usage: $0 [--bench]" >&2; exit 2 ;;
esac

linux_build=${QHN_LINUX_BUILD:-build}
windows_build=${QHN_WINDOWS_BUILD:-build-windows}
linux_targets=(qhn-mcu-bootloader-sim qhn-make-mcu-image)
windows_targets=(qhn-mcu-update)
if $bench; then
    linux_targets+=(mcu_update_bench)
    windows_targets+=(mcu_update_com5_bench)
fi


stage "build (Linux)" timeout 1800 cmake --build "$linux_build" -j2 --target "${linux_targets[@]}"
stage "build (Windows)" timeout 1800 cmake --build "$windows_build" -j2 \
    --target "${windows_targets[@]}"

export WINEPREFIX="$PWD/$windows_build/wine-prefix" DISPLAY=
source scripts/wine_env.sh
work=$(mktemp -d)
com5="$WINEPREFIX/dosdevices/com5"
simulator_pid=""
stop_simulator() {
    [ -n "$simulator_pid" ] || return 0
    kill -TERM "$simulator_pid" 2>/dev/null || true
    timeout 30 tail --pid="$simulator_pid" -f /dev/null || kill -KILL "$simulator_pid" 2>/dev/null
    wait "$simulator_pid" 2>/dev/null || true
    simulator_pid=""
}
cleanup() {
    stop_simulator
    rm -f "$com5"
    stop_wine
    rm -rf "$work"
}
trap cleanup EXIT

# Serves the simulated bootloader on COM5 with the given options until stop_simulator.
start_simulator() {
    rm -f "$com5"
    "$linux_build/bin/qhn-mcu-bootloader-sim" --link "$com5" --quiet "$@" >"$work/simulator.out" &
    simulator_pid=$!
    for _ in $(seq 100); do [ -L "$com5" ] && return 0; sleep 0.1; done
    echo "the simulator did not link COM5" >&2
    return 1
}

windows_path() { echo "Z:${1//\//\\}"; }

stage "wine prefix" start_wine

image="$work/QHN6958_MCU.BIN"
timeout 60 "$linux_build/bin/qhn-make-mcu-image" --model QH695 --app-kib 64 --out "$image"
start_simulator --flash-out "$work/flash.bin"
stage "update under wine" timeout 300 "$wine" "$windows_build/bin/qhn-mcu-update.exe" \
    --check "$(windows_path "$image")"
stop_simulator

# The update writes the version block (0xFFE0, 16 bytes) and the application area (0x10000 on).
image_size=$(stat -c %s "$image")
cmp -n 16 -i 0xFFE0:0xFFE0 "$image" "$work/flash.bin"
cmp -n $((image_size - 0x10000)) -i 0x10000:0x10000 "$image" "$work/flash.bin"
echo "== the simulated flash holds the image's version block and application area"

$bench || exit 0

stage "benchmark (Linux)" timeout 600 "$linux_build/bin/mcu_update_bench" | tee "$work/linux_bench.txt"
start_simulator --wire-time --transfer-report
# The library traces every frame on standard output; the figures come on standard error.
bench_under_wine() {
    timeout 900 "$wine" "$windows_build/bin/mcu_update_com5_bench.exe" 2>&1 \
        >"$work/wine_trace.txt" | tee "$work/wine_bench.txt"
}
stage "benchmark under wine" bench_under_wine
stop_simulator
grep "^transfer:" "$work/simulator.out"

linux_ratio=$(awk '/ratio elapsed \/ floor/ { print $5 }' "$work/linux_bench.txt")
wine_elapsed=$(awk '/transfer elapsed/ { print $3 }' "$work/wine_bench.txt")
wine_floor=$(sed -n 's/.*wire floor \([0-9.]*\) s.*/\1/p' "$work/simulator.out")
awk -v linux="$linux_ratio" -v elapsed="$wine_elapsed" -v floor="$wine_floor" 'BEGIN {
    printf "MCU update, 256 KiB written and checked, ratio of elapsed time to the wire floor\n"
    printf "  Linux (simulator in-process)      %6.3f\n", linux
    printf "  Windows build under Wine (COM5)   %6.3f   (%.3f s / %.3f s)\n", elapsed / floor,
        elapsed, floor
    printf "  target at most                    %6.3f\n", 1.05
}'
