#!/usr/bin/env bash
# The MSIs under Wine, run as a fleet's management tool runs them (msiexec, silent), in a fresh
# Wine prefix, one model after the other:
#   1. installs the older package: exit status 0, its version in Installed apps, the programs,
#      the Start-menu shortcuts and the PATH entry there, the stand-ins not;
#   2. upgrades to the newer package: 0, one entry in Installed apps with the newer version, the
#      PATH entry once; a command prompt finds qhn-mcu-update.exe on the PATH, which tells its
#      version and inspects the model's sample image (exit status 0, its SHA-256);
#   3. refuses the older package again: 1603, the newer one stays;
#   4. adds the stand-ins (ADDLOCAL=StandIns): 0; the model's CAN update utility then starts
#      from the program folder, stays up and closes when asked; removes the stand-ins and the
#      PATH entry (REMOVE=PathEntry,StandIns): 0, the programs stay;
#   5. removes the package: 0, and nothing of it is left: no file or folder, no shortcut, no
#      registry key, no PATH entry. Only Windows Installer's own empty folder and keys stay.
# Wine's msiexec does not carry the features chosen for the older package over to the newer
# (it skips MigrateFeatureStates), which Windows does: the upgrade here keeps the defaults.
#
#   scripts/wine_msi.sh OLDER_DIR NEWER_DIR SAMPLES_DIR
# OLDER_DIR and NEWER_DIR hold one package per model (*-win64-<model>.msi), the older of a lower
# version; SAMPLES_DIR the sample MCU images (<model>_MCU_sample.BIN). Each step is bounded in
# time; Wine's server and the display are stopped at the end whatever happens.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 OLDER_DIR NEWER_DIR SAMPLES_DIR" >&2; exit 2; }
older_dir=$(realpath "$1") newer_dir=$(realpath "$2") samples_dir=$(realpath "$3")
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/wine_env.sh"
# Wine would also copy the Start-menu shortcuts into this machine's desktop menus.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

program_pid=""
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    stop_wine
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT

windows_path() { echo "Z:${1//\//\\}"; }
fail() { echo "FAILED: $*" >&2; exit 1; }

# msiexec's exit status is a Windows one (1603, 3010), which a Unix exit status would cut to a
# byte: a batch file prints it whole.
printf '@msiexec %%*\r\n@echo msiexec exit status %%ERRORLEVEL%%\r\n' >"$work/msiexec.bat"
# msiexec_expects STATUS ARGUMENT...: runs msiexec silently with a log, and fails unless it
# exits with STATUS.
msiexec_expects() {
    local expected=$1 log="$work/msiexec.log" output status IFS=' '
    shift
    echo "-- msiexec $* /qn (expecting $expected)"
    output=$(timeout 300 "$wine" cmd /c "$(windows_path "$work/msiexec.bat")" "$@" /qn \
        /l*v "$(windows_path "$log")" | tr -d '\r') || true # cmd's own status is cut to a byte
    status=$(sed -n 's/^msiexec exit status //p' <<<"$output")
    if [ "$status" != "$expected" ]; then
        tr -d '\0\r' <"$log" | tail -40 || true
        fail "msiexec $* exited with '$status', not $expected"
    fi
}

reg_query() { timeout 60 "$wine" reg query "$@" 2>/dev/null | tr -d '\r'; }

# The versions and publishers of the Installed apps entries named NAME, "version|publisher"
# a line.
installed_entries() {
    reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | awk -v name="$1" '
        function flush() { if (shown == name) print version "|" publisher }
        /^HKEY/ { flush(); shown = version = publisher = "" }
        $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); shown = $0 }
        $1 == "DisplayVersion" { sub(/^ *DisplayVersion +REG_SZ +/, ""); version = $0 }
        $1 == "Publisher" { sub(/^ *Publisher +REG_SZ +/, ""); publisher = $0 }
        END { flush() }'
}

# How often the system PATH holds FOLDER.
path_entries() {
    reg_query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH |
        sed -n 's/^ *PATH *REG_[A-Z_]*SZ *//p' | tr ';' '\n' | grep -Fxc "$1" || true
}

# The rows of a table of a package, its columns separated by tabs.
msi_table() { msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r'; }
msi_property() { msi_table "$1" Property | sed -n "s/^$2\t//p"; }

# The files that one of a package's features installs, a name a line.
feature_files() {
    local package=$1 feature=$2
    LC_ALL=C join -t $'\t' -1 2 -2 1 \
        <(msi_table "$package" FeatureComponents | awk -v f="$feature" '$1 == f' |
            LC_ALL=C sort -t $'\t' -k 2,2) \
        <(msi_table "$package" File | cut -f 2,3 | LC_ALL=C sort -t $'\t' -k 1,1) |
        cut -f 3 | sed 's/.*|//'
}

# Everything in the prefix's drive C and registry that a removal must leave as it was found
# (the temporary folders aside), a path or key a line.
prefix_contents() {
    timeout 60 "$wine_dir/wineserver" -k 2>/dev/null || true # writes the registry out
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows/temp -prune -o -path './users/*/Temp' \
        -prune -o -print | sed 's/^/file /')
    grep -h '^\[' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | sed 's/\] [0-9]*$/]/; s/^/key /'
}

# A window program must come up, stay up and close when asked (taskkill without /f sends its
# windows WM_CLOSE).
start_and_close() {
    local folder=$1 program=$2
    (cd "$folder" && exec "$wine" "./$program") >"$work/program.log" 2>&1 &
    program_pid=$!
    capture_window "$program_pid" "$work/$program.png" 3 || {
        tail -20 "$work/program.log" >&2
        fail "$program did not stay up"
    }
    timeout 60 "$wine" taskkill /im "$program" >/dev/null
    timeout 60 tail --pid="$program_pid" -f /dev/null || fail "$program did not close"
    wait "$program_pid" || fail "$program exited with $?"
    program_pid=""
    echo "-- $program came up, stayed up and closed"
}

