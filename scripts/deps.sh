#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
#   scripts/deps.sh          the build, the tests and the demo
#   scripts/deps.sh fuzz     also clang with libFuzzer, for scripts/fuzz.sh
#   scripts/deps.sh windows  also the mingw-w64 cross compiler, GoogleTest's sources, wine64,
#                            the locale sources Wine's code pages are made from, the window
#                            manager and X tools of the screenshots, osslsigncode for the
#                            signatures and wixl and msitools for the MSIs, for scripts/windows.sh
#   scripts/deps.sh deb      also lintian, desktop-file-utils and man-db, for
#                            scripts/debian_packages.sh
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config
    libgtest-dev libgmock-dev
    qt6-base-dev libgl-dev libegl-dev fonts-dejavu-core
    xvfb xauth
    libsystemd-dev dbus-daemon python3-dbusmock python3-dbus
    help2man
)
case "${1:-}" in
fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;
windows)
    packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64 fonts-wine locales unzip
        openbox xdotool x11-utils imagemagick osslsigncode wixl msitools)
    ;;
deb) packages+=(lintian desktop-file-utils man-db) ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
