#!/usr/bin/env bash
# scripts/debian-archive.sh on apt folders as Debian's installers and debootstrap
# leave them: the deb822 sources of Debian 12 and 13, the one-line sources.list of an
# older install or a debootstrap root, and both together. Each case: its files, then
# the lines the script must print (URI SUITE), for this machine's release.
set -euo pipefail
script=$1
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED [ARGS...]: runs the script on $work/NAME, compares its output.
check() {
    local name=$1 expected=$2 actual
    shift 2
    actual=$(APT_ETC="$work/$name" "$script" "$@" 2>&1) || true
    if [[ $actual != "$expected" ]]; then
        printf 'FAILED %s\n  expected: %s\n  actual:   %s\n' "$name" "$expected" "$actual"
        failures=$((failures + 1))
    fi
}
folder() { mkdir -p "$work/$1/sources.list.d"; }

# Debian's installer (12 and 13): deb822, a security suite, a disabled entry, a third
# party's suite that is not the release's, and a deb-src entry.
folder deb822
cat >"$work/deb822/sources.list.d/debian.sources" <<SOURCES
Types: deb deb-src
URIs: http://mirror.example/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

# the security archive
Types: deb
URIs: http://security.example/debian-security
Suites: $codename-security
Components: main

Types: deb
URIs: http://disabled.example/debian
Suites: $codename
Enabled: no

Types: deb-src
URIs: http://sources-only.example/debian
Suites: $codename
SOURCES
cat >"$work/deb822/sources.list.d/vendor.sources" <<SOURCES
Types: deb
URIs: https://vendor.example/apt
Suites: nodistro
Components: main
SOURCES
check deb822 "http://mirror.example/debian $codename
http://mirror.example/debian $codename-updates
http://security.example/debian-security $codename-security"
check deb822 "http://mirror.example/debian" --mirror

# debootstrap and the installer up to 12: one line an entry, with options and comments.
folder one-line
cat >"$work/one-line/sources.list" <<SOURCES
# deb http://commented.example/debian $codename main
deb http://mirror.example/debian $codename main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.example/debian-security $codename-security main
deb-src http://sources-only.example/debian $codename main
SOURCES
echo "deb https://vendor.example/apt nodistro main" >"$work/one-line/sources.list.d/vendor.list"
check one-line "http://mirror.example/debian $codename
http://security.example/debian-security $codename-security"
check one-line "http://mirror.example/debian" --mirror

# Both formats at once: the same suite named in each is listed once.
folder both
cp "$work/one-line/sources.list" "$work/both/"
cp "$work/deb822/sources.list.d/debian.sources" "$work/both/sources.list.d/"
check both "http://mirror.example/debian $codename
http://mirror.example/debian $codename-updates
http://security.example/debian-security $codename-security"

# Nothing of Debian's: a clear line and status 1; the mirror falls back to Debian's own.
folder none
check none "debian-archive: apt names no $codename suite in $work/none"
check none "http://deb.debian.org/debian" --mirror

cases=8
echo "$((cases - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
