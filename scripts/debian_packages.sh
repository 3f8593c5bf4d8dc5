#!/usr/bin/env bash
# The Debian packages as a Debian user meets them, made from the plain build (build/, built
# before): cpack makes both packages; lintian finds no error and no warning in either, and
# desktop-file-validate none in their desktop entries; apt-get installs the tools alone, as on
# a vehicle, whose MCU update then runs, and then both; every program they hold answers
# --version, each window program (offscreen) stays up for a few seconds and is then closed, and
# man -w finds every program's manual page; apt-get purges both, and none of their files and
# none of the suite's folders is left. Installs and purges the packages on this machine (with
# sudo when not run as root); a failure purges them too. Every step is bounded in time and
# prints its duration.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

stage "install packages (Debian packages)" bash scripts/deps.sh deb

build=${QHN_LINUX_BUILD:-build}
packages=(qhn-service-tools qhn-service-tools-simulator)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
work=$(mktemp -d)
window_pids=()
cleanup() {
    for pid in "${window_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${packages[@]}" >/dev/null 2>&1 ||
        true
    rm -rf "$work"
}
trap cleanup EXIT

make_packages() {
    rm -rf "$build/packages"
    (cd "$build" && timeout 600 cpack -G DEB >/dev/null)
    for package in "${packages[@]}"; do
        [ -f "$build/packages/${package}_"*.deb ] ||
            { echo "cpack made no package $package"; return 1; }
    done
}
stage "make the packages" make_packages
debs=()
for package in "${packages[@]}"; do debs+=("$(realpath "$build/packages/${package}_"*.deb)"); done
version=$(dpkg-deb -f "${debs[0]}" Version)

check_packages() {
    local deb
    for deb in "${debs[@]}"; do
        echo "lintian $(basename "$deb")"
        timeout 600 lintian --allow-root --fail-on error,warning "$deb"
        mkdir -p "$work/contents"
        dpkg-deb -x "$deb" "$work/contents"
    done
    desktop-file-validate "$work/contents/usr/share/applications/"*.desktop
}
stage "lintian and desktop-file-validate" check_packages

# apt-get with the packages, its output shown only when it fails.
apt_get() {
    timeout 600 $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log"; return 1; }
}

# The files each package lists (./usr/bin/x as /usr/bin/x), and its folders of that name.
listed() { dpkg-deb -c "$1" | awk '{ print substr($6, 2) }'; }

# A vehicle installs the tools alone: they need nothing of the simulator package to install,
# and the MCU update, which needs no library from outside, runs.
install_tools_alone() {
    apt_get install "${debs[0]}"
    [ ! -e "$(listed "${debs[1]}" | grep -m1 '/simulator/$')" ] ||
        { echo "the stand-ins came with the tools"; return 1; }
    timeout 60 qhn-mcu-update --version
}
stage "install the tools alone" install_tools_alone
stage "install both packages" apt_get install "${debs[@]}"

run_programs() {
    local deb program name answer pid
    local -a windows=()
    for deb in "${debs[@]}"; do
        for program in $(listed "$deb" | grep '^/usr/bin/.'); do
            name=$(basename "$program")
            answer=$(timeout 60 "$program" --version) ||
                { echo "$name --version failed"; return 1; }
            [ "${answer##* }" = "$version" ] || { echo "$name --version: '$answer'"; return 1; }
            timeout 60 man -w "$name" >/dev/null || { echo "man -w $name finds no page"; return 1; }
            [ -f "/usr/share/applications/$name.desktop" ] && windows+=("$program")
        done
    done
    echo "every program answers --version and has its manual page"
    for program in "${windows[@]}"; do
        QT_QPA_PLATFORM=offscreen "$program" >"$work/$(basename "$program").log" 2>&1 &
        window_pids+=($!)
    done
    sleep 5
    for pid in "${window_pids[@]}"; do
        kill -0 "$pid" 2>/dev/null || {
            echo "a window program ended within 5 s:"
            cat "$work/"*.log
            return 1
        }
    done
    for pid in "${window_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${window_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    window_pids=()
    echo "${#windows[@]} window programs stayed up for 5 s and were closed"
}
stage "run every program" run_programs

purge_and_check() {
    local deb path left=0
    apt_get purge "${packages[@]}"
    for deb in "${debs[@]}"; do
        for path in $(listed "$deb"); do
            # The folders the system shares (/usr/bin, /usr/share/man/man1, ...) stay.
            [ -d "$path" ] && ! [[ $path =~ qhn-service-tools|/mcu_update/$ ]] && continue
            [ -e "$path" ] && { echo "left after the purge: $path"; left=1; }
        done
    done
    return $left
}
stage "purge both packages, nothing left" purge_and_check
