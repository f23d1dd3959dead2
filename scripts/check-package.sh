#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would get it: its control
# data and file list, the desktop entry and AppStream metainfo, and that the
# program unpacked from it starts.
#
#   scripts/check-package.sh [build-dir]        (default: build)
#
# QUIZ_PACKAGE_DRIVER: a command that drives the unpacked program; it is run as
#   $QUIZ_PACKAGE_DRIVER <path-to-unpacked-morvalis-quiz>
# and its exit status decides the last check (for the end-to-end run: to the
# menu and out through "выход"). Without it the program must stay up for 2 s on
# the offscreen platform and end cleanly on SIGTERM. The end-to-end harness fits:
#   QUIZ_PACKAGE_DRIVER="/usr/bin/python3 tests/e2e/pupil_run.py --scenario smoke --program"
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
package_dir=$build/package
program=usr/bin/morvalis-quiz

fail() {
    echo "check-package: $*" >&2
    exit 1
}

for tool in dpkg-deb desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done

rm -f "$package_dir"/morvalis-quiz_*.deb
make --no-print-directory package BUILD="$build" >/dev/null
debs=("$package_dir"/morvalis-quiz_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package in $package_dir"
deb=${debs[0]}
echo "package: $deb"

info=$(dpkg-deb --info "$deb")
grep -q '^ Package: morvalis-quiz$' <<<"$info" || fail "wrong package name"
grep -q '^ Depends: .*libqt6widgets6' <<<"$info" || fail "Depends lacks the Qt libraries"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for path in ./$program \
    ./usr/share/applications/morvalis-quiz.desktop \
    ./usr/share/metainfo/ru.morvalis.Quiz.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/morvalis-quiz.xpm \
    ./usr/share/icons/hicolor/32x32/apps/morvalis-quiz.xpm; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/morvalis-quiz.desktop ||
    fail "the desktop entry is not valid"
appstreamcli validate --no-net "$root"/usr/share/metainfo/ru.morvalis.Quiz.metainfo.xml >/dev/null ||
    fail "the metainfo is not valid (appstreamcli validate --no-net)"
[[ -x $root/$program ]] || fail "$program is not executable"
export XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

if [[ -n ${QUIZ_PACKAGE_DRIVER:-} ]]; then
    # shellcheck disable=SC2086  # the driver may be a command with arguments
    $QUIZ_PACKAGE_DRIVER "$root/$program" || fail "the driver failed on the unpacked program"
else
    QT_QPA_PLATFORM=offscreen "$root/$program" &
    pid=$!
    sleep 2
    kill -0 "$pid" 2>/dev/null || {
        status=0
        wait "$pid" || status=$?
        fail "the unpacked program ended within 2 s (status $status)"
    }
    kill -TERM "$pid"
    status=0
    timeout 5 tail --pid="$pid" -f /dev/null || {
        kill -KILL "$pid"
        fail "the unpacked program did not end within 5 s of SIGTERM"
    }
    wait "$pid" || status=$?
    # 143 = ended by SIGTERM, as a program without its own handler does.
    [[ $status -eq 0 || $status -eq 143 ]] || fail "the unpacked program ended with status $status"
fi
echo "package check passed"
