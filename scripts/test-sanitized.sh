#!/usr/bin/env bash
# Builds the test programs into build-asan/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test headlessly under them. Any
# fault fails its test. Kept lean for CI: -O1, no debug information (reports
# name functions, not lines), and only the tests are built. TAV_JOBS caps the build and test jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TAV_JOBS:-$(nproc)}
bash scripts/setup.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DTAV_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1" >/dev/null
cmake --build build-asan -j"$jobs" --target tav_tests
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
# Only leaks inside Qt and system libraries are suppressed; see the file.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
