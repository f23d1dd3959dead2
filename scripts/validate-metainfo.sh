#!/usr/bin/env bash
# AppStream's own check of the quiz's metainfo, the same on Debian 12 and 13:
#
#   scripts/validate-metainfo.sh validate FILE.metainfo.xml
#   scripts/validate-metainfo.sh validate-tree ROOT     (a tree with usr/share/metainfo)
#
# runs `appstreamcli validate --pedantic --no-net` (or validate-tree) and exits with
# its status, its report on stdout and stderr. Every hint stays as AppStream rates it
# but one: the quiz has no homepage, and AppStream 1.0 (Debian 13) fails any desktop
# application without one (warning url-homepage-missing). It lets that one check be
# demoted, for a component that has no homepage, with --override=url-homepage-missing=info,
# which is what is done here; so the report still says that the homepage is missing.
# AppStream 0.16 (Debian 12) has no such check and refuses to override a tag it does
# not know, so the override is passed only to a validator that knows the tag.
set -euo pipefail

fail() {
    echo "validate-metainfo: $*" >&2
    exit 2
}

[[ $# -eq 2 && ($1 == validate || $1 == validate-tree) ]] ||
    fail "usage: validate-metainfo.sh validate FILE | validate-tree ROOT"
command=$1 target=$2
[[ -e $target ]] || fail "$target does not exist"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing; run scripts/setup-debian.sh"

# The tag is known from AppStream 1.0 on.
version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
[[ -n $version ]] || fail "cannot read the version of appstreamcli ($(appstreamcli --version 2>&1 | head -n 1))"
options=(--pedantic --no-net)
if dpkg --compare-versions "$version" ge 1.0; then
    options+=(--override=url-homepage-missing=info)
fi
exec appstreamcli "$command" "${options[@]}" "$target"
