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
prefix=$scratch/prefix
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all HOME=$scratch/home LC_ALL=C.UTF-8
# No Mono or Gecko to offer, and no Linux menu entries made from the shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
xvfb_pid=
program_pid=

# Every Wine process of this prefix: a program of Wine's whose environment names it.
prefix_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */wine* ]] || continue
        grep -qsz --fixed-strings --line-regexp "WINEPREFIX=$prefix" "$environ" && echo "$pid"
    done
    return 0
}
cleanup() {
    local status=$?
    trap - EXIT TERM INT
    set +e
    [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null
    # The Wine server of this prefix, which ends every process of the prefix.
    [[ -d "$prefix" ]] && timeout 20 wineserver -k 2>/dev/null
    [[ -d "$prefix" ]] && timeout 20 wineserver -w 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    local left
    left=$(prefix_processes)
    if [[ -n "$left" ]]; then
        echo "installer_test: FAIL: Wine processes left after the Wine server ended: $left" >&2
        # shellcheck disable=SC2086 # one id a word
        kill $left 2>/dev/null
        status=1
    fi
    rm -rf "$build/installer-test-logs"
    if [[ $status -ne 0 ]]; then
        # What Xvfb, Wine, the installer and the program said, for a look afterwards.
        mkdir -p "$build/installer-test-logs" &&
            cp "$scratch"/*.log "$build/installer-test-logs/" 2>/dev/null &&
            echo "installer_test: logs in $build/installer-test-logs" >&2
    fi
    rm -rf "$scratch"
    if [[ $status -eq 0 ]]; then
        echo "installer_test: passed ($(($(date +%s) - started)) s)"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'fail "not done within the limit of $limit s"' TERM INT

# A command in the background with a bound of its own, so that a signal to this
# script is handled at once rather than when the command ends.
bounded() {
    local seconds=$1
    shift
    timeout --kill-after=5 "$seconds" "$@" &
    wait $!
}

# --- a private display and a new prefix --------------------------------------------------
exec 8<> <(:)
Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&8 || fail "Xvfb did not start: $(tail -n 1 "$scratch/xvfb.log")"
exec 8<&-
export DISPLAY=":$display"

bounded 120 wineboot --init >"$scratch/wineboot.log" 2>&1 || fail "wineboot --init failed"
# Until the prefix is set up and every process of the first start has ended.
bounded 60 wineserver -w || fail "Wine did not settle after wineboot"

drive_c=$prefix/drive_c
install_dir=$drive_c/Program\ Files/Morvalis
start_menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
shortcut=$start_menu/Морвалис.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\morvalis-quiz'

# What the prefix holds: every path under it, and every registry key. Wine rewrites
# its registry files with fresh times on each key, which are left out.
snapshot() {
    (cd "$prefix" && find . -path ./dosdevices -prune -o -printf '%y %P\n' | LC_ALL=C sort) \
        >"$1.files"
    sed -n 's/^\(\[.*\]\)\( [0-9]*\)\?$/\1/p' "$prefix"/system.reg "$prefix"/user.reg |
        LC_ALL=C sort >"$1.keys"
}
snapshot "$scratch/before"

# --- install ---------------------------------------------------------------------------------
bounded 120 wine "$setup" /S >"$scratch/setup.log" 2>&1 || fail "setup.exe /S exited with $?"
[[ -d "$install_dir" ]] || fail "nothing in C:\\Program Files\\Morvalis after setup.exe /S"

# The installed files are the zip's, byte for byte, and the uninstaller.
unzip -q "$zip_file" -d "$scratch/zip"
zip_tree=$(ls -d "$scratch"/zip/*/)
expected=$( (cd "$zip_tree" && find . -type f -printf '%P\n'; echo uninst.exe) | LC_ALL=C sort)
installed=$(cd "$install_dir" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[[ "$installed" == "$expected" ]] ||
    fail "the installed files are not the zip's and uninst.exe: $(diff <(echo "$expected") \
<(echo "$installed") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
while IFS= read -r file; do
    cmp -s "$zip_tree/$file" "$install_dir/$file" || fail "installed $file differs from the zip's"
done < <(cd "$zip_tree" && find . -type f -printf '%P\n')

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
# As from the Start menu: Windows opens the shortcut, whose start returns at once.
bounded 30 wine start /unix "$shortcut" >"$scratch/start.log" 2>&1 ||
    fail "Windows could not open Морвалис.lnk (start exited with $?)"
window=
for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Морвалис$' 2>/dev/null | head -n 1) && break
    sleep 0.5
done
[[ -n "$window" ]] || fail "no window \"Морвалис\" within 60 s of opening the shortcut"
for pid in $(prefix_processes); do
    if tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qiF 'Morvalis\morvalis-quiz.exe'; then
        program_pid=$pid
    fi
done
[[ -n "$program_pid" ]] || fail "the window \"Морвалис\" is not of the installed program"
xdotool windowfocus --sync "$window" && xdotool key alt+F4
for _ in $(seq 30); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.5
done
! kill -0 "$program_pid" 2>/dev/null || fail "the program did not end within 15 s of Alt+F4"
program_pid=

# --- uninstall ------------------------------------------------------------------------------
# The command of the entry; the uninstaller runs on from a copy of itself in the temp
# folder, so the end is when the prefix has no process left.
bounded 60 wine 'C:\Program Files\Morvalis\uninst.exe' /S >"$scratch/uninst.log" 2>&1 ||
    fail "uninst.exe /S exited with $?"
bounded 60 wineserver -w || fail "the uninstaller did not end within 60 s"

snapshot "$scratch/after"
# That copy is left to Windows to delete at the next restart, as every NSIS
# uninstaller does: it must be there, and booked for deletion.
temp_copy='^[df] drive_c/users/[^/]*/Temp/~nsu[^/]*\.tmp(/[^/]*\.exe)?$'
added_files=$(comm -13 "$scratch/before.files" "$scratch/after.files")
grep -Eq "$temp_copy" <<<"$added_files" || fail "no temporary copy of the uninstaller in Temp"
grep -q '^"PendingFileRenameOperations"=.*~nsu' "$prefix/system.reg" ||
    fail "the uninstaller's temporary copy is not booked for deletion at restart"
left_files=$(grep -Ev "$temp_copy" <<<"$added_files" || true)
[[ -z "$left_files" ]] || fail "left after uninstalling: $(head -n 5 <<<"$left_files" | tr '\n' ' ')"
left_keys=$(comm -13 "$scratch/before.keys" "$scratch/after.keys")
[[ -z "$left_keys" ]] || fail "registry keys left after uninstalling: $(head -n 5 <<<"$left_keys" | tr '\n' ' ')"
if grep -qi 'morvalis' "$prefix/system.reg" "$prefix/user.reg"; then
    fail "the registry still names morvalis: $(grep -hi morvalis "$prefix"/*.reg | head -n 2 | tr '\n' ' ')"
fi

# The line that says so comes once every server has ended.
