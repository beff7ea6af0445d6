#!/usr/bin/env bash
# Measures a real start: the whole program process, from launch until its
# frame is shown, against a minimal Qt window program started the same way.
# Each run gets a fresh program folder holding an already filled store, as
# the previous run left it (times kept: the store the program closed itself
# skips its page-by-page check, as on any later start of a user's program).
#
# TAVOLIM_EXIT_AFTER_START=1 makes the program quit from a zero timer once
# its frame is shown; it exists for this script only.
#
# Usage: bench/startup.sh [runs]   (default 20; QT_QPA_PLATFORM defaults to
# offscreen). Two stores are timed: one of 10 declarations and one of
# 10,000, the program and the minimal window started in turn, each from a
# fresh copy of the folder. The last lines are "start ratio=R" and
# "start10k ratio=R": the program's median start on each over the minimal
# window's.
#
# For the tests' run once at a small size: TAV_STARTUP_STORES lists the
# stores' sizes instead (10 gives "start ratio", any other "start10k
# ratio"), and TAV_BENCH_BUILT names a build folder that already holds the
# programs, so that nothing is built.
set -euo pipefail
cd "$(dirname "$0")/.."
built=${TAV_BENCH_BUILT:-}
if [ -z "$built" ]; then
    bash scripts/build.sh tavolim minimal_window fill_store >/dev/null
    built=$PWD/build
fi

runs=${1:-20}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export TAVOLIM_EXIT_AFTER_START=1
program=$built/src/app/tavolim
minimal=$built/bench/minimal_window

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TAVOLIM_HOME=$work/home

# The figures are written and read with a decimal point (LC_ALL=C on each
# tool), whatever the system's language the programs start under.
median() {  # milliseconds, one a line -> their median
    LC_ALL=C sort -n | LC_ALL=C awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

elapsed_ms() {  # command -> its wall time in milliseconds
    local start end
    start=$(date +%s%N)
    "$1"
    end=$(date +%s%N)
    LC_ALL=C awk -v d=$((end - start)) 'BEGIN { printf "%.2f\n", d / 1e6 }'
}

for declarations in ${TAV_STARTUP_STORES:-10 10000}; do
    # The store every run then copies, written once and started once outside
    # the timing, so that each start finds it as the program closed it.
    template=$work/template-$declarations
    mkdir -p "$template"
    "$built/bench/fill_store" "$template/QDX.db" "$declarations"
    TAVOLIM_HOME=$template "$program" 2>/dev/null
    : >"$work/program.ms"
    : >"$work/minimal.ms"
    for ((i = 0; i < runs + 2; i++)); do
        for side in program minimal; do
            rm -rf "$work/home" && cp -a "$template" "$work/home"
            ms=$(elapsed_ms "${!side}" 2>/dev/null)
            # The first two of each are warm-ups.
            [ "$i" -lt 2 ] || echo "$ms" >>"$work/$side.ms"
        done
    done
    program_ms=$(median <"$work/program.ms")
    minimal_ms=$(median <"$work/minimal.ms")
    echo "program start, $declarations declarations: ${program_ms} ms (median of $runs)"
    echo "minimal window start: ${minimal_ms} ms (median of $runs)"
    name=start
    [ "$declarations" = 10 ] || name=start10k
    LC_ALL=C awk -v n="$name" -v p="$program_ms" -v m="$minimal_ms" 'BEGIN { printf "%s ratio=%.2f\n", n, p / m }'
done
