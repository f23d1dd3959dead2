#!/usr/bin/env bash
# Builds the Debian packages and checks them as Debian and an administrator would:
#
#   scripts/check-package.sh [build-dir]        (default: build; as root)
#
# 1. lintian --pedantic on the source and binary packages: no error, no warning;
# 2. the package's control data and file list: computed Depends, Recommends,
#    manual pages, copyright, changelog, the icon in every size it claims, and the
#    icon the desktop entry and the metainfo name (scripts/check-desktop-icon.py);
# 3. the hardening of the packaged program and of build-dir's own build;
# 4. the desktop entry (desktop-file-validate) and the AppStream metainfo
#    (appstreamcli validate --pedantic --no-net, through scripts/validate-metainfo.sh);
# 5. install, run to the menu and out, reinstall, remove and purge in a throwaway
#    root (scripts/check-install-cycle.sh);
# 6. cmake --install of build-dir with DESTDIR and the prefix /usr/local.
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
package_dir=$build/package
program=usr/bin/morvalis-quiz
icon_sizes=(16 22 24 32 48 64 128 256)

fail() {
    echo "check-package: $*" >&2
    exit 1
}

for tool in dpkg-deb lintian desktop-file-validate appstreamcli readelf objdump file cmake; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done
[[ -x $build/app/morvalis-quiz ]] ||
    fail "$build/app/morvalis-quiz is not built; run make build"

scripts/build-package.sh "$build" >/dev/null
debs=("$package_dir"/morvalis-quiz_*.deb)
changes=("$package_dir"/morvalis-quiz_*.changes)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} && -f ${changes[0]} ]] || fail "expected one package in $package_dir"
deb=${debs[0]}
echo "package: $deb"

# 1. lintian on everything the .changes names: the source, the package, its -dbgsym.
lintian_out=$(lintian --pedantic --display-info --fail-on error,warning "${changes[0]}" 2>&1) ||
    fail "lintian reports errors or warnings:
$(grep -v 'running with root privileges' <<<"$lintian_out")"
lintian_tags=$(grep -E '^[A-Z]: ' <<<"$lintian_out" || true)
echo "lintian --pedantic: no error, no warning${lintian_tags:+; left:}"
[[ -z $lintian_tags ]] || sed 's/^/  /' <<<"$lintian_tags"

# 2. Control data and file list.
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == morvalis-quiz ]] || fail "wrong package name: $(field Package)"
# Computed by dh_shlibdeps from the libraries the program links: Debian 13 names
# QtCore's package libqt6core6t64 since its move to a 64-bit time_t, Debian 12
# libqt6core6.
for dependency in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libc6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -qE "(^|, )$dependency( |,|$)" <<<"$(field Depends)" || fail "Depends lacks $dependency: $(field Depends)"
done
[[ $(field Recommends) == "fonts-liberation, qt6-wayland" ]] || fail "Recommends is not fonts-liberation, qt6-wayland: $(field Recommends)"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(./$program
    ./usr/share/applications/morvalis-quiz.desktop
    ./usr/share/metainfo/ru.morvalis.Quiz.metainfo.xml
    ./usr/share/doc/morvalis-quiz/copyright
    ./usr/share/doc/morvalis-quiz/changelog.gz
    ./usr/share/man/man1/morvalis-quiz.1.gz
    ./usr/share/man/ru/man1/morvalis-quiz.1.gz
    ./usr/share/icons/hicolor/scalable/apps/morvalis-quiz.svg)
for size in "${icon_sizes[@]}"; do
    expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/morvalis-quiz.png)
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/deb"
for size in "${icon_sizes[@]}"; do
    png=$root/deb/usr/share/icons/hicolor/${size}x${size}/apps/morvalis-quiz.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "the ${size}x${size} icon is $(file -b "$png")"
done
scripts/check-desktop-icon.py "$root/deb/usr" >/dev/null ||
    fail "the desktop entry or the metainfo names an icon the package does not install"
zcat "$root/deb/usr/share/man/ru/man1/morvalis-quiz.1.gz" | grep -q '^\.SH ОПИСАНИЕ' ||
    fail "the Russian manual page has no ОПИСАНИЕ section"

# 3. Hardening, of the package's program and of the project's own build.
scripts/check-hardening.py "$root/deb/$program" >/dev/null ||
    fail "the packaged program lacks hardening (scripts/check-hardening.py $root/deb/$program)"
scripts/check-hardening.py "$build/app/morvalis-quiz" >/dev/null ||
    fail "$build/app/morvalis-quiz lacks hardening (scripts/check-hardening.py $build/app/morvalis-quiz)"
echo "hardening: PIE, full RELRO, BIND_NOW, stack protector, fortified calls, CET"

# 4. Desktop entry and AppStream metainfo.
desktop-file-validate "$root/deb/usr/share/applications/morvalis-quiz.desktop" ||
    fail "the desktop entry is not valid"
appstream_out=$(scripts/validate-metainfo.sh validate \
    "$root/deb/usr/share/metainfo/ru.morvalis.Quiz.metainfo.xml" 2>&1) ||
    fail "the metainfo is not valid (scripts/validate-metainfo.sh):
$appstream_out"
echo "desktop entry and metainfo valid"
sed -n 's/^\([A-Z]\): /  \1: /p' <<<"$appstream_out"

# 5. Install, run, reinstall, remove, purge.
scripts/check-install-cycle.sh "$deb" "$(realpath "$build/tests/catalogue_dump")"

# 6. cmake --install into a staging directory, for /usr/local.
DESTDIR=$root/local cmake --install "$build" --prefix /usr/local >/dev/null
for path in "${expected[@]}"; do
    [[ $path == ./usr/share/doc/* ]] && continue   # the package's own, not the project's
    installed=$root/local/usr/local/${path#./usr/}
    installed=${installed%.gz}
    [[ -e $installed ]] || fail "cmake --install --prefix /usr/local left out ${installed#$root/local}"
done
[[ -z $(find "$root/local" -path "$root/local/usr/local" -prune -o -type f -print) ]] ||
    fail "cmake --install --prefix /usr/local wrote outside /usr/local"
echo "cmake --install with DESTDIR and /usr/local: complete"
echo "package check passed"
