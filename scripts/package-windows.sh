#!/usr/bin/env bash
# Packs the Windows program that `make windows` built for handing out:
#
#   scripts/package-windows.sh BUILD_DIR       (the folder that holds morvalis-quiz.exe)
#
# Writes into BUILD_DIR
#   morvalis-quiz-VERSION-win64.zip   the program to unpack and run, with its licences
#                                     and a Russian readme, in one folder of that name
#   morvalis-quiz-VERSION-setup.exe   the installer for all users (packaging/windows/)
#   morvalis-quiz-VERSION-win64.msi   the Windows Installer package of the same files,
#                                     for Group Policy (scripts/package-msi.sh)
# All are reproducible: every time inside them is SOURCE_DATE_EPOCH (default: the
# time of the last commit), and the same inputs give the same bytes.
#
# With SIGN_CERT and SIGN_KEY (a school's code-signing certificate and its key; see
# scripts/sign-windows.sh) the program inside all three, the installer, the uninstaller
# it writes and the Windows Installer package are signed; without them nothing is signed.
#
# The licences are those of everything linked into the program: ours, Qt's and the
# third-party code the static Qt carries (packaging/windows/third-party/QT_VERSION/ of
# the Qt the program was linked with, its list checked here against that Qt's bundled
# libraries), and the mingw-w64 runtime
# (Debian's copyright files of the cross compiler's packages).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
windows=$here/packaging/windows

fail() {
    echo "package-windows: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || fail "usage: package-windows.sh BUILD_DIR"
build=$(realpath "$1" 2>/dev/null) || fail "no build folder $1"
exe=$build/morvalis-quiz.exe
cache=$build/CMakeCache.txt
icon=$build/app/morvalis-quiz.ico
[[ -f "$exe" ]] || fail "no $exe (make windows builds it)"
[[ $(file -b "$exe") == PE32+*Windows* ]] || fail "$exe is not a 64-bit Windows program"
[[ -f "$cache" ]] || fail "no $cache: BUILD_DIR must be the CMake build folder of the exe"
[[ -f "$icon" ]] || fail "no $icon, the program's icon (make windows puts it there)"
for tool in zip makensis file; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done
# A school's certificate and key that cannot sign stop the build before anything is written.
"$here/scripts/sign-windows.sh" --check
# makensis signs the uninstaller from the folder of the .nsi: the files by full paths.
for variable in SIGN_CERT SIGN_KEY SIGN_PASS_FILE; do
    if [[ -n "${!variable:-}" ]]; then
        export "$variable=$(realpath "${!variable}")"
    fi
done

cache_value() {
    sed -n "s|^$1:[A-Z]*=||p" "$cache" | head -n 1
}
version=$(cache_value CMAKE_PROJECT_VERSION)
[[ -n "$version" ]] || fail "no CMAKE_PROJECT_VERSION in $cache"

# --- the licences match the Qt the program was linked with ----------------------------
qt_dir=$(cache_value Qt6_DIR)
qt_prefix=$(realpath -m "$qt_dir/../../..")
qt_config_version=$qt_prefix/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake
[[ -f "$qt_config_version" ]] || fail "no Qt at $qt_prefix (Qt6_DIR in $cache)"
qt_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$qt_config_version" | head -n 1)
[[ -n "$qt_version" ]] || fail "no PACKAGE_VERSION in $qt_config_version"
components=packaging/windows/qt-third-party-$qt_version.txt
notices=$windows/third-party/$qt_version
[[ -f "$here/$components" && -d "$notices/qt-third-party" ]] ||
    fail "the program links Qt $qt_version, for which there are no notices: list its components in $components and run packaging/windows/collect_qt_licences.py on its source"
listed_libraries=$(sed -e 's/#.*//' "$here/$components" | awk 'NF { print $2 }' | sort -u)
for bundled in "$qt_prefix"/lib/libQt6Bundled*.a; do
    [[ -e "$bundled" ]] || continue
    grep -qxF "$(basename "$bundled")" <<<"$listed_libraries" ||
        fail "Qt bundles $(basename "$bundled"), which no line of $components names; add its notice"
done
# and no notice for a bundled library this Qt was built without
for listed in $(grep -x 'libQt6Bundled.*\.a' <<<"$listed_libraries" || true); do
    [[ -e "$qt_prefix/lib/$listed" ]] ||
        fail "$components names $listed, which this Qt does not bundle; take its lines out"
done
gcc_copyright=/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
mingw_copyright=/usr/share/doc/mingw-w64-x86-64-dev/copyright
for copyright in "$gcc_copyright" "$mingw_copyright"; do
    [[ -f "$copyright" ]] || fail "no $copyright (the cross compiler's packages ship it)"
done
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$gcc_copyright" ||
    fail "$gcc_copyright lacks the GCC Runtime Library Exception"

# --- one time for everything inside ---------------------------------------------------
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) ||
        fail "not in a git clone: set SOURCE_DATE_EPOCH"
