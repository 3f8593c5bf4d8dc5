#!/usr/bin/env bash
# wine_start.sh WINE PROGRAM [ARG...]: runs a Windows program under Wine for ctest and the build
# (the cross build's emulator). On a loaded machine Wine now and then fails to start a process
# before any of its code runs: measured here, such a run ends at once having printed nothing,
# and CreateProcess under Wine reports error 1359 (an internal error) for it. A test program
# always prints before it does anything, so a run that failed without a byte of output never ran:
# it is started again, twice at most, with a line saying so. A program that ran, whatever its
# end, is never run again. The output comes out when the program has ended.
wine=$1
shift
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for start in 1 2 3; do
    "$wine" "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$start" -eq 3 ]; then
        break
    fi
    echo "wine_start.sh: Wine ended start $start of $1 with status $status before it printed" \
         "anything: starting it again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
