#!/bin/sh
# Times the whole-level benchmark: level 0 of map 0 played by the autopilot for 100 simulated
# seconds, from start-up, by `fieldops run --stats`. Prints each run and the median wall time.
# Usage: tools/bench-level.sh [BUILD_DIR] [RUNS]   (defaults build/ and 7)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
script=bench/scenarios/level0_bot.fos
: >/tmp/fieldops-bench-level.$$
i=0
while [ "$i" -lt "$runs" ]; do
    "$build/fieldops" run --stats "$script" 2>&1 >/dev/null | grep '^stats:' | tee -a /tmp/fieldops-bench-level.$$
    i=$((i + 1))
done
sort -t' ' -k3 -n /tmp/fieldops-bench-level.$$ | awk -v n="$runs" 'NR == int((n + 1) / 2) {
    print "median of " n " runs: wall " $3 " ms, peak memory " $7 " MB" }'
rm -f /tmp/fieldops-bench-level.$$
