#!/usr/bin/env bash
# A fresh Debian root in a folder, and a command run in it as on a new machine: how
# the project tries README's commands on a release other than the build machine's.
#
#   scripts/debian-root.sh make RELEASE ROOT   debootstrap (minbase, with make, git and
#                                              the archive's certificates) into ROOT
#   scripts/debian-root.sh run ROOT CMD...     CMD as root inside ROOT, in a clone of
#                                              this checkout's HEAD at /src (its build
#                                              folders kept from the run before)
#
# RELEASE is bullseye, bookworm or trixie (or 11, 12, 13). The archive is the one this
# machine's apt reads (either format of its sources), deb.debian.org if it names none.
# A run has its own mount and process namespaces: /proc, /sys, /dev, /tmp and /run are
# the root's own for the command, and every process it started ends with it. The
# command's environment is a login's: HOME=/root, a plain PATH, LANG=C.UTF-8, CI and
# JOBS passed on. Needs root (debootstrap, chroot, unshare).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "debian-root: $*" >&2
    exit 1
}
usage() {
    echo "usage: $0 make RELEASE ROOT | run ROOT COMMAND..." >&2
    exit 2
}

release_name() {
    case $1 in
    11 | bullseye) echo bullseye ;;
    12 | bookworm) echo bookworm ;;
    13 | trixie) echo trixie ;;
    *) fail "unknown release $1 (known: bullseye, bookworm, trixie; or 11, 12, 13)" ;;
    esac
}

make_root() {
    local release root mirror
    release=$(release_name "$1")
    root=$2
    [[ ! -e $root/etc/os-release ]] || fail "$root already holds a system; give a new folder"
    command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/setup-debian.sh installs it)"
    mirror=$("$here/debian-archive.sh" --mirror)
    mkdir -p "$root"
    debootstrap --variant=minbase --include=make,git,ca-certificates \
        "$release" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
        fail "debootstrap $release failed; its log: $root.debootstrap.log"
    rm -f "$root.debootstrap.log"
    echo "debian-root: $release in $root"
}

run_in_root() {
    local root=$1
    shift
    [[ -e $root/etc/os-release ]] || fail "$root holds no system (make it with: $0 make RELEASE $root)"
    [[ $# -gt 0 ]] || usage
    root=$(realpath "$root")
    # /src is this checkout's HEAD; build folders of an earlier run (ignored by git)
    # are kept, so that a second run builds only what changed.
    local checkout
    checkout=$(git -C "$here/.." rev-parse --show-toplevel)
    [[ -d $root/src/.git ]] || git -c advice.detachedHead=false clone -q --no-hardlinks "$checkout" "$root/src"
    git -C "$root/src" fetch -q "$checkout" HEAD
    git -C "$root/src" checkout -q --detach FETCH_HEAD
    git -C "$root/src" clean -q -fd
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    local command
    command=$(printf '%q ' "$@")
    # The namespace's first process mounts the root's own file systems and waits for
    # the command; when it exits, the kernel ends whatever the command left running.
    # The root is bound onto itself first, so that its / is a mount point as on a
    # machine: a command that makes a mount namespace of its own (unshare --mount, which
    # makes / private; the package's install cycle) works in it too.
    unshare --mount --pid --fork --kill-child -- bash -euc '
        root=$1 command=$2 ci=$3 jobs=$4
        mount --make-rprivate /
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount -t sysfs sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        mount -t tmpfs tmpfs "$root/run"
        mount -t tmpfs tmpfs "$root/dev/shm"
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            ${ci:+CI=$ci} ${jobs:+JOBS=$jobs} \
            /bin/bash -c "cd /src && $command"
    ' debian-root "$root" "$command" "${CI:-}" "${JOBS:-}"
}

[[ $(id -u) -eq 0 ]] || fail "needs root (debootstrap, chroot and unshare)"
case ${1:-} in
make)
    [[ $# -eq 3 ]] || usage
    make_root "$2" "$3"
    ;;
run)
    [[ $# -ge 3 ]] || usage
    shift
    run_in_root "$@"
    ;;
*) usage ;;
esac
