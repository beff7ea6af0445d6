#!/usr/bin/env bash
# Times the declaration list's read and its completeness check beside the
# bare reads of the same rows, at 1,000 and 10,000 declarations (or the
# sizes given). Ends with "check ratio=R"; the goal is within 5x, and linear.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
TAV_JOBS=${TAV_JOBS:-2} bash scripts/build.sh check_bench >/dev/null
./build/bench/check_bench "$@"
