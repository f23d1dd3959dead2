#!/usr/bin/env bash
# Writes the catalogue's snapshot (tests/core/catalogue.snapshot) anew from the
# banks as built in BUILD (default build/), and prints every line that changed,
# so that a misspelt or swapped answer shows before it is committed:
#
#   scripts/write-catalogue-snapshot.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
snapshot=tests/core/catalogue.snapshot
[[ -x $build/tests/catalogue_dump ]] || {
    echo "write-catalogue-snapshot: no $build/tests/catalogue_dump (make build first)" >&2
    exit 1
}
written=$(mktemp)
trap 'rm -f "$written"' EXIT
"$build/tests/catalogue_dump" --snapshot >"$written"
if diff -u --label "$snapshot (before)" --label "$snapshot (now)" "$snapshot" "$written"; then
    echo "write-catalogue-snapshot: unchanged"
else
    cp "$written" "$snapshot"
    echo "write-catalogue-snapshot: $snapshot written anew; the lines above changed"
fi
