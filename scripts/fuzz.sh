#!/usr/bin/env bash
# Builds the transfer reader's fuzz target with clang's libFuzzer into
# build-fuzz/ and runs it for TAV_FUZZ_SECONDS (default 60) from the seeds in
# fuzz/seeds. A crash or a sanitizer report fails the run; the input that
# caused it is kept under build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
[ -f build-fuzz/build.ninja ] || rm -rf build-fuzz
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"${TAV_JOBS:-$(nproc)}"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
build-fuzz/fuzz_transfer_reader -max_total_time="${TAV_FUZZ_SECONDS:-60}" -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$PWD/build-fuzz/artifacts/" "$corpus" fuzz/seeds
