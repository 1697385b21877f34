#!/usr/bin/env bash
# Soak runs: the autopilot plays a mode from a fresh start (normal level, story or survival, in
# turn), then random presses of whatever on-screen button a player could press reach the panels
# of the mission, the lobby and the shops, and the autopilot plays on wherever they led. Each run
# has its own seed. A run fails when it crashes (a sanitizer report included), hangs (no end
# within the time limit), logs a fault inside a component, or a check of its own fails.
#
#   tools/soak.sh [-n RUNS] [-s FIRST_SEED] [-j JOBS] [-t SECONDS] [BINARY]
#       default: 1000 runs of build-asan/fieldops from seed 1, 4 at a time, 600 s each at most
#
# Prints one line per failed run and a summary; exits 1 when any run failed.
set -euo pipefail

RUNS=1000
FIRST=1
JOBS=4
LIMIT=600
while getopts "n:s:j:t:" opt; do
    case $opt in
        n) RUNS=$OPTARG ;;
        s) FIRST=$OPTARG ;;
        j) JOBS=$OPTARG ;;
        t) LIMIT=$OPTARG ;;
        *) echo "usage: $0 [-n RUNS] [-s FIRST_SEED] [-j JOBS] [-t SECONDS] [BINARY]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
BIN=${1:-build-asan/fieldops}
[[ -x $BIN ]] || { echo "soak: no game at $BIN (make asan first)" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/fieldops-soak.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The way into each mode from the lobby, as the player takes it.
enterMode() {
    case $1 in
        0) printf '%s\n' "click PlayButton" "seconds 2.1" "frames 1" "click Map0" "click Level0" \
            'until scene == "DesertOutpost" within 5' ;;
        1) printf '%s\n' "click StoryButton" "seconds 2.1" "frames 1" "call Button@Mission0.click" \
            "click CampaignPlay" 'until scene == "DesertOutpost" within 5' ;;
        2) printf '%s\n' "click SurvivalButton" "seconds 5.1" \
            'until scene == "DesertOutpost" within 5' ;;
    esac
}

# Random presses with a few frames between them, the autopilot off so nothing else presses.
presses() {
    local i
    echo "bot off"
    for ((i = 0; i < $1; i++)); do
        echo "click-any"
        echo "frames $((2 + (RANDOM % 40)))"
    done
}

writeRun() {
    local seed=$1
    RANDOM=$seed
    echo "# soak run $seed"
    echo "seed $seed"
    echo "store delete-all"
    echo "load Startup"
    echo "frames 1"
    echo "click AcceptButton"
    echo 'until scene == "LobbyScene" within 5'
    echo "frames 1"
    echo "click Claim"
    echo "seconds 3"
    echo "bot on"
    echo "set Autopilot.pressPanels true"
    enterMode $((seed % 3))
    echo "seconds $((60 + RANDOM % 120))"
    presses 150
    echo "bot on"
    echo "seconds 60"
    presses 150
    echo "bot on"
    echo "seconds 30"
}

runOne() {
    local seed=$1 script="$WORK/run-$1.fos" out="$WORK/run-$1.out" status=0
    writeRun "$seed" >"$script"
    timeout -k 10 "$LIMIT" "$BIN" run --log --seed "$seed" "$script" >"$out" 2>&1 || status=$?
    local why=""
    if ((status == 124 || status == 137)); then
        why="hang (no end within $LIMIT s)"
    elif ((status > 2)); then
        why="crash (exit $status): $(grep -m 1 -E 'ERROR: |runtime error|SUMMARY' "$out" || tail -n 1 "$out")"
    elif grep -q 'fault in scene' "$out"; then
        why="component fault: $(grep -m 1 'fault in scene' "$out")"
    elif ((status != 0)); then
        why="check failed (exit $status): $(grep -m 1 -E ':[0-9]+: ' "$out" || tail -n 1 "$out")"
    fi
    local presses
    presses=$(grep -c '^click-any: pressed' "$out" || true)
    if [[ -n $why ]]; then
        cp "$script" "${TMPDIR:-/tmp}/fieldops-soak-failed-$seed.fos"
        echo "FAIL $seed $why (script kept at ${TMPDIR:-/tmp}/fieldops-soak-failed-$seed.fos)"
    else
        echo "ok $seed $presses"
    fi
    rm -f "$script" "$out"
}
export -f runOne writeRun enterMode presses
export BIN WORK LIMIT

start=$(date +%s)
seq "$FIRST" $((FIRST + RUNS - 1)) | xargs -P "$JOBS" -I{} bash -c 'runOne {}' >"$WORK/results"
end=$(date +%s)
grep '^FAIL' "$WORK/results" || true
failed=$(grep -c '^FAIL' "$WORK/results" || true)
pressed=$(awk '$1 == "ok" { n += $3 } END { print n + 0 }' "$WORK/results")
hangs=$(grep -c '^FAIL .* hang' "$WORK/results" || true)
crashes=$(grep -c '^FAIL .* crash' "$WORK/results" || true)
faults=$(grep -c '^FAIL .* component fault' "$WORK/results" || true)
echo "soak: $RUNS runs (seeds $FIRST to $((FIRST + RUNS - 1))) of $BIN in $((end - start)) s:" \
    "$failed failed ($crashes crashes, $hangs hangs, $faults with component faults);" \
    "$pressed random presses in the runs that passed"
((failed == 0))
