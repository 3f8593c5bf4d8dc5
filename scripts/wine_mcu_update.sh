#!/usr/bin/env bash
# The whole MCU update under Wine: the Windows build of qhn-mcu-update writes and checks an image
# through COM5, which Wine maps to the pseudo-terminal of the bootloader simulator (the Linux
# build's program), and the flash the simulator holds at the end must equal the image.
#
#   scripts/wine_mcu_update.sh [--bench]
#
# --bench then runs the update benchmarks with 115200-baud wire-time emulation: the Linux build's
# mcu_update_bench (simulator in-process; command line and window), and under Wine (simulator as
# a program on COM5) the Windows build's mcu_update_com5_bench (command line) and
# mcu_update_window_bench (the utility's window on the Win32 backend, on a virtual X display),
# and prints each front end's ratio of elapsed time to the wire floor and the receiver's
# processor time while connected and idle. The build directories are build/ and build-windows/, configured already (override
# with QHN_LINUX_BUILD and QHN_WINDOWS_BUILD); the script builds the targets it needs. Every step
# is bounded in time, and the simulator and Wine's server are stopped at the end whatever
# happens.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
source scripts/x_session.sh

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
    windows_targets+=(mcu_update_com5_bench mcu_update_window_bench)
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
    stop_x_session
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

# The window of the benchmark needs a display: a virtual one with a window manager, there
# before Wine's server starts.
if $bench; then stage "virtual display" start_x_session; fi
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
# The library traces every frame on standard output; the figures come on standard error, the
# transfer's own measure from the simulator when it stops.
bench_under_wine() {
    local program=$1
    start_simulator --wire-time --transfer-report
    timeout 900 "$wine" "$windows_build/bin/$program.exe" 2>&1 >"$work/wine_trace.txt" |
        tee "$work/$program.txt"
    stop_simulator
    grep "^transfer:" "$work/simulator.out" | tee "$work/$program.transfer"
}
stage "benchmark under wine (command line)" bench_under_wine mcu_update_com5_bench
stage "benchmark under wine (window)" bench_under_wine mcu_update_window_bench

awk '
    FILENAME ~ /linux_bench/ && /ratio elapsed \/ floor/ { linux_cli = $5; linux_gui = $6 }
    FILENAME ~ /linux_bench/ && /receiver CPU while idle/ { linux_idle = $6; linux_idle_pc = substr($8, 2) }
    FILENAME ~ /com5_bench.txt/ && /transfer elapsed/ { wine_elapsed = $3 }
    FILENAME ~ /com5_bench.txt/ && /receiver CPU while idle/ { wine_idle = $6; wine_idle_pc = substr($8, 2) }
    FILENAME ~ /com5_bench.transfer/ { match($0, /wire floor [0-9.]+/); wine_floor = substr($0, RSTART + 11, RLENGTH - 11) }
    FILENAME ~ /window_bench.transfer/ { wine_gui = $NF }
    END {
        printf "MCU update, 256 KiB written and checked, ratio of elapsed time to the wire floor\n"
        printf "                                      command line   window\n"
        printf "  Linux (simulator in-process)           %6.3f      %6.3f   (Qt, offscreen)\n", linux_cli, linux_gui
        printf "  Windows build under Wine (COM5)        %6.3f      %6.3f   (Win32)\n", wine_elapsed / wine_floor, wine_gui
        printf "  target at most                         %6.3f      %6.3f\n", 1.05, 1.03
        printf "Receiver processor time while connected and idle (Linux 5 s, Wine 20 s)\n"
        printf "  Linux                                %8.3f ms   (%s %% of one core)\n", linux_idle, linux_idle_pc
        printf "  Windows build under Wine             %8.3f ms   (%s %% of one core)\n", wine_idle, wine_idle_pc
    }' "$work/linux_bench.txt" "$work/mcu_update_com5_bench.txt" \
    "$work/mcu_update_com5_bench.transfer" "$work/mcu_update_window_bench.transfer"