check_model() {
    local model=$1 older newer
    # File names a line each, in the loops below.
    local IFS=$'\n'
    older=$(echo "$older_dir"/*-win64-"$model".msi)
    newer=$(echo "$newer_dir"/*-win64-"$model".msi)
    [ -f "$older" ] || fail "no older package for the $model in $older_dir"
    local product="$model service tools"
    local folder="$WINEPREFIX/drive_c/Program Files/$product"
    local windows_folder="C:\\Program Files\\$product\\"
    local older_version newer_version publisher
    older_version=$(msi_property "$older" ProductVersion)
    newer_version=$(msi_property "$newer" ProductVersion)
    publisher=$(msi_property "$newer" Manufacturer)
    local programs stand_ins shortcuts
    programs=$(feature_files "$newer" Programs)
    stand_ins=$(feature_files "$newer" StandIns)
    shortcuts=$(msi_table "$newer" Shortcut | cut -f 3 | sed 's/.*|//')
    echo "== $model: $(basename "$older") ($older_version), then $(basename "$newer") ($newer_version)"
    [ -n "$programs" ] && [ -n "$stand_ins" ] && [ -n "$shortcuts" ] ||
        fail "$newer lacks programs, stand-ins or shortcuts"

    # installed VERSION: Installed apps shows the package once, with VERSION and the publisher.
    installed() {
        [ "$(installed_entries "$product")" = "$1|$publisher" ] ||
            fail "Installed apps: '$(installed_entries "$product")', not $1 by $publisher once"
    }
    # files_are present|absent NAME...: each file is (or is not) in the program folder.
    files_are() {
        local state=$1 file
        shift
        for file; do
            if [ -f "$folder/$file" ]; then
                [ "$state" = present ] || fail "$file is installed"
            else
                [ "$state" = absent ] || fail "$file is not installed"
            fi
        done
    }
    local before file
    before=$(prefix_contents)

    msiexec_expects 0 /i "$(windows_path "$older")"
    installed "$older_version"
    files_are present $programs
    files_are absent $stand_ins
    # Wine keeps the shortcuts of a per-machine package in the user's Start menu, Windows in the
    # common one.
    local menu
    menu=$(find "$WINEPREFIX/drive_c" -type d -path "*/Start Menu/Programs/$product")
    [ -n "$menu" ] || fail "no Start-menu folder $product"
    for file in $shortcuts; do
        [ -f "$menu/$file.lnk" ] || fail "no Start-menu shortcut $file"
    done
    [ "$(path_entries "$windows_folder")" = 1 ] || fail "the PATH lacks $windows_folder"
    echo "-- $older_version installed: programs, shortcuts, PATH entry; no stand-ins"

    msiexec_expects 0 /i "$(windows_path "$newer")"
    installed "$newer_version"
    files_are present $programs
    [ "$(path_entries "$windows_folder")" = 1 ] || fail "the PATH holds $windows_folder not once"
    local output sample="$samples_dir/${model}_MCU_sample.BIN"
    output=$(timeout 120 "$wine" cmd /c qhn-mcu-update.exe --version | tr -d '\r')
    [ "$output" = "qhn-mcu-update $newer_version" ] || fail "--version said '$output'"
    output=$(timeout 120 "$wine" cmd /c qhn-mcu-update.exe --inspect "$(windows_path "$sample")" |
        tr -d '\r') || fail "--inspect of $sample failed: $output"
    grep -Fq "$(sha256sum "$sample" | cut -d ' ' -f 1)" <<<"$output" ||
        fail "--inspect did not show the image's SHA-256: $output"
    echo "-- upgraded to $newer_version: qhn-mcu-update.exe on the PATH tells its version and inspects an image"

    msiexec_expects 1603 /i "$(windows_path "$older")"
    installed "$newer_version"
    echo "-- the older package is refused"

    msiexec_expects 0 /i "$(windows_path "$newer")" ADDLOCAL=StandIns
    files_are present $programs $stand_ins
    echo "-- stand-ins added"
    start_and_close "$folder" "${model}_CAN_Update_Utility.exe"
    msiexec_expects 0 /i "$(windows_path "$newer")" REMOVE=PathEntry,StandIns
    files_are present $programs
    files_are absent $stand_ins
    [ "$(path_entries "$windows_folder")" = 0 ] || fail "the PATH still holds $windows_folder"
    echo "-- stand-ins and PATH entry removed, the programs kept"

    msiexec_expects 0 /x "$(windows_path "$newer")"
    [ "$(path_entries "$windows_folder")" = 0 ] || fail "the PATH holds $windows_folder"
    local left
    left=$(comm -13 <(sort <<<"$before") <(prefix_contents | sort) |
        grep -Ev '^file \./windows/Installer$|^key \[Software(\\\\[A-Za-z]+)*\\\\Installer(\\\\[A-Za-z]+)*\]$|^key \[Software(\\\\[A-Za-z]+)*\\\\Installer\\\\UserData\\\\S-1-5-18(\\\\[A-Za-z]+)*\]$' || true)
    [ -z "$left" ] || fail "the removal left:"$'\n'"$left"
    echo "-- removed: nothing left"
}

start_x_session
start_wine
for package in "$newer_dir"/*-win64-*.msi; do
    model=${package##*-win64-}
    check_model "${model%.msi}"
done
