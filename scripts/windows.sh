#!/usr/bin/env bash
# The Windows build, tested under Wine: cross-builds everything with mingw-w64 (preset
# "windows", build-windows/), runs the cross-built tests under Wine in a private prefix (on a
# virtual X display with a window manager, for the tests of the Win32 dialogs; COM9 and COM5 on
# echoing pseudo-terminals; in the ANSI code page 1252, and those of narrow texts and paths again
# in 1251), updates the simulated MCU through Wine's COM5, starts each of the five programs and
# saves its screenshot (build-windows/screenshots/), makes the zip and the MSI of each model,
# signed with a throwaway certificate and the signatures checked, and installs, upgrades and
# removes the MSIs under Wine. Every step is bounded in time; Wine's server, the display and the
# helpers are stopped at the end whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
source scripts/x_session.sh
source scripts/wine_env.sh
source scripts/signing.sh

stage "install packages (Windows)" bash scripts/deps.sh windows

build=build-windows
linux_build=${QHN_LINUX_BUILD:-build}
# The MSIs' version is the suite's but while the older package of the upgrade test is made.
stage "configure" timeout 300 cmake --preset windows -DQHN_MSI_VERSION=
# The build runs cross-built tools under Wine (the sample CAN images): the prefix is made before,
# so that two of them at once never both make it.
build_windows() {
    start_wine
    timeout 2700 cmake --build --preset windows -j "$jobs" || { stop_wine; return 1; }
    stop_wine
}
stage "build" build_windows
# The Linux side of the update: the bootloader simulator program, the image maker and the
# sample images.
[ -f "$linux_build/CMakeCache.txt" ] || cmake --preset plain -B "$linux_build" >/dev/null
stage "build (Linux simulator)" timeout 1800 cmake --build "$linux_build" -j "$jobs" \
    --target qhn-mcu-bootloader-sim qhn-make-mcu-image qhn_mcu_samples

echo_pids=()
signer=$(mktemp -d)
cleanup() {
    for pid in "${echo_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$signer"
    rm -f "$WINEPREFIX/dosdevices/com9" "$WINEPREFIX/dosdevices/com5"
    stop_wine
    stop_x_session
}
trap cleanup EXIT

# A pseudo-terminal that echoes, linked into Wine's devices as PORT.
echo_line() {
    python3 scripts/echo_pty.py "$WINEPREFIX/dosdevices/$1" &
    echo_pids+=($!)
    for _ in $(seq 100); do [ -L "$WINEPREFIX/dosdevices/$1" ] && break; sleep 0.1; done
}

run_tests() {
    start_x_session
    start_wine
    echo_line com9
    export QHN_TEST_ECHO_PORT=COM9
    # The library's tests want COM5 missing, except those that unload it while connected. The
    # unload tests start a probe process a hundred times each: they run alone, after the rest,
    # since Wine fails to start a process more often on a machine busy with many.
    local unload_tests="LeftConnectedOrNot|UnloadWhileConnected"
    rm -f "$WINEPREFIX/dosdevices/com5"
    wine_code_page 1252
    timeout 1800 ctest --preset windows -j "$jobs" -E "$unload_tests"
    echo_line com5
    timeout 600 ctest --preset windows -R "$unload_tests"
    # The tests of narrow texts and paths again in a code page of other letters, where the same
    # bytes are other characters.
    wine_code_page 1251
    timeout 900 ctest --preset windows -j "$jobs" -L code_page
    cleanup
    unset DISPLAY QHN_TEST_ECHO_PORT LOCPATH LC_CTYPE QHN_TEST_ANSI_CODE_PAGE
}
stage "tests under Wine" run_tests

QHN_LINUX_BUILD=$linux_build QHN_WINDOWS_BUILD=$build \
    stage "MCU update through COM5 under Wine" timeout 900 bash scripts/wine_mcu_update.sh
