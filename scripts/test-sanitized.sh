#!/usr/bin/env bash
# Builds the test programs into build-asan/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test headlessly under them. Any
# fault fails its test. Kept lean for CI: clang (it builds this twice as fast
# as g++ does), -O1, no debug information (reports name functions, not
# lines), and only the tests are built. TAV_JOBS caps the build and test jobs
# (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TAV_JOBS:-$(nproc)}
bash scripts/setup.sh
bash scripts/configure.sh build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DTAV_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1"
cmake --build build-asan -j"$jobs" --target tav_tests
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
# Only leaks inside Qt and system libraries are suppressed; see the file.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
