#!/usr/bin/env bash
# Builds the Debian source and binary packages from a copy of the source tree, so
# the working tree stays as it is:
#
#   scripts/build-package.sh [build-dir]        (default: build)
#
# The tree's files (committed or not, without what .gitignore leaves out) are
# copied to build-dir/package/source/, dpkg-buildpackage builds there with
# debian/, and the results land in build-dir/package/: the .deb, its -dbgsym,
# the native source (.dsc, .tar.xz) and the .changes that names them all.
# DEB_BUILD_OPTIONS passes through (nocheck leaves out the core's tests).
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
package_dir=$build/package

fail() {
    echo "build-package: $*" >&2
    exit 1
}

for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done

version=$(dpkg-parsechangelog -S Version)
source_dir=$package_dir/source/morvalis-quiz-$version
rm -rf "$package_dir"
mkdir -p "$source_dir"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xf - -C "$source_dir"
else
    tar --exclude='./build*' --exclude=./obj-\* --exclude=./.git -cf - . | tar -xf - -C "$source_dir"
fi

log=$package_dir/build.log
echo "build-package: dpkg-buildpackage in $source_dir (log: $log)"
if ! (cd "$source_dir" && dpkg-buildpackage --no-sign -j"$(nproc)") >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "dpkg-buildpackage failed; the whole log is $log"
fi
mv "$package_dir"/source/morvalis-quiz_"$version"* "$package_dir"/source/morvalis-quiz-dbgsym_"$version"* \
    "$package_dir"/
ls "$package_dir"/*.deb