QHN_LINUX_BUILD=$linux_build QHN_WINDOWS_BUILD=$build \
    stage "CAN update from the command line under Wine" timeout 900 bash scripts/wine_can_update.sh
stage "the five programs under Wine" timeout 900 \
    bash scripts/wine_screenshots.sh "$build/bin" "$linux_build/bin" "$build/screenshots"

stage "throwaway signing certificate" make_throwaway_signer "$signer"

# One zip per model: the programs, the MCU update library, the command-line updates and a read-me,
# the stand-ins in simulator/; the QHN5876's with qhn-device.exe. The programs and DLLs are
# signed with the PEM pair, the key's password in the environment; cpack's verbose output must
# not show it.
make_zips() {
    rm -rf "$build/packages"
    (cd "$build" && QHN_SIGN_CERT=$signer/signer.pem QHN_SIGN_KEY=$signer/signer.key \
        QHN_SIGN_PASS=$signer_password timeout 600 cpack -G ZIP -V >"$signer/cpack.log" 2>&1) ||
        { tail -40 "$signer/cpack.log"; return 1; }
    check_no_password "$signer/cpack.log"
    verify_signatures "$signer/ca.pem" "$build"/packages/*.zip
    local zip listing file
    for zip in "$build"/packages/*.zip; do
        echo "$(basename "$zip"):"
        listing=$(unzip -Z1 "$zip")
        sed 's/^/  /' <<<"$listing"
        # The command-line updates and the read-me travel with the programs.
        for file in qhn-mcu-update.exe qhn-can-update.exe README.txt; do
            grep -Eq "(^|/)$file\$" <<<"$listing" || { echo "$file is missing" >&2; return 1; }
        done
        # The device's settings tool goes with the QHN5876's device utility.
        if [[ $zip == *QHN5876* ]] && ! grep -Eq '(^|/)qhn-device\.exe$' <<<"$listing"; then
            echo "qhn-device.exe is missing" >&2
            return 1
        fi
    done
}
stage "zips" make_zips

# One MSI per model (target msi) with the files of the model's zip, signed with the PKCS#12
# file: first an older one to upgrade from (a lower version of the same files, the key's
# password in a file), then the build's own (the password in the environment; the verbose
# build output must not show it).
make_msis() {
    local older=$signer/older msi model zip
    rm -f "$build"/packages/*.msi
    timeout 300 cmake "$build" -DQHN_MSI_VERSION=0.0.1 >/dev/null
    QHN_SIGN_CERT=$signer/signer.p12 QHN_SIGN_PASS_FILE=$signer/password \
        timeout 600 cmake --build "$build" --target msi >"$signer/older.log" 2>&1 ||
        { tail -40 "$signer/older.log"; return 1; }
    mkdir -p "$older"
    mv "$build"/packages/*.msi "$older"/
    timeout 300 cmake "$build" -DQHN_MSI_VERSION= >/dev/null
    QHN_SIGN_CERT=$signer/signer.p12 QHN_SIGN_PASS=$signer_password \
        timeout 600 cmake --build "$build" --target msi --verbose >"$signer/msi.log" 2>&1 ||
        { tail -40 "$signer/msi.log"; return 1; }
    check_no_password "$signer/msi.log"
    verify_signatures "$signer/ca.pem" "$older"/*.msi "$build"/packages/*.msi
    for msi in "$build"/packages/*.msi; do
        model=${msi##*-win64-}
        zip=$(echo "$build"/packages/*-win64-"${model%.msi}".zip)
        diff <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|.*/||' | sort) \
            <(msiextract --list "$msi" | sed 's|.*/||' | sort) ||
            { echo "$(basename "$msi") holds other files than $(basename "$zip")" >&2; return 1; }
        echo "$(basename "$msi") holds the files of $(basename "$zip")"
    done
}
stage "MSIs" make_msis
stage "MSIs installed, upgraded and removed under Wine" timeout 900 \
    bash scripts/wine_msi.sh "$signer/older" "$build/packages" "$linux_build/samples"
