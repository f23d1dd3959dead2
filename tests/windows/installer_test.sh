#!/usr/bin/env bash
# The Windows installer under Wine, as a school's administrator uses it:
#
#   tests/windows/installer_test.sh BUILD_DIR    (holds what scripts/package-windows.sh made)
#
# On a new 64-bit Wine prefix of its own it installs silently (setup.exe /S) and
# checks what Windows users and tools see: the installed files (the same as the zip's,
# plus the uninstaller), the licence files both must hold, the Start-menu shortcut for all users and where it points,
# and the entry in "Apps and features" in the 64-bit registry. It starts the program
# from that shortcut, waits for the menu window "Морвалис" and closes it with
# Alt+F4. Then it uninstalls silently with the command the entry gives
# (QuietUninstallString) and compares the prefix with the one before the install:
# no file, folder, shortcut or registry key of ours may be left.
#
# Xvfb and the prefix's Wine server are started here and ended by their ids on any
# exit; the prefix is a throwaway folder. The whole run is bounded by
# INSTALLER_TEST_LIMIT seconds (default 180). Prints one line: passed, or why not
# (then the logs are kept in BUILD_DIR/installer-test-logs/).
set -euo pipefail

limit=${INSTALLER_TEST_LIMIT:-180}
if [[ -z "${INSTALLER_TEST_BOUNDED:-}" ]]; then
    INSTALLER_TEST_BOUNDED=1 exec timeout --kill-after=20 "$limit" "$0" "$@"
fi

fail() {
    echo "installer_test: FAIL: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || fail "usage: installer_test.sh BUILD_DIR"
build=$(realpath "$1" 2>/dev/null) || fail "no build folder $1"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null) ||
    true
[[ -n "$version" ]] || fail "no CMAKE_PROJECT_VERSION in $build/CMakeCache.txt"
setup=$build/morvalis-quiz-$version-setup.exe
zip_file=$build/morvalis-quiz-$version-win64.zip
for file in "$setup" "$zip_file"; do
    [[ -f "$file" ]] || fail "no $file (scripts/package-windows.sh $1 makes it)"
done
for tool in Xvfb wine wineboot wineserver xdotool unzip iconv strings; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done

started=$(date +%s)
scratch=$(mktemp -d)
# shellcheck source=tests/windows/wine_prefix.sh
source "$(dirname "$0")/wine_prefix.sh"

trap 'wine_test_end installer_test' EXIT
trap 'fail "not done within the limit of $limit s"' TERM INT

# --- a private display and a new prefix --------------------------------------------------
wine_prefix_start

install_dir=$drive_c/Program\ Files/Morvalis
start_menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
shortcut=$start_menu/Морвалис.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\morvalis-quiz'
snapshot "$scratch/before"

# --- install ---------------------------------------------------------------------------------
bounded 120 wine "$setup" /S >"$scratch/setup.log" 2>&1 || fail "setup.exe /S exited with $?"
[[ -d "$install_dir" ]] || fail "nothing in C:\\Program Files\\Morvalis after setup.exe /S"

installed_files_are_the_zips "$zip_file" "$install_dir" uninst.exe

# Packed with a school's certificate (tests/windows/signing_test.sh names it), the
# uninstaller the installer wrote is signed by it too.
if [[ -n "${INSTALLER_TEST_SIGNED_BY:-}" ]]; then
    osslsigncode verify -CAfile "$INSTALLER_TEST_SIGNED_BY" -in "$install_dir/uninst.exe" \
        >"$scratch/verify.log" 2>&1 ||
        fail "the installed uninst.exe is not signed: $(tail -n 1 "$scratch/verify.log")"
fi

