#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each fuzzer for SECONDS (default 60) over its seed corpus in fuzz/corpus/<fuzzer>/. New
# inputs go to a scratch directory, so the committed corpus stays as it is. Fails when a fuzzer
# finds a crash (the input is kept in <build>/fuzz-artifacts/), and also when the overrun proof
# fuzzer does NOT find the one-byte overrun it is built to show.
#
# usage: scripts/fuzz.sh [SECONDS]      environment: QHN_FUZZ_BUILD (default build-fuzz)
# Debian packages: clang, libclang-rt-14-dev (or the clang version's libclang-rt-*-dev).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build="${QHN_FUZZ_BUILD:-build-fuzz}"
artifacts="$build/fuzz-artifacts"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j2 --target frame_reader_fuzzer image_loader_fuzzer \
    reader_overrun_proof_fuzzer hex_text_fuzzer address_text_fuzzer
mkdir -p "$artifacts"

# Image files are 64 KiB and more; a frame body may be up to 4096 escaped bytes and more; the
# hex-text parser's callers read at most 7 characters and the address reader's 16, and longer
# texts must not break them either.
declare -A max_len=([frame_reader_fuzzer]=9000 [image_loader_fuzzer]=70000 [hex_text_fuzzer]=64
    [address_text_fuzzer]=256)

failed=0
for fuzzer in frame_reader_fuzzer image_loader_fuzzer hex_text_fuzzer address_text_fuzzer; do
    scratch="$(mktemp -d)"
    echo "== $fuzzer: $seconds s"
    # No gradual growth of the input length: the seeds are long already, and the frame reader's
    # limits lie at 4096 bytes.
    if ! "$build/bin/$fuzzer" -max_total_time="$seconds" -max_len="${max_len[$fuzzer]}" \
        -len_control=0 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$fuzzer-" "$scratch" "fuzz/corpus/$fuzzer" \
        2>"$build/$fuzzer.log"; then
        echo "$fuzzer FOUND A CRASH:" >&2
        grep -E "ERROR|SUMMARY|Test unit written" "$build/$fuzzer.log" >&2 || true
        failed=1
    fi
    grep -E "stat::number_of_executed_units|cov: " "$build/$fuzzer.log" | tail -2
    rm -rf "$scratch"
done

# The proof fuzzer starts from the frame reader's seeds, none of which reaches the end of the
# buffers (the longest body has 3,000 bytes): it has to grow a frame to 4096 body bytes by itself.
# How many inputs that takes depends on the random seed, so the run uses a fixed one, with which
# it takes a few hundred inputs, well inside the time.
echo "== reader_overrun_proof_fuzzer: must report a one-byte overrun"
scratch="$(mktemp -d)"
if "$build/bin/reader_overrun_proof_fuzzer" -seed=6 -max_total_time="$seconds" -max_len=9000 \
    -len_control=0 -artifact_prefix="$artifacts/overrun-proof-" "$scratch" \
    fuzz/corpus/frame_reader_fuzzer \
    2>"$build/reader_overrun_proof_fuzzer.log"; then
    echo "the overrun proof fuzzer found no overrun: the fuzzers cannot see one" >&2
    failed=1
elif grep -qE "AddressSanitizer: (heap-buffer-overflow|use-after-poison)" \
    "$build/reader_overrun_proof_fuzzer.log"; then
    grep -E "SUMMARY" "$build/reader_overrun_proof_fuzzer.log" || true
    grep -oE "^#[0-9]+" "$build/reader_overrun_proof_fuzzer.log" | tail -1 | sed "s/^#/inputs tried before it: /"
    echo "overrun seen, as it must be"
else
    echo "the overrun proof fuzzer stopped for another reason:" >&2
    grep -E "ERROR|SUMMARY" "$build/reader_overrun_proof_fuzzer.log" >&2 || true
    failed=1
fi
rm -rf "$scratch"
exit "$failed"
