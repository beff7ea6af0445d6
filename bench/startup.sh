#!/usr/bin/env bash
# Measures a warm start: opening the store and showing the frame.
# The goal is well under half a second.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
./build/bench/startup_bench "$@"
