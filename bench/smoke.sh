#!/usr/bin/env bash
# Runs a benchmark once, small, as a test: it fails when the benchmark ends
# badly or prints no line matching its figure. It times and asserts nothing.
# Its files and settings go to a scratch home, never the user's.
#   smoke.sh <figure pattern> <command> [arguments...]
set -uo pipefail
figure=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_RUNTIME_DIR=$scratch/run TAVOLIM_HOME=$scratch/tavolim
mkdir -m 700 "$XDG_RUNTIME_DIR"
output=$("$@")
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "bench smoke: $(basename "$1") ended with status $status" >&2
  exit 1
fi
if ! grep -E "$figure" <<<"$output" >/dev/null; then
  echo "bench smoke: $(basename "$1") printed no line matching: $figure" >&2
  exit 1
fi
