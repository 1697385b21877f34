#!/usr/bin/env bash
# No two paths in the tree may differ only by case: a checkout on a case-insensitive file system
# could hold only one of them.
#   tools/check-case-paths.sh [DIR]   (the files git knows in a checkout, else every file below DIR)
set -euo pipefail
dir=${1:-.}
cd "$dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard)
else
    files=$(find . -mindepth 1 | sed 's#^\./##')
fi
# Every file and every folder above it, once each.
paths=$(printf '%s\n' "$files" | awk -F/ 'NF { p = ""; for (i = 1; i <= NF; i++) { p = p (i > 1 ? "/" : "") $i; print p } }' | sort -u)
clashes=$(printf '%s\n' "$paths" | awk '{ k = tolower($0); if (k in seen) print seen[k] " ~ " $0; else seen[k] = $0 }')
if [[ -n $clashes ]]; then
    echo "paths that differ only by case:"
    printf '%s\n' "$clashes"
    exit 1
fi
echo "$(printf '%s\n' "$paths" | wc -l) paths, no two differ only by case"
