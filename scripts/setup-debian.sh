#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt that are missing,
# or only those named on the command line (make format-check needs clang-format
# alone). Idempotent: when everything is installed it only checks and exits.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The releases the package list is written for: the same names on each.
known_releases="Debian 12 (bookworm), Debian 13 (trixie)"
release=$( (. /etc/os-release 2>/dev/null && echo "${ID:-}:${VERSION_CODENAME:-}") || true)
case $release in
debian:bookworm | debian:trixie) ;;
*)
    echo "setup: this is not a release the project knows (${release:-no /etc/os-release}); it knows $known_releases" >&2
    exit 1
    ;;
esac
if [[ $# -gt 0 ]]; then
    wanted=("$@")
else
    mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/debian-packages.txt")
fi

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "setup: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
    exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
