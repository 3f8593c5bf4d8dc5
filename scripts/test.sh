#!/usr/bin/env bash
# Builds and runs the whole test suite: a normal build with the Qt backend; the Windows build,
# cross-built and tested under Wine (scripts/windows.sh); a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; and a ThreadSanitizer build of the tests labelled "threaded". Any
# failure or sanitizer finding fails the run. Each stage prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
stage "install packages" bash scripts/deps.sh

jobs=$(nproc)

build_and_test() {
    local dir=$1 label=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && ctest --output-on-failure --timeout 300 -j "$jobs" ${label:+-L "$label"})
}

stage "plain build and tests" build_and_test build ""
stage "Windows build, tested under Wine" bash scripts/windows.sh
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    stage "ASan+UBSan build and tests" build_and_test build-asan "" -DQHN_SANITIZE=address -DQHN_WITH_QT=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    stage "TSan build and threaded tests" build_and_test build-tsan threaded -DQHN_SANITIZE=thread -DQHN_WITH_QT=OFF
echo "All tests passed."
