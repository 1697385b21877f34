#!/usr/bin/env bash
# Installs the built game like a desktop program, or removes what that put in place.
#
#   tools/install.sh [-b BUILD_DIR] [-p PREFIX] [-u]     (default build, /usr/local; -u uninstalls)
#
# DESTDIR from the environment is put before every path, for packaging and for the tests.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BUILD=build
PREFIX=/usr/local
UNINSTALL=0
while getopts "b:p:u" opt; do
    case $opt in
        b) BUILD=$OPTARG ;;
        p) PREFIX=$OPTARG ;;
        u) UNINSTALL=1 ;;
        *) echo "usage: $0 [-b BUILD_DIR] [-p PREFIX] [-u]" >&2; exit 2 ;;
    esac
done
[[ $PREFIX == /* ]] || { echo "install: PREFIX must be an absolute path, not $PREFIX" >&2; exit 2; }

APP_ID=org.fieldops.FieldOps
ROOT="${DESTDIR:-}$PREFIX"
ICON_SIZES=(16 24 32 48 64 128 256 512)

# Each installed file: source, destination under ROOT, mode.
FILES=(
    "$BUILD/fieldops|bin/fieldops|755"
    "$BUILD/fieldops-window.so|lib/fieldops/fieldops-window.so|644"
    "data/$APP_ID.desktop|share/applications/$APP_ID.desktop|644"
    "data/$APP_ID.metainfo.xml|share/metainfo/$APP_ID.metainfo.xml|644"
    "data/fieldops.6|share/man/man6/fieldops.6|644"
)
for size in "${ICON_SIZES[@]}"; do
    FILES+=("$BUILD/icons/$size.png|share/icons/hicolor/${size}x${size}/apps/$APP_ID.png|644")
done

if [[ $UNINSTALL -eq 1 ]]; then
    for entry in "${FILES[@]}"; do
        IFS='|' read -r _ dest _ <<<"$entry"
        rm -f "$ROOT/$dest"
    done
    # Only the game's own folder goes with it; the shared ones stay even when empty.
    rmdir "$ROOT/lib/fieldops" 2>/dev/null || true
    echo "install: removed fieldops from $ROOT"
    exit 0
fi

for entry in "${FILES[@]}"; do
    IFS='|' read -r src _ _ <<<"$entry"
    if [[ ! -f $src ]]; then
        if [[ $src == */fieldops-window.so ]]; then
            echo "install: $src is missing (built without SDL2, OpenGL or Dear ImGui): the game installs without its window"
            continue
        fi
        echo "install: $src is missing; build first (make install does)" >&2
        exit 1
    fi
done
for entry in "${FILES[@]}"; do
    IFS='|' read -r src dest mode <<<"$entry"
    [[ -f $src ]] || continue
    install -D -m "$mode" "$src" "$ROOT/$dest"
done
# Desktops read new menu entries and icons from their caches, when these tools are there.
if [[ -z ${DESTDIR:-} ]]; then
    command -v update-desktop-database >/dev/null && update-desktop-database -q "$ROOT/share/applications" || true
    command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$ROOT/share/icons/hicolor" || true
fi
echo "install: fieldops installed in $ROOT (run it as $PREFIX/bin/fieldops, or from the desktop's menu)"
