#!/usr/bin/env bash
# Sets up, builds and runs every test headlessly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"${TAV_JOBS:-$(nproc)}"
