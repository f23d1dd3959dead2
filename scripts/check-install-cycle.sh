#!/usr/bin/env bash
# Installs the .deb in a throwaway root as an administrator would, runs it, and
# takes it away again; fails unless every step does what it should:
#
#   scripts/check-install-cycle.sh PACKAGE.deb CATALOGUE_DUMP    (as root)
#
# The throwaway root is this system seen through an overlay in a mount namespace
# of its own (unshare): the installed packages are the dependencies, and every
# change lands in a tmpfs that goes when the check ends. Inside it, chrooted:
#   1. apt-get install ./PACKAGE.deb, with its dependencies;
#   2. the installed program is driven to the menu and out through "выход"
#      (tests/e2e/pupil_run.py, smoke scenario);
#   3. apt-get install --reinstall over itself, and dpkg --verify;
#   4. dpkg --remove, then dpkg --purge: afterwards no path of the package that
#      was not there before is left, and dpkg knows nothing of it.
set -euo pipefail

fail() {
    echo "check-install-cycle: $*" >&2
    exit 1
}

if [[ ${1:-} != --inside ]]; then
    [[ $# -eq 2 && -f $1 && -x $2 ]] ||
        fail "usage: check-install-cycle.sh PACKAGE.deb CATALOGUE_DUMP (the build's tests/catalogue_dump)"
    [[ $(id -u) -eq 0 ]] || fail "needs root: it mounts an overlay and chroots into it"
    for tool in unshare chroot mount dpkg-deb; do
        command -v "$tool" >/dev/null || fail "$tool is missing"
    done
    unshare --mount true 2>/dev/null || fail "cannot make a mount namespace (unshare --mount needs CAP_SYS_ADMIN)"
    here=$(cd "$(dirname "$0")" && pwd)
    deb=$(realpath "$1")
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    unshare --mount --propagation private -- "$here/check-install-cycle.sh" --inside "$deb" \
        "$scratch" "$here/../tests/e2e" "$(realpath "$2")"
    exit
fi

# In the private mount namespace from here on.
trap 'fail "line $LINENO failed: $BASH_COMMAND"' ERR
deb=$2
scratch=$3
harness=$4
catalogue=$5
package=$(dpkg-deb --field "$deb" Package)
mount -t tmpfs throwaway "$scratch"
mkdir "$scratch"/{upper,work,root}
root=$scratch/root
mount -t overlay throwaway -o "lowerdir=/,upperdir=$scratch/upper,workdir=$scratch/work" "$root" ||
    fail "cannot mount an overlay of / (needs overlayfs and CAP_SYS_ADMIN)"
[[ -x $root/usr/bin/dpkg && -x $root/usr/bin/apt-get ]] ||
    fail "/usr is not on the root file system; the overlay does not show it"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --rbind /sys "$root/sys"
mount -t tmpfs tmp "$root/tmp"
cp "$deb" "$root/tmp/"
cp -r "$harness" "$root/tmp/e2e"
cp "$catalogue" "$root/tmp/catalogue_dump"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
log=$root/tmp/steps.log
quiet() {
    in_root "$@" >>"$log" 2>&1 || {
        tail -n 30 "$log" >&2
        fail "failed: $*"
    }
}
status() { in_root dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true; }

# A system where the package is already installed starts this root without it.
[[ -z $(status) ]] || quiet dpkg --purge "$package"

mapfile -t paths < <(dpkg-deb --contents "$deb" | awk '{print substr($NF, 2)}' | grep -v '^/$')
present() {
    for path in "${paths[@]}"; do
        if [[ -e $root$path || -L $root$path ]]; then echo "$path"; fi
    done
}
before=$(present)

apt=(apt-get -y -q -o Dpkg::Use-Pty=0)
quiet "${apt[@]}" install "/tmp/${deb##*/}"
[[ $(status) == "ii " ]] || fail "$package is not installed after apt-get install ($(status))"
quiet dpkg --verify "$package"
echo "check-install-cycle: installed with its dependencies"

in_root XDG_RUNTIME_DIR=/tmp /usr/bin/python3 /tmp/e2e/pupil_run.py --scenario smoke --timeout 60 \
    --program "/usr/bin/$package" --catalogue /tmp/catalogue_dump || fail "the installed program did not reach the menu and end"

quiet "${apt[@]}" install --reinstall "/tmp/${deb##*/}"
[[ $(status) == "ii " ]] || fail "$package is not installed after the reinstall ($(status))"
quiet dpkg --verify "$package"
echo "check-install-cycle: reinstalled over itself"

quiet dpkg --remove "$package"
[[ ! -e $root/usr/bin/$package ]] || fail "/usr/bin/$package is left after dpkg --remove"
quiet dpkg --purge "$package"
[[ -z $(status) || $(status) == "un " || $(status) == "pn " ]] ||
    fail "dpkg still knows $package after the purge ($(status))"
left=$(comm -13 <(echo "$before") <(present))
[[ -z $left ]] || fail "left after the purge: $(echo $left)"
left_info=$(ls "$root"/var/lib/dpkg/info/"$package".* 2>/dev/null || true)
[[ -z $left_info ]] || fail "dpkg's records are left after the purge: $left_info"
echo "check-install-cycle: removed and purged, nothing of $package left"
