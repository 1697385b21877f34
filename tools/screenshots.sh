#!/bin/sh
# Takes the README's screenshots with the desktop game on a virtual display and software OpenGL:
# docs/img/lobby.png (the lobby) and docs/img/mission.png (the first map's mission), 960x540.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default build/; builds the game first)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target fieldops >/dev/null
mkdir -p docs/img
shot() {
    # $1: file, $2...: where to start
    out=$1
    shift
    LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' \
        "$build/fieldops" --save :memory: --size 960x540 "$@" --screenshot "$out" --frames 150
}
shot docs/img/lobby.png --scene LobbyScene
shot docs/img/mission.png --scene DesertOutpost ||
    echo "tools/screenshots.sh: the mission scene could not be shot; docs/img/mission.png not taken" >&2
# Smaller files: the screenshots are flat colours, so a palette loses nothing visible.
if command -v pngquant >/dev/null; then
    for f in docs/img/lobby.png docs/img/mission.png; do
        [ -f "$f" ] && pngquant --force --skip-if-larger --output "$f" -- "$f" || true
    done
fi
