#!/usr/bin/env bash
# The engine layer names no game class and no game store key in a string: what it needs from the
# game comes through hooks the game sets when it starts. Fails listing each string of src/platform
# that names a class registered outside src/platform or a key of the game's key table.
#   tools/check-platform-names.sh [SRC_DIR]   (default: src)
set -euo pipefail
src=${1:-src}
[[ -d $src/platform ]] || { echo "no $src/platform"; exit 2; }

registered() {  # class names registered by the files given on stdin
    xargs -r grep -hoE 'FO_(COMPONENT|STATICS|RECORD)\( *[A-Za-z_][A-Za-z_0-9]*' 2>/dev/null |
        sed -E 's/.*\( *//' | sort -u
}
platform_classes=$(find "$src/platform" -name '*.h' | registered)
game_classes=$(find "$src" -name '*.h' -not -path "$src/platform/*" | registered)
# Store keys: the second argument of each row of the game's key table.
game_keys=$(find "$src" -name 'Keys.h' -not -path "$src/platform/*" -print0 |
    xargs -0 -r grep -hoE '^ *X\( *[A-Za-z_0-9]+, *"[^"]*"' | sed -E 's/.*"([^"]*)"/\1/' | sort -u)
names=$(comm -23 <(printf '%s\n%s\n' "$game_classes" "$game_keys" | sed '/^$/d' | sort -u) \
    <(printf '%s\n' "$platform_classes" | sort -u))

bad=0
while IFS= read -r -d '' file; do
    # String literals outside // comments, one a line, with their line numbers.
    while IFS=: read -r line text; do
        if grep -qxF -- "$text" <<<"$names"; then
            echo "$file:$line: \"$text\" names the game's own class or store key"
            bad=1
        fi
    done < <(sed -E 's#^[[:space:]]*//.*##; s#[[:space:]]//[[:space:]].*$##' "$file" |
        grep -noE '"([^"\\]|\\.)*"' | sed -E 's/^([0-9]+):"(.*)"$/\1:\2/')
done < <(find "$src/platform" \( -name '*.h' -o -name '*.cpp' \) -print0)
if ((bad)); then
    echo "the platform must reach the game through hooks set at start-up, not by name"
    exit 1
fi
echo "src/platform names none of the game's $(grep -c . <<<"$names") classes and store keys"
