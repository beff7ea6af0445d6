#!/usr/bin/env bash
# Measures a real start: the whole program process, from launch until its
# frame is shown, against a minimal Qt window program started the same way.
# Each run gets a fresh program folder holding an already created store, as
# the previous run left it (times kept: the store the program closed itself
# skips its page-by-page check, as on any later start of a user's program).
#
# TAVOLIM_EXIT_AFTER_START=1 makes the program quit from a zero timer once
# its frame is shown; it exists for this script only.
#
# Usage: bench/startup.sh [runs]   (default 20; QT_QPA_PLATFORM defaults to
# offscreen). Uses hyperfine when installed, else a loop of `date +%s%N`.
# The last line is "start ratio=R": the program's mean start over the
# minimal window's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh tavolim minimal_window >/dev/null

runs=${1:-20}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export TAVOLIM_EXIT_AFTER_START=1
program=$PWD/build/src/app/tavolim
minimal=$PWD/build/bench/minimal_window

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One start outside the timing creates the store every run then copies.
TAVOLIM_HOME=$work/template "$program" 2>/dev/null
[ -f "$work/template/QDX.db" ] || { echo "no store was created" >&2; exit 1; }
export TAVOLIM_HOME=$work/home
printf 'rm -rf "%s" && cp -a "%s" "%s"\n' "$work/home" "$work/template" "$work/home" >"$work/fresh.sh"
fresh_home="bash $work/fresh.sh"

mean_ms() {  # command -> mean wall time in milliseconds
    if command -v hyperfine >/dev/null; then
        hyperfine -N --style basic --warmup 2 --runs "$runs" --prepare "$fresh_home" \
            --export-csv "$work/out.csv" "$1" >&2
        awk -F, 'NR == 2 { printf "%.1f", $2 * 1000 }' "$work/out.csv"
    else
        local total=0 i start end
        for ((i = 0; i < runs; i++)); do
            $fresh_home
            start=$(date +%s%N)
            "$1"
            end=$(date +%s%N)
            total=$((total + end - start))
        done
        awk -v t="$total" -v n="$runs" 'BEGIN { printf "%.1f", t / n / 1e6 }'
    fi
}

program_ms=$(mean_ms "$program")
minimal_ms=$(mean_ms "$minimal")
echo "program start: ${program_ms} ms (mean of $runs)"
echo "minimal window start: ${minimal_ms} ms (mean of $runs)"
awk -v p="$program_ms" -v m="$minimal_ms" 'BEGIN { printf "start ratio=%.2f\n", p / m }'
