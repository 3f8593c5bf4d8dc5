#!/usr/bin/env bash
# Cross-builds the Windows MCU update libraries and the unit tests of the platform layers and of
# the library with mingw-w64 (preset "windows", build-windows/), checks the libraries' exports
# and runs the tests under Wine in a private prefix, with COM9 and COM5 on echoing
# pseudo-terminals. Every step is bounded in time, and Wine's server is stopped at the end
# whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh windows

build=build-windows
wine_dir=/usr/lib/wine
targets=(QHN6958_MCU_Update QHN5876_MCU_Update platform_tests mcu_codec_tests
    mcu_update_unit_tests mcu_update_link_tests mcu_update_export_tests mcu_update_unload_tests
    ui_headless_tests)

step() {
    local started=$SECONDS
    echo "== $1"
    shift
    "$@"
    echo "== done in $((SECONDS - started)) s"
}

step "configure" timeout 300 cmake --preset windows
step "build" timeout 1800 cmake --build --preset windows -j2 --target "${targets[@]}"

# A prefix of our own, console programs only: no display, no Mono or Gecko installs.
export WINEPREFIX="$PWD/$build/wine-prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
export PATH="$wine_dir:$PATH"
echo_pids=()
stop() {
    for pid in "${echo_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -f "$WINEPREFIX/dosdevices/com9" "$WINEPREFIX/dosdevices/com5"
    timeout 60 "$wine_dir/wineserver" -k || true
}
trap stop EXIT

# One server for the whole run: a server started afresh for each test program can take longer
# than ctest grants the listing of its tests. It keeps the output it was started with until it
# ends, when it may dump its objects there.
timeout 60 "$wine_dir/wineserver" -p >/dev/null 2>&1
step "wine prefix" timeout 600 "$wine_dir/wine64" wineboot --init
# A pseudo-terminal that echoes, linked into Wine's devices as PORT.
echo_line() {
    python3 scripts/echo_pty.py "$WINEPREFIX/dosdevices/$1" &
    echo_pids+=($!)
    for _ in $(seq 100); do [ -L "$WINEPREFIX/dosdevices/$1" ] && break; sleep 0.1; done
}
# COM9 for the serial port layer's line tests.
echo_line com9
export QHN_TEST_ECHO_PORT=COM9
# The export checks run with the tests. The library's tests want COM5 missing, except those
# that unload it while connected.
rm -f "$WINEPREFIX/dosdevices/com5"
unload_tests=LeftConnectedOrNot
step "tests under wine" timeout 1200 ctest --test-dir "$build" -j2 --timeout 300 \
    --output-on-failure -E "$unload_tests"
echo_line com5
step "unload tests under wine" timeout 600 ctest --test-dir "$build" --timeout 300 \
    --output-on-failure -R "$unload_tests"
