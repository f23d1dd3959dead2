#!/usr/bin/env bash
# The Debian archive this machine's apt reads, in either format of its sources: the
# deb822 files of sources.list.d (*.sources, as Debian 12's and 13's installers write
# them since 13) and the one-line sources.list with sources.list.d/*.list (Debian's
# installer up to 12, debootstrap). An entry is Debian's when its suite is this
# release's (bookworm, bookworm-updates, bookworm-security, ...).
#
#   scripts/debian-archive.sh           one line per suite: URI SUITE
#   scripts/debian-archive.sh --mirror  the URI of the release's own suite, or
#                                       http://deb.debian.org/debian if apt names none
#
# APT_ETC (default /etc/apt) names another folder to read, for the tests.
set -euo pipefail
etc=${APT_ETC:-/etc/apt}
codename=$( (. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}") || true)
[[ -n $codename ]] || { echo "debian-archive: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }

# "URI SUITE" for every binary entry, from both formats; disabled ones left out.
entries() {
    local file
    for file in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        # deb [options] URI SUITE COMPONENT...
        sed -E -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" { print $2, $3 }'
    done
    for file in "$etc"/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no")
                    for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print uris[u], suites[s]
                types = ""; enabled = ""; nu = 0; ns = 0
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[A-Za-z-]+:/ {
                field = tolower($1); sub(/:$/, "", field); $1 = ""; sub(/^ +/, "")
                if (field == "types") types = $0
                else if (field == "enabled") enabled = tolower($0)
                else if (field == "uris") nu = split($0, uris, " ")
                else if (field == "suites") ns = split($0, suites, " ")
            }
            END { flush() }
        ' "$file"
    done
}

debian=$(entries | awk -v release="$codename" '$2 == release || index($2, release "-") == 1' | sort -u)
if [[ ${1:-} == --mirror ]]; then
    mirror=$(awk -v release="$codename" '$2 == release { print $1; exit }' <<<"$debian")
    echo "${mirror:-http://deb.debian.org/debian}"
elif [[ $# -eq 0 ]]; then
    [[ -n $debian ]] || { echo "debian-archive: apt names no $codename suite in $etc" >&2; exit 1; }
    echo "$debian"
else
    echo "usage: $0 [--mirror]" >&2
    exit 2
fi
