#!/usr/bin/env bash
# Installs the Debian packages fieldops needs, skipping those already present.
#
#   tools/install-deps.sh [-q] [EXTRA_PACKAGE ...]
#
# Build packages are required: if one cannot be installed the script fails. Desktop front-end
# packages are installed too, but one that is unavailable only costs a line of output. Extra
# packages named on the command line (e.g. clang-format) are treated as required. With -q nothing
# is printed when everything is already present.
set -euo pipefail

BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
    libbullet-dev librecast-dev sqlite3
)
DESKTOP_PACKAGES=(
    libsdl2-dev libimgui-dev libgl-dev fonts-dejavu-core
    xvfb xauth mesa-utils libgl1-mesa-dri xdotool x11-utils
    desktop-file-utils appstream
)

QUIET=0
if [[ "${1:-}" == "-q" ]]; then
    QUIET=1
    shift
fi
EXTRA_PACKAGES=("$@")

export DEBIAN_FRONTEND=noninteractive
LOG_FILE="${TMPDIR:-/tmp}/fieldops-install-deps.$$.log"
APT_UPDATED=0
SUDO=()

say() { printf 'install-deps: %s\n' "$*"; }

isInstalled() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Prints the packages of the arguments that are not installed, one a line.
missingOf() {
    local pkg
    for pkg in "$@"; do
        isInstalled "$pkg" || printf '%s\n' "$pkg"
    done
}

# Fails with one line when neither root nor sudo can install the packages named.
chooseSudo() {
    [[ ${#SUDO[@]} -gt 0 || "$(id -u)" -eq 0 ]] && return 0
    if ! command -v sudo >/dev/null 2>&1; then
        say "not root and sudo is not available; as root run: apt-get install $*"
        return 1
    fi
    SUDO=(sudo)
}

runApt() {
    "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=300 "$@" >>"$LOG_FILE" 2>&1
}

updateOnce() {
    [[ $APT_UPDATED -eq 1 ]] && return 0
    if ! runApt -q update; then
        say "apt-get update failed (log: $LOG_FILE)"
        tail -n 20 "$LOG_FILE" >&2
        return 1
    fi
    APT_UPDATED=1
}

aptInstall() {
    runApt install -y -q --no-install-recommends "$@"
}

# installRequired GROUP PKG...: installs the missing ones or fails with the tail of apt's log.
installRequired() {
    local group="$1"
    shift
    local missing
    mapfile -t missing < <(missingOf "$@")
    [[ ${#missing[@]} -eq 0 ]] && return 0
    chooseSudo "${missing[@]}" || exit 1
    updateOnce || exit 1
    if ! aptInstall "${missing[@]}"; then
        say "could not install $group packages: ${missing[*]} (log: $LOG_FILE)"
        tail -n 20 "$LOG_FILE" >&2
        exit 1
    fi
    say "installed $group packages: ${missing[*]}"
    INSTALLED_ANY=1
}

# installOptional GROUP PKG...: installs what it can; an unavailable package is skipped.
installOptional() {
    local group="$1"
    shift
    local missing
    mapfile -t missing < <(missingOf "$@")
    [[ ${#missing[@]} -eq 0 ]] && return 0
    INSTALLED_ANY=1
    if ! chooseSudo "${missing[@]}" || ! updateOnce; then
        say "skipped $group packages: ${missing[*]} (the desktop front end may not build)"
        return 0
    fi
    if aptInstall "${missing[@]}"; then
        say "installed $group packages: ${missing[*]}"
        return 0
    fi
    local pkg installed=() skipped=()
    for pkg in "${missing[@]}"; do
        if aptInstall "$pkg"; then installed+=("$pkg"); else skipped+=("$pkg"); fi
    done
    [[ ${#installed[@]} -gt 0 ]] && say "installed $group packages: ${installed[*]}"
    say "skipped unavailable $group packages: ${skipped[*]} (the desktop front end may not build)"
}

main() {
    INSTALLED_ANY=0
    installRequired build "${BUILD_PACKAGES[@]}"
    [[ ${#EXTRA_PACKAGES[@]} -gt 0 ]] && installRequired extra "${EXTRA_PACKAGES[@]}"
    installOptional desktop "${DESKTOP_PACKAGES[@]}"
    if [[ $INSTALLED_ANY -eq 0 && $QUIET -eq 0 ]]; then
        say "all packages present"
    fi
    rm -f "$LOG_FILE"
}

main