# --- the licences the zip and the installed program hold ----------------------------------
# Everything linked into the one .exe is handed out with its notice: ours, Qt's three
# licences and the notices of the code Qt carries, and the compiler's runtime linked in
# statically, GCC's (with its Runtime Library Exception) and mingw-w64's (whose
# licences ask for the copyright notice in every binary distribution). Each file is
# named, and known by a line of its text.
required_licences=(
    "licences/README.txt|mingw-w64"
    "licences/morvalis-quiz-GPL-3.0-or-later.txt|Version 3, 29 June 2007"
    "licences/Qt-LGPL-3.0-only.txt|GNU LESSER GENERAL PUBLIC LICENSE"
    "licences/Qt-GPL-2.0-only.txt|Version 2, June 1991"
    "licences/Qt-GPL-3.0-only.txt|Version 3, 29 June 2007"
    "licences/gcc-runtime-copyright.txt|GCC RUNTIME LIBRARY EXCEPTION"
    "licences/mingw-w64-runtime-copyright.txt|Upstream-Name: mingw-w64"
)
zip_tree=$(ls -d "$scratch"/zip/*/)
zip_tree=${zip_tree%/}
for tree in "$zip_tree" "$install_dir"; do
    for licence in "${required_licences[@]}"; do
        file=${licence%%|*}
        [[ -f "$tree/$file" ]] || fail "no $file in ${tree#"$scratch"/}"
        grep -qF "${licence#*|}" "$tree/$file" ||
            fail "$file in ${tree#"$scratch"/} is not what it is named: no \"${licence#*|}\""
    done
    compgen -G "$tree/licences/qt-third-party/*.txt" >/dev/null ||
        fail "no notices of Qt's third-party code in ${tree#"$scratch"/}/licences/qt-third-party/"
done

# The shortcut is in the Start menu of all users, not only of the one who installed.
[[ -f "$shortcut" ]] || fail "no Морвалис.lnk in the all-users Start menu ($start_menu)"
user_shortcuts=$(find "$drive_c/users" -name '*.lnk' -path '*Start Menu*' 2>/dev/null)
[[ -z "$user_shortcuts" ]] || fail "a shortcut in a user's own Start menu: $user_shortcuts"
strings -el "$shortcut" | grep -qF 'C:\Program Files\Morvalis\morvalis-quiz.exe' ||
    fail "Морвалис.lnk does not point to C:\\Program Files\\Morvalis\\morvalis-quiz.exe"

# The entry in "Apps and features", in the 64-bit view, value by value.
bounded 30 wine reg export "$uninstall_key" "$scratch/entry.reg" /reg:64 /y \
    >"$scratch/reg.log" 2>&1 || fail "no $uninstall_key in the 64-bit registry"
entry=$(iconv -f UTF-16 -t UTF-8 "$scratch/entry.reg" | tr -d '\r' | sed -n 's/^"\(.*\)"=/\1 /p')
# The size "Apps and features" shows, in KiB: that of the installed files, give or take.
estimated_kib=$((16#$(sed -n 's/^EstimatedSize dword://p' <<<"$entry")))
installed_kib=$(du -sk --apparent-size "$install_dir" | cut -f1)
((estimated_kib * 10 > installed_kib * 9 && estimated_kib * 10 < installed_kib * 11)) ||
    fail "EstimatedSize is $estimated_kib KiB, the installed files take $installed_kib KiB"
entry=$(grep -v '^EstimatedSize ' <<<"$entry")
expected_entry=$(LC_ALL=C sort <<EOF
DisplayIcon "C:\\\\Program Files\\\\Morvalis\\\\morvalis-quiz.exe,0"
DisplayName "Морвалис"
DisplayVersion "$version"
InstallLocation "C:\\\\Program Files\\\\Morvalis"
NoModify dword:00000001
NoRepair dword:00000001
Publisher "Morvalis maintainers"
QuietUninstallString "\\"C:\\\\Program Files\\\\Morvalis\\\\uninst.exe\\" /S"
UninstallString "\\"C:\\\\Program Files\\\\Morvalis\\\\uninst.exe\\""
EOF
)
[[ "$(LC_ALL=C sort <<<"$entry")" == "$expected_entry" ]] ||
    fail "the uninstall entry differs: $(diff <(echo "$expected_entry") \
<(LC_ALL=C sort <<<"$entry") | grep '^[<>]' | head -n 4 | tr '\n' ' ')"
if grep -qi 'Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\morvalis-quiz' \
    "$prefix/system.reg"; then
    fail "the uninstall entry is in the 32-bit registry view"
fi

# --- the program from its shortcut --------------------------------------------------------
program_from_shortcut_shows_its_menu "$shortcut" 'Morvalis\morvalis-quiz.exe'

# --- uninstall ------------------------------------------------------------------------------
# The command of the entry; the uninstaller runs on from a copy of itself in the temp
# folder, so the end is when the prefix has no process left.
bounded 60 wine 'C:\Program Files\Morvalis\uninst.exe' /S >"$scratch/uninst.log" 2>&1 ||
    fail "uninst.exe /S exited with $?"
bounded 60 wineserver -w || fail "the uninstaller did not end within 60 s"

snapshot "$scratch/after"
# An NSIS uninstaller runs from a copy of itself in the temp folder, so that it can
# delete its own file. NSIS 3.08 (Debian 12) leaves that copy in ~nsu.tmp, booked for
# deletion at the next restart; NSIS 3.09 changed where it goes ("isolated
# uninstaller directory for every instance", its changelog), and under Wine 10 with
# NSIS 3.11 (Debian 13) no copy of that form is found left. What an administrator
# needs holds on both: nothing but such a copy is left, and a copy left goes at the
# restart.
temp_copy='^[df] drive_c/users/[^/]*/(AppData/Local/)?Temp/~nsu[^/]*\.tmp(/[^/]*\.exe)?$'
added_files=$(comm -13 "$scratch/before.files" "$scratch/after.files")
if grep -Eq "$temp_copy" <<<"$added_files"; then
    grep -q '^"PendingFileRenameOperations"=.*~nsu' "$prefix/system.reg" ||
        fail "the uninstaller's temporary copy is left and not booked for deletion at restart"
fi
left_files=$(grep -Ev "$temp_copy" <<<"$added_files" || true)
[[ -z "$left_files" ]] || fail "left after uninstalling: $(head -n 5 <<<"$left_files" | tr '\n' ' ')"
left_keys=$(comm -13 "$scratch/before.keys" "$scratch/after.keys")
[[ -z "$left_keys" ]] || fail "registry keys left after uninstalling: $(head -n 5 <<<"$left_keys" | tr '\n' ' ')"
if grep -qi 'morvalis' "$prefix/system.reg" "$prefix/user.reg"; then
    fail "the registry still names morvalis: $(grep -hi morvalis "$prefix"/*.reg | head -n 2 | tr '\n' ' ')"
fi

# The line that says so comes once every server has ended.
