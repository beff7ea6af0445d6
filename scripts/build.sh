#!/usr/bin/env bash
# Configures and builds into build/ (optimized, no debug information).
# Arguments, if any, name the targets to build instead of the default ones
# (the program, the tests and the link checks; benchmarks only when named).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/source-date.sh
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build -j"${TAV_JOBS:-$(nproc)}" "${targets[@]}"
