#!/usr/bin/env bash
# The command-line CAN update under Wine: the Windows build of qhn-can-update (on the QHN6958's
# CAN update stand-in beside it) updates the simulated module from an image the Linux build
# makes, refuses an image with another fingerprint, warns about a cut image with --inspect, and
# several updates at once append whole lines to one service record. The build directories are
# build/ and build-windows/, configured already (override with QHN_LINUX_BUILD and
# QHN_WINDOWS_BUILD); the script builds the targets it needs. Wine's server is stopped at the
# end whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

linux_build=${QHN_LINUX_BUILD:-build}
windows_build=${QHN_WINDOWS_BUILD:-build-windows}
stage "build (Linux)" timeout 1800 cmake --build "$linux_build" -j2 --target qhn-make-can-image
stage "build (Windows)" timeout 1800 cmake --build "$windows_build" -j2 --target qhn-can-update

export WINEPREFIX="$PWD/$windows_build/wine-prefix" DISPLAY=
source scripts/wine_env.sh
work=$(mktemp -d)
cleanup() {
    stop_wine
    rm -rf "$work"
}
trap cleanup EXIT

windows_path() { echo "Z:${1//\//\\}"; }
tool="$windows_build/bin/qhn-can-update.exe"
# Runs the tool under Wine and expects its exit status.
expect_status() {
    local expected=$1 status=0
    shift
    timeout 300 "$wine" "$tool" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "qhn-can-update.exe $*: exit status $status, expected $expected" >&2
        cat "$work/err.txt" >&2
        return 1
    fi
}

stage "wine prefix" start_wine

image="$work/QHN6958_CAN.BIN"
timeout 60 "$linux_build/bin/qhn-make-can-image" --version ZC264_6958 --kib 64 --out "$image"
sha256=$(sha256sum "$image" | cut -d' ' -f1)
record="$work/updates.jsonl"

update() {
    expect_status 0 --channel CAN2 --expect-sha256 "$sha256" --record "$(windows_path "$record")" \
        "$(windows_path "$image")"
    tr -d '\r' <"$work/err.txt" | grep -qx "Image SHA-256 $sha256"
    tr -d '\r' <"$work/err.txt" | grep -qx "Update finished; the CAN module runs the new firmware."
}
stage "update under wine" update

refuse() {
    expect_status 1 --expect-sha256 "$(printf '0%.0s' $(seq 64))" "$(windows_path "$image")"
    ! grep -q "Erase flash" "$work/err.txt"
}
stage "another fingerprint refused under wine" refuse

inspect_cut() {
    head -c 30000 "$image" >"$work/cut.BIN"
    expect_status 1 --inspect "$(windows_path "$work/cut.BIN")"
    grep -q "^Warning: the header announces 65536 bytes of payload" "$work/out.txt"
}
stage "cut image inspected under wine" inspect_cut

# Four updates at once append to the record the update above began.
appends_at_once() {
    local pids=() pid
    for _ in 1 2 3 4; do
        timeout 300 "$wine" "$tool" --record "$(windows_path "$record")" \
            "$(windows_path "$image")" >/dev/null 2>&1 &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
    # Each update writes a line before it touches the module and one when it ends.
    [ "$(wc -l <"$record")" -eq 10 ]
    [ "$(grep -c '^{"time":"[^"]*","record":"began",.*"image_sha256":"[0-9a-f]*"}$' "$record")" -eq 5 ]
    [ "$(grep -c '^{"time":"[^"]*","record":"ended",.*"exit_status":0}$' "$record")" -eq 5 ]
    [ "$(grep -c "\"image_sha256\":\"$sha256\"" "$record")" -eq 10 ]
}
stage "records of updates at once under wine" appends_at_once
echo "== qhn-can-update.exe updated the module, refused and inspected as it should, and wrote" \
     "whole record lines"
