# Sourced by the scripts that run Windows programs under Wine: a private 64-bit prefix (default
# build-windows/wine-prefix), no debug chatter, no Mono or Gecko installs.
#   start_wine   makes the prefix when missing and starts Wine's server, which then serves every
#                Wine program of the run (a server started afresh for each program can take
#                longer to start than ctest grants the listing of a test program's tests)
#   stop_wine    stops Wine's server and every Wine process of the prefix (call it from an EXIT
#                trap, so nothing is left running whatever happens)
#   wine_code_page CODE_PAGE
#                runs the Windows programs started after it in that ANSI code page (1252 or 1251)
#                and names it to the tests (QHN_TEST_ANSI_CODE_PAGE)
wine_dir=/usr/lib/wine
wine=$wine_dir/wine64
export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine-prefix} WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

start_wine() {
    [ -x "$wine" ] || { echo "wine64 is missing: bash scripts/deps.sh windows" >&2; return 1; }
    mkdir -p "$WINEPREFIX"
    # A fresh prefix has no fonts of its own, and the dialogs' "MS Shell Dlg" would fall back to
    # a much wider Linux font. The dialogs ask for the shell dialog font, which Windows shows in
    # Tahoma; Wine's Tahoma (package fonts-wine) has its metrics, so the prefix gets it.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
    # A server still running for this prefix (an earlier Wine program's lingers a few seconds)
    # would refuse -p: it is stopped first.
    timeout 60 "$wine_dir/wineserver" -k 2>/dev/null || true
    timeout 60 "$wine_dir/wineserver" -w 2>/dev/null || true
    # The server keeps the output it was started with until it ends, when it may dump its
    # objects there.
    timeout 60 "$wine_dir/wineserver" -p >/dev/null 2>&1
    timeout 600 "$wine" wineboot --init
}

stop_wine() {
    timeout 60 "$wine_dir/wineserver" -k 2>/dev/null || true
}

# Wine takes the ANSI code page from the name of the Unix locale of LC_CTYPE (en_US: 1252, ru_RU:
# 1251), and reads arguments and file names in that locale's character set, so the locale must
# exist: it is made once with localedef into the prefix (LOCPATH), which needs no locale of the
# system. A registry value does not do: Wine writes the code page it took into
# HKLM\System\CurrentControlSet\Control\Nls\CodePage, it never reads it from there.
wine_code_page() {
    local locale
    case $1 in
    1252) locale=en_US ;;
    1251) locale=ru_RU ;;
    *) echo "wine_code_page: no locale for code page $1" >&2; return 1 ;;
    esac
    local locales="$WINEPREFIX/locales"
    if [ ! -d "$locales/$locale.UTF-8" ]; then
        mkdir -p "$locales"
        localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8" || return 1
    fi
    unset LC_ALL
    export LOCPATH=$locales
    # (Bash itself finds no such locale, which it says; the programs it starts do.)
    { export LC_CTYPE=$locale.UTF-8 QHN_TEST_ANSI_CODE_PAGE=$1; } 2>/dev/null
}
