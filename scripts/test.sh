#!/usr/bin/env bash
# Builds and runs the whole test suite, each build one of the CMake presets: a normal build with
# the Qt backend ("plain"), whose Debian packages are then made, checked with lintian, installed,
# run and purged (scripts/debian_packages.sh); the Windows build, cross-built and tested under Wine
# (scripts/windows.sh, "windows"); a build with AddressSanitizer and UndefinedBehaviorSanitizer
# ("asan"); and a ThreadSanitizer build of the tests labelled "threaded" ("tsan"). Any failure or
# sanitizer finding fails the run. Each stage prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
stage "install packages" bash scripts/deps.sh


# One of the CMake presets (CMakePresets.json): configure, build, and run its tests.
build_and_test() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
}

stage "plain build and tests" build_and_test plain
stage "Debian packages: lintian, install, run, purge" bash scripts/debian_packages.sh
stage "Windows build, tested under Wine" bash scripts/windows.sh
stage "ASan+UBSan build and tests" build_and_test asan
stage "TSan build and threaded tests" build_and_test tsan
echo "All tests passed."
