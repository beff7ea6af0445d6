#!/usr/bin/env bash
# Times the declaration list's read and its completeness check beside the
# bare reads of the same rows, at 1,000 and 10,000 declarations (or the
# sizes given). Ends with "check ratio=R"; the goal is within 5x, and linear.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target check_bench >/dev/null
./build/bench/check_bench "$@"
