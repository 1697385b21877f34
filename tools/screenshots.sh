#!/bin/sh
# Takes the README's screenshots with the desktop game on a virtual display and software OpenGL
# (960x540): docs/img/lobby.png (the lobby), docs/img/menu.png (its menu over the camp),
# docs/img/shop.png (the weapon shop), docs/img/mission.png (an enemy soldier in view on the
# first map), docs/img/explosion.png (a blast in a mission), docs/img/combat.png (a hit marker and
# the damage arc toward an enemy firing from the side) and docs/img/scope.png (the sniper's
# scope). The views are the reference screenshot tests' own arrangements; with --references it
# also takes the tests' reference pictures (tests/reference/) again.
# Usage: tools/screenshots.sh [--references] [BUILD_DIR]   (default build/; builds the game first)
set -eu
cd "$(dirname "$0")/.."
references=
if [ "${1:-}" = "--references" ]; then
    references=1
    shift
fi
build=${1:-build}
cmake --build "$build" --target fieldops fieldops_tests >/dev/null
mkdir -p docs/img
shot() {
    # $1: the arrangement, $2: the file
    FIELDOPS_REFERENCE_SHOT="$1=$2" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s '-screen 0 1280x720x24' "$build/fieldops_tests" \
        --gtest_filter='ReferenceShotWindow.*' >/dev/null ||
        echo "tools/screenshots.sh: $1 could not be shot; $2 not taken" >&2
}
for view in lobby menu shop mission explosion combat scope; do
    shot "$view" "docs/img/$view.png"
done
# Smaller files: a palette loses nothing visible in these pictures.
if command -v pngquant >/dev/null; then
    for view in lobby menu shop mission explosion combat scope; do
        f=docs/img/$view.png
        [ -f "$f" ] && pngquant --force --skip-if-larger --output "$f" -- "$f" || true
    done
fi
if [ -n "$references" ]; then
    FIELDOPS_UPDATE_REFERENCES=1 "$build/fieldops_tests" --gtest_filter='Pictures/ReferenceShots.*' >/dev/null
    echo "tools/screenshots.sh: reference pictures taken again in tests/reference/"
fi
