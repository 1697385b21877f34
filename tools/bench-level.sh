#!/usr/bin/env bash
# Times the whole-level benchmark: level 0 of map 0 played by the autopilot for 100 simulated
# seconds by `fieldops run --stats`. Each run prints the program's own figures (wall time from its
# start-up to the end of the run, peak memory) and the wall time of the whole process, launch and
# exit included; the last line gives the medians.
# Usage: tools/bench-level.sh [BUILD_DIR] [RUNS]   (defaults build/ and 7)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
script=bench/scenarios/level0_bot.fos
log=$(mktemp)
err=$(mktemp)
trap 'rm -f "$log" "$err"' EXIT
for ((i = 0; i < runs; ++i)); do
    start=$EPOCHREALTIME
    "$build/fieldops" run --stats "$script" >/dev/null 2>"$err"
    end=$EPOCHREALTIME
    stats=$(grep '^stats:' "$err")
    whole=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    echo "$stats, whole process $whole ms" | tee -a "$log"
done
awk -v n="$runs" '{ wall[NR] = $3; mem[NR] = $7; whole[NR] = $11 }
    function median(a,    i, j, t, k) {
        k = 0; for (i in a) b[++k] = a[i] + 0
        for (i = 1; i <= k; ++i) for (j = i + 1; j <= k; ++j) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t }
        return b[int((k + 1) / 2)]
    }
    END { printf "median of %d runs: wall %.1f ms, peak memory %.1f MB, whole process %.1f ms\n",
                 n, median(wall), median(mem), median(whole) }' "$log"
