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
#
# debian/ is the package for Debian 13 (its changelog's entries go to unstable). On
# Debian 12 the copy is built as that package's backport, as Debian keeps one source
# in both: the copy's changelog gets the entry `dch --bpo` writes, version
# VERSION~bpo12+1 for bookworm-backports, dated as the commit built (so a second build
# of the same commit gives the same package), and the backport leaves out the lintian
# override of appstream-metadata-validation-failed: Debian 12's lintian has no such tag
# and rejects an override of it (alien-tag), and its AppStream 0.16 does not fail the
# metainfo for want of a homepage, which is what the override is for on Debian 13
# (debian/morvalis-quiz.lintian-overrides). The backport's version sorts below
# the package of 13, so a machine upgraded from 12 to 13 gets the package built there
# with 13's libraries; and lintian of Debian 12 takes a backport's Standards-Version,
# newer than the Policy it knows, as it is.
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
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
changes_since=()
case $codename in
bookworm)
    backport=$version~bpo12+1
    # the .changes names every entry: Debian 12 had no earlier version of the package
    changes_since=(-v0)
    ;;
*) backport= ;;
esac
source_dir=$package_dir/source/morvalis-quiz-${backport:-$version}
rm -rf "$package_dir"
mkdir -p "$source_dir"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xf - -C "$source_dir"
else
    tar --exclude='./build*' --exclude=./obj-\* --exclude=./.git -cf - . | tar -xf - -C "$source_dir"
fi

if [[ -n $backport ]]; then
    maintainer=$(dpkg-parsechangelog -S Maintainer)
    date=$(git log -1 --format=%aD 2>/dev/null || date -R)
    {
        printf 'morvalis-quiz (%s) %s-backports; urgency=medium\n\n' "$backport" "$codename"
        printf '  * Rebuild for %s-backports.\n' "$codename"
        printf '  * Drop the lintian override of appstream-metadata-validation-failed,\n'
        printf '    a tag the lintian of Debian 12 does not have.\n'
        printf '\n -- %s  %s\n\n' "$maintainer" "$date"
        cat debian/changelog
    } >"$source_dir/debian/changelog"
    rm "$source_dir/debian/morvalis-quiz.lintian-overrides"
    version=$backport
fi

log=$package_dir/build.log
echo "build-package: dpkg-buildpackage in $source_dir (log: $log)"
if ! (cd "$source_dir" && dpkg-buildpackage --no-sign -j"$(nproc)" "${changes_since[@]}") >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "dpkg-buildpackage failed; the whole log is $log"
fi
mv "$package_dir"/source/morvalis-quiz_"$version"* "$package_dir"/source/morvalis-quiz-dbgsym_"$version"* \
    "$package_dir"/
ls "$package_dir"/*.deb