fi
[[ "$SOURCE_DATE_EPOCH" =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is not a number of seconds"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8

# --- the folder as it is unpacked or installed ----------------------------------------
name=morvalis-quiz-$version-win64
work=$build/windows-package
stage=$work/$name
rm -rf "$work"
mkdir -p "$stage/licences/qt-third-party"

substitute() {
    sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/$qt_version/g" "$1"
}
# Notepad's own format: UTF-8 with a byte order mark, lines ended by CR LF.
windows_text() {
    printf '\xef\xbb\xbf'
    substitute "$1" | sed -e 's/$/\r/'
}

cp "$exe" "$stage/"
# The copy, not the build's own program, which must stay unsigned for the next package.
"$here/scripts/sign-windows.sh" "$stage/morvalis-quiz.exe"
windows_text "$windows/README-ru.txt" >"$stage/README-ru.txt"
windows_text "$windows/licences-overview.txt" >"$stage/licences/README.txt"
cp "$here/LICENSE" "$stage/licences/morvalis-quiz-GPL-3.0-or-later.txt"
cp "$notices"/Qt-*.txt "$stage/licences/"
cp "$notices"/qt-third-party/*.txt "$stage/licences/qt-third-party/"
cp "$gcc_copyright" "$stage/licences/gcc-runtime-copyright.txt"
cp "$mingw_copyright" "$stage/licences/mingw-w64-runtime-copyright.txt"

find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/morvalis-quiz.exe"
find "$stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

# Every file, in one order whatever the file system's.
(cd "$stage" && find . -type f -printf '%P\n' | sort) >"$work/files.txt"

# --- the zip ----------------------------------------------------------------------------
zip_file=$build/$name.zip
rm -f "$zip_file"
# -X: no owner ids or extra time fields; -D: no folder entries, whose order and times
# would be one more thing to fix.
(cd "$work" && sed -e "s|^|$name/|" files.txt | zip -X -D -q -9 "$zip_file" -@) ||
    fail "zip failed"

# --- the installer ------------------------------------------------------------------------
install_list=$work/files-install.nsh
remove_list=$work/files-remove.nsh
nsis_path() {
    local path=${1//\//\\}
    printf '%s' "${path:+\\$path}"
}
{
    previous=/
    while IFS= read -r file; do
        folder=$(dirname "$file")
        [[ "$folder" == . ]] && folder=
        if [[ "$folder" != "$previous" ]]; then
            echo "SetOutPath \"\$INSTDIR$(nsis_path "$folder")\""
            previous=$folder
        fi
        echo "File \"$stage/$file\""
    done <"$work/files.txt"
} >"$install_list"
{
    while IFS= read -r file; do
        echo "Delete \"\$INSTDIR$(nsis_path "$file")\""
    done <"$work/files.txt"
    # The deepest folders first, each only once it is empty.
    (cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | sort -r) |
        while IFS= read -r folder; do
            echo "RMDir \"\$INSTDIR$(nsis_path "$folder")\""
        done
} >"$remove_list"

estimated_size=$(cd "$stage" && xargs -d '\n' stat -c %s <"$work/files.txt" |
    awk '{ bytes += $1 } END { printf "%d", (bytes + 1023) / 1024 }')
setup=$build/morvalis-quiz-$version-setup.exe
rm -f "$setup"
signing=()
[[ -n "${SIGN_CERT:-}" ]] && signing=(-DSIGN="$here/scripts/sign-windows.sh")
makensis -V2 -INPUTCHARSET UTF8 "${signing[@]}" \
    -DVERSION="$version" -DSTAGE="$stage" -DICON="$icon" \
    -DFILES_INSTALL="$install_list" -DFILES_REMOVE="$remove_list" \
    -DESTIMATED_SIZE="$estimated_size" -DOUTFILE="$setup" \
    "$windows/installer.nsi" >"$work/makensis.log" 2>&1 ||
    { tail -n 20 "$work/makensis.log" >&2; fail "makensis failed (log: $work/makensis.log)"; }
"$here/scripts/sign-windows.sh" "$setup"

# --- the Windows Installer package ---------------------------------------------------------
msi=$build/$name.msi
rm -f "$msi"
"$here/scripts/package-msi.sh" "$stage" "$icon" "$version" "$msi" >/dev/null ||
    fail "could not build the Windows Installer package"
"$here/scripts/sign-windows.sh" "$msi"

echo "$zip_file"
echo "$setup"
echo "$msi"
