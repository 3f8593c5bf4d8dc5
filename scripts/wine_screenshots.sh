#!/usr/bin/env bash
# Starts each of the five Windows programs under Wine on a virtual X display with a real window
# manager, checks that it comes up and stays up, and saves a screenshot of its window.
#   scripts/wine_screenshots.sh WINDOWS_BIN LINUX_BIN OUTPUT_DIR
# WINDOWS_BIN holds the cross-built programs and libraries (the stand-ins beside them), LINUX_BIN
# the Linux build's qhn-mcu-bootloader-sim, which the MCU update utilities find on COM5. Uses the
# Wine prefix in WINEPREFIX (made when missing); Wine's server and the display are stopped at the
# end whatever happens.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 WINDOWS_BIN LINUX_BIN OUTPUT_DIR" >&2; exit 2; }
windows_bin=$(realpath "$1") linux_bin=$(realpath "$2") output_dir=$3
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/wine_env.sh"
mkdir -p "$output_dir"

programs=(QHN6958_MCU_Update_Utility QHN5876_MCU_Update_Utility QHN5876_CAN_Update_Utility
    QHN6958_CAN_Update_Utility QHN5876_Utility)
settle_seconds=3
work=$(mktemp -d)
sim_pid="" program_pid=""
cleanup() {
    for pid in $program_pid $sim_pid; do kill "$pid" 2>/dev/null || true; done
    stop_wine
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT

start_x_session
start_wine
"$linux_bin/qhn-mcu-bootloader-sim" --link "$work/COM5" --quiet &
sim_pid=$!
for _ in $(seq 100); do [ -e "$work/COM5" ] && break; sleep 0.1; done
ln -sfn "$(readlink "$work/COM5")" "$WINEPREFIX/dosdevices/com5"

failed=0
for program in "${programs[@]}"; do
    echo "== $program"
    (cd "$windows_bin" && exec "$wine" "./$program.exe") >"$work/$program.log" 2>&1 &
    program_pid=$!
    if ! capture_window "$program_pid" "$output_dir/$program.png" "$settle_seconds"; then
        echo "$program failed under Wine:" >&2
        tail -20 "$work/$program.log" >&2
        failed=1
    fi
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
done
exit "$failed"
