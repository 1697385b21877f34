#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets with clang in their own build folder and runs each for a
# while, starting from the committed corpus (fuzz/corpus/TARGET, grown in the build folder).
# Inputs that crash are written to BUILD/artifacts/; copy them to fuzz/regressions/TARGET/ once
# fixed, where the regression test replays them.
#
#   tools/fuzz.sh [-d BUILD_DIR] [-t SECONDS] [-j JOBS] [TARGET...]   (default: build-fuzz, 60 s,
#                                                                      1 job, every target)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

DIR=build-fuzz
SECONDS_EACH=60
JOBS=1
while getopts "d:t:j:" opt; do
    case $opt in
        d) DIR=$OPTARG ;;
        t) SECONDS_EACH=$OPTARG ;;
        j) JOBS=$OPTARG ;;
        *) echo "usage: $0 [-d BUILD_DIR] [-t SECONDS] [-j JOBS] [TARGET...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
TARGETS=("$@")
[[ ${#TARGETS[@]} -gt 0 ]] || TARGETS=(ScriptFuzz StoreFuzz)
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (make fuzz installs it)" >&2; exit 2; }

if [[ ! -f $DIR/build.ninja ]]; then
    cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DFIELDOPS_FUZZ=ON -DFIELDOPS_TESTS=OFF -DFIELDOPS_BENCH=OFF >/dev/null
fi
cmake --build "$DIR" --target "${TARGETS[@]}"

ROOT=$(pwd)
DIR=$(realpath -m "$DIR")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$DIR/artifacts"
total=0
status=0
for target in "${TARGETS[@]}"; do
    corpus="$DIR/corpus/$target"
    mkdir -p "$corpus"
    log="$DIR/$target.log"
    # The committed seeds, when the target has any; the grown corpus comes first and takes new finds.
    inputs=("$corpus")
    [[ -d $ROOT/fuzz/corpus/$target ]] && inputs+=("$ROOT/fuzz/corpus/$target")
    # Workers write their logs (fuzz-N.log) where they start: in the build folder.
    if ! (cd "$DIR" && "$DIR/$target" -max_total_time="$SECONDS_EACH" -jobs="$JOBS" -workers="$JOBS" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$DIR/artifacts/$target-" \
        "${inputs[@]}" >"$log" 2>&1); then
        status=1
        echo "fuzz: $target stopped with a failure; the end of $log:" >&2
        tail -n 5 "$log" >&2
    fi
    runs=$(cat "$log" "$DIR"/fuzz-*.log 2>/dev/null | grep -o 'stat::number_of_executed_units: *[0-9]*' |
        grep -o '[0-9]*$' | awk '{ n += $1 } END { print n + 0 }')
    rm -f "$DIR"/fuzz-*.log
    total=$((total + runs))
    found=$(find "$DIR/artifacts" -name "$target-*" | wc -l)
    echo "fuzz: $target: $runs executions in ${SECONDS_EACH} s, corpus $(find "$corpus" -type f | wc -l) inputs," \
        "$found faulty inputs in $DIR/artifacts"
done
echo "fuzz: $total executions in all"
exit $status
