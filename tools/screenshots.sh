#!/bin/sh
# Takes the README's screenshots with the desktop game on a virtual display and software OpenGL
# (960x540): docs/img/lobby.png (the lobby), docs/img/menu.png (its menu over the camp),
# docs/img/shop.png (the weapon shop), docs/img/mission.png (an enemy soldier in view on the
# first map), docs/img/explosion.png (a blast in a mission), docs/img/combat.png (a hit marker and
# the damage arc toward an enemy firing from the side), docs/img/scope.png (the sniper's
# scope) and docs/img/fight-strip.png (six frames of that fight, with ImageMagick's montage). The
# views are the reference screenshot tests' own arrangements; with --references it also takes
# the tests' reference pictures (tests/reference/) again.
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
# A strip of frames of a fight: the combat view from the first shots to the hit from the side.
if command -v montage >/dev/null; then
    strip=$(mktemp -d)
    for f in 104 110 116 122 128 134; do
        export FIELDOPS_REFERENCE_FRAMES=$f
        shot combat "$strip/$f.png"
    done
    unset FIELDOPS_REFERENCE_FRAMES
    montage "$strip"/1*.png -tile 3x2 -geometry 480x270+2+2 -background '#202020' -depth 8 -colors 256 docs/img/fight-strip.png ||
        echo "tools/screenshots.sh: the strip of frames could not be made" >&2
    rm -rf "$strip"
else
    echo "tools/screenshots.sh: montage (ImageMagick) is missing; docs/img/fight-strip.png not taken" >&2
fi
# Smaller files: a palette loses nothing visible in these pictures.
if command -v pngquant >/dev/null; then
    for view in lobby menu shop mission explosion combat scope fight-strip; do
        f=docs/img/$view.png
        [ -f "$f" ] && pngquant --force --skip-if-larger --output "$f" -- "$f" || true
    done
fi
if [ -n "$references" ]; then
    FIELDOPS_UPDATE_REFERENCES=1 "$build/fieldops_tests" --gtest_filter='Pictures/ReferenceShots.*' >/dev/null
    echo "tools/screenshots.sh: reference pictures taken again in tests/reference/"
fi
