#!/usr/bin/env bash
# Plays the campaign scripts (every story mission, the 72 levels, three minutes of survival) and
# prints a table of each mission the autopilot ended, from its log lines: won or not, simulated
# seconds, kills, shots, revivals; then the scripts' verdicts and the wall time of each.
# Usage: tools/campaign-table.sh [BUILD_DIR]   (default build/)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for script in scenarios/campaign_*.fos; do
    "$build/fieldops" run --log --stats "$script" >>"$log" 2>&1 || status=1
done
echo "| mission | result | simulated s | kills | shots | revivals |"
echo "|---|---|---|---|---|---|"
# "bot: level 12 won after 70.9 s: 16 kills, 88 shots, 0 revivals"
sed -nE 's/^bot: (.*) (won|lost|under way) after ([0-9.]+) s: ([0-9]+) kills, ([0-9]+) shots, ([0-9]+) revivals$/| \1 | \2 | \3 | \4 | \5 | \6 |/p' "$log"
grep -E '^scenarios/|^stats:' "$log"
exit $status
