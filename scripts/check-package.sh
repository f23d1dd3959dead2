#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would get it: its control
# data and file list, the desktop entry and AppStream metainfo, and that the
# program unpacked from it starts.
#
#   scripts/check-package.sh [build-dir]        (default: build)
#
# The unpacked program is then driven as a pupil would on a private X desktop
# (tests/e2e/pupil_run.py, smoke scenario): the menu appears, and "выход" ends
# the program with status 0.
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

/usr/bin/python3 tests/e2e/pupil_run.py --scenario smoke --timeout 60 --program "$root/$program" ||
    fail "the unpacked program did not reach the menu and end through its exit button"
echo "package check passed"
