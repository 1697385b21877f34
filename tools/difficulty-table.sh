#!/usr/bin/env bash
# Plays every mission (the 72 levels of the three maps and the 15 story missions) with the
# autopilot playing as a person would (`bot human`), at each difficulty, over several seeds, and
# prints a markdown table of how many seeds each mission was won in; then the totals and the
# missions no difficulty won. Revival videos are declined, so a mission is won on its own merits.
# Usage: tools/difficulty-table.sh [-s SEEDS] [-j JOBS] [BUILD_DIR]   (default 5 seeds, 6 jobs, build/)
set -eu
cd "$(dirname "$0")/.."
seeds=5
jobs=6
while getopts "s:j:" opt; do
    case $opt in
        s) seeds=$OPTARG ;;
        j) jobs=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One script per mission and difficulty: the mission loaded straight, played to its end, then the
# menu button of its result panel.
mission_script() { # $1 kind (level|story), $2 index, $3 difficulty
    # The gameplay scenes of maps 0, 1 and 2 are build indices 2, 3 and 4; the story plays on map 0.
    local story=false scene="#2"
    if [ "$1" = level ]; then scene="#$((2 + $2 / 24))"; else story=true; fi
    cat <<SCRIPT
store delete-all
store set int privacy 1
store set int Difficulty $3
set LevelManegs.Levelindex $2
set LevelSelectionScript.StoryMode $story
set LevelSelectionScript.SurvivalMode false
load $scene
bot human
set Autopilot.pressPanels true
set Autopilot.revive false
set Autopilot.onSuccess "OnMainMenu"
set Autopilot.onFailure "OnMainMenu"
until scene == "LobbyScene" within 1200
expect Autopilot.missionsWon == 1
SCRIPT
}

runs=$work/runs
: >"$runs"
for kind in level story; do
    last=71
    [ $kind = story ] && last=14
    for i in $(seq 0 $last); do
        for d in 0 1 2; do
            mission_script $kind "$i" $d >"$work/$kind-$i-$d.fos"
            for s in $(seq 1 "$seeds"); do echo "$kind $i $d $s" >>"$runs"; done
        done
    done
done
export build work
# Each run prints: kind index difficulty seed won(1|0)
xargs -P "$jobs" -L 1 sh -c '
    if "$build/fieldops" run --seed "$3" "$work/$0-$1-$2.fos" >/dev/null 2>&1; then w=1; else w=0; fi
    echo "$0 $1 $2 $3 $w"' <"$runs" >"$work/results"

awk -v seeds="$seeds" '
    { won[$1" "$2" "$3] += $5 }
    END {
        print "| mission | Easy | Normal | Hard |"
        print "|---|---|---|---|"
        for (k = 0; k < 2; ++k) {
            kind = k == 0 ? "level" : "story"; last = k == 0 ? 71 : 14
            for (i = 0; i <= last; ++i) {
                e = won[kind" "i" 0"] + 0; n = won[kind" "i" 1"] + 0; h = won[kind" "i" 2"] + 0
                name = kind == "level" ? sprintf("map %d level %d", int(i / 24), i % 24) : sprintf("story mission %d", i + 1)
                printf "| %s | %d/%d | %d/%d | %d/%d |\n", name, e, seeds, n, seeds, h, seeds
                te += e; tn += n; th += h
                if (e + n + h == 0) lost = lost (lost ? ", " : "") name
            }
        }
        total = 87 * seeds
        printf "\nWon: Easy %d of %d, Normal %d of %d, Hard %d of %d runs.\n", te, total, tn, total, th, total
        print "No difficulty wins: " (lost ? lost : "none") "."
    }' "$work/results"
