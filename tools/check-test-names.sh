#!/usr/bin/env bash
# Test names stay readable and the same from build to build: printable ASCII only (a parameter
# printed as raw bytes changes with whatever padding it holds) and short enough to read.
#   tools/check-test-names.sh BUILD_DIR
set -euo pipefail
MAX=160
names=$(ctest --test-dir "${1:-build}" -N | sed -n 's/^ *Test *#[0-9]*: //p')
bad=$(printf '%s\n' "$names" | LC_ALL=C grep -n -E "[^ -~]|^.{$((MAX + 1)),}" || true)
if [[ -n $bad ]]; then
    echo "test names with bytes outside printable ASCII or longer than $MAX characters:"
    printf '%s\n' "$bad"
    exit 1
fi
echo "$(printf '%s\n' "$names" | wc -l) test names, all readable"
