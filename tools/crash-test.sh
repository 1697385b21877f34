#!/usr/bin/env bash
# Crash safety of the save store. Starts the game on a scenario that writes keys and saves them,
# kills it with SIGKILL at a random moment, and checks what it leaves on disk:
#   - the store opens again, without being moved aside;
#   - SQLite's integrity check answers "ok";
#   - every key the game had reported saved is there with its value, and nothing newer than the
#     save after it. Saves are of two kinds: an explicit flush (reported once it returned) and the
#     store's own timed save (reported once the flush delay of 2 s of game time has passed).
#
#   tools/crash-test.sh [-n RUNS] [-s SEED] [BINARY]     (default: 1000 runs of build/fieldops)
#
# Prints one line per fault and a summary; exits 1 when any run found a fault.
set -euo pipefail

RUNS=1000
SEED=$$
while getopts "n:s:" opt; do
    case $opt in
        n) RUNS=$OPTARG ;;
        s) SEED=$OPTARG ;;
        *) echo "usage: $0 [-n RUNS] [-s SEED] [BINARY]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
BIN=${1:-build/fieldops}
[[ -x $BIN ]] || { echo "crash-test: no game at $BIN (make build first)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "crash-test: the sqlite3 program is missing (tools/install-deps.sh installs it)" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/fieldops-crash.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
RANDOM=$SEED

STEPS=400
NOTE=$(printf 'n%.0s' {1..200})

# The writer: each step writes a number, a note and the last step's number. Most steps save at
# once; every fifth waits for the timed save instead.
writeScenario() {
    local k
    echo "# Written by tools/crash-test.sh: keys written and saved, each save reported when done."
    for ((k = 1; k <= STEPS; k++)); do
        echo "store set int crash.$k $k"
        echo "store set text crash.note.$k \"$NOTE$k\""
        echo "store set int crash.last $k"
        if ((k % 5 == 0)); then
            echo "frames 121"
        else
            echo "store flush"
        fi
        echo "print \"saved $k\""
    done
}
writeScenario >"$WORK/writer.fos"

faults=0
killedEarly=0
finished=0
savedTotal=0
# A faulty store is kept beside the work folder for a look; the next run starts afresh.
fault() {
    local kept="${TMPDIR:-/tmp}/fieldops-crash-fault-$1.db"
    echo "crash-test: run $1: $2 (store kept at $kept)"
    faults=$((faults + 1))
    for f in "$3" "$3-wal" "$3-shm"; do [[ -e $f ]] && cp "$f" "$kept${f#"$3"}"; done
    return 0
}

for ((run = 1; run <= RUNS; run++)); do
    db="$WORK/run.db"
    rm -f "$db" "$db"-wal "$db"-shm "$WORK"/run.db.corrupt-*
    # The kill comes a few milliseconds after a save drawn at random (none: during start-up), so
    # it lands while the game writes however fast the machine runs.
    target=$((RANDOM % (STEPS + 1)))
    : >"$WORK/out"
    "$BIN" run --save "$db" "$WORK/writer.fos" >"$WORK/out" 2>"$WORK/err" &
    pid=$!
    if ((target > 0)); then
        while kill -0 "$pid" 2>/dev/null && ! grep -q "^saved $target\$" "$WORK/out"; do sleep 0.002; done
    fi
    sleep "0.00$((RANDOM % 10))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    saved=$(grep '^saved [0-9]*$' "$WORK/out" | tail -n 1 | cut -d' ' -f2 || true)
    saved=${saved:-0}
    savedTotal=$((savedTotal + saved))
    ((saved == 0)) && killedEarly=$((killedEarly + 1))
    ((saved == STEPS)) && finished=$((finished + 1))
    if [[ ! -e $db ]]; then
        ((saved == 0)) || fault "$run" "the store file is gone after $saved saves" "$db"
        continue
    fi
    check=$(sqlite3 "$db" "PRAGMA integrity_check" 2>&1 || true)
    if [[ $check != ok ]]; then
        fault "$run" "integrity check: $check" "$db"
        continue
    fi
    tables=$(sqlite3 "$db" "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'" 2>&1 || true)
    if [[ $tables == 0 ]] && ((saved == 0)); then
        continue  # killed before the store had made its table
    fi
    last=$(sqlite3 "$db" "SELECT ifnull(max(value), 0) FROM kv WHERE key = 'crash.last'" 2>&1 || true)
    if [[ ! $last =~ ^[0-9]+$ ]]; then
        fault "$run" "the store cannot be queried: $last" "$db"
        continue
    fi
    if ((last < saved || last > saved + 1)); then
        fault "$run" "crash.last is $last after the game reported $saved saves" "$db"
        continue
    fi
    count=$(sqlite3 "$db" "SELECT count(*) FROM kv WHERE key GLOB 'crash.[0-9]*' AND CAST(substr(key, 7) AS INTEGER) = value AND value <= $last")
    notes=$(sqlite3 "$db" "SELECT count(*) FROM kv WHERE key GLOB 'crash.note.*' AND value = '$NOTE' || substr(key, 12)")
    if [[ "$count $notes" != "$last $last" ]]; then
        fault "$run" "$count numbers and $notes notes of $last saved steps are there" "$db"
        continue
    fi
    # The game itself opens it as it is, says nothing about it, and reads the last saved step.
    if ((last == 0)); then
        echo "expect store missing crash.last" >"$WORK/verify.fos"
    else
        printf 'expect store int crash.last == %d\n' "$last" >"$WORK/verify.fos"
    fi
    if ! "$BIN" run --save "$db" "$WORK/verify.fos" >"$WORK/vout" 2>&1 || grep -q '^fieldops: ' "$WORK/vout"; then
        fault "$run" "the game did not open it cleanly: $(head -n 2 "$WORK/vout" | tr '\n' ' ')" "$db"
        continue
    fi
done

echo "crash-test: $RUNS runs killed a few milliseconds after a random one of $STEPS saves ($killedEarly before" \
    "the first save, $finished after the last), $savedTotal saves reported in all; $faults faults"
((faults == 0))
