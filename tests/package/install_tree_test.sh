#!/usr/bin/env bash
# What `cmake --install` puts on a system, checked as the tools that read it do:
#
#   install_tree_test.sh BUILD CMAKE
#
# the installed tree passes AppStream's own check of a tree (which also matches the
# metainfo file's name with its component id; scripts/validate-metainfo.sh says how
# it is run on Debian 12 and 13), and both manual pages, the English
# and the Russian, are where man looks for them. Exits 0 with one line when all
# holds, 1 with what does not.
set -euo pipefail
build=$1 cmake=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
    echo "install_tree_test: $*" >&2
    exit 1
}

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
for page in usr/share/man/man1/morvalis-quiz.1 usr/share/man/ru/man1/morvalis-quiz.1; do
    [[ -s $root/$page ]] || fail "no manual page /$page"
done
report=$("$(dirname "$0")/../../scripts/validate-metainfo.sh" validate-tree "$root" 2>&1) ||
    fail "appstreamcli validate-tree: $report"
echo "install_tree_test: the install tree passes validate-tree; both manual pages installed"
