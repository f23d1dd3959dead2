#!/usr/bin/env bash
# The Windows Installer package, as a school's administrator and Group Policy use it:
#
#   tests/windows/msi_test.sh BUILD_DIR    (holds what scripts/package-windows.sh made)
#
# First the package's tables, read as data with msiinfo: per machine, 64-bit, Russian,
# the Start-menu shortcut, the entry without modify or repair, the major upgrade and
# the refusal of a downgrade in Russian. Then, under Wine on a new 64-bit prefix:
#   - msiexec /i … /qn installs the zip's files into C:\Program Files\Morvalis, the
#     entry "Морвалис" in the 64-bit registry, the shortcut, and the program started
#     from it shows its menu;
#   - a newer version, built here by the same recipe from the same staged files,
#     replaces it and leaves one entry; the older one over it is refused;
#   - msiexec /x … /qn leaves no file, shortcut or key of ours (Windows Installer's
#     own empty folders may stay).
# Wine's Windows Installer differs from Windows's in ways the checks name where they
# meet them: its ProgramMenuFolder is the user's even with ALLUSERS=1, exit codes
# arrive modulo 256, and `reg query` shows Cyrillic as "?" (so entries are read with
# `reg export`). Advertising (msiexec /j, which assignment to users relies on) is
# not implemented in Wine and not tried.
#
# Xvfb and the prefix's Wine server are ended by their ids on any exit. The whole run
# is bounded by MSI_TEST_LIMIT seconds (default 240). Prints one line: passed, or why
# not (then the logs are kept in BUILD_DIR/msi-test-logs/).
set -euo pipefail

limit=${MSI_TEST_LIMIT:-240}
if [[ -z "${MSI_TEST_BOUNDED:-}" ]]; then
    MSI_TEST_BOUNDED=1 exec timeout --kill-after=20 "$limit" "$0" "$@"
fi

fail() {
    echo "msi_test: FAIL: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || fail "usage: msi_test.sh BUILD_DIR"
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1" 2>/dev/null) || fail "no build folder $1"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null) ||
    true
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no CMAKE_PROJECT_VERSION in $build/CMakeCache.txt"
msi=$build/morvalis-quiz-$version-win64.msi
zip_file=$build/morvalis-quiz-$version-win64.zip
stage=$build/windows-package/morvalis-quiz-$version-win64
icon=$build/app/morvalis-quiz.ico
for file in "$msi" "$zip_file" "$stage/morvalis-quiz.exe" "$icon"; do
    [[ -e "$file" ]] || fail "no $file (scripts/package-windows.sh $1 makes it)"
done
for tool in Xvfb wine wineboot wineserver winepath xdotool unzip iconv strings msiinfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done

started=$(date +%s)
scratch=$(mktemp -d)
# shellcheck source=tests/windows/wine_prefix.sh
source "$(dirname "$0")/wine_prefix.sh"

trap 'wine_test_end msi_test' EXIT
trap 'fail "not done within the limit of $limit s"' TERM INT

upgrade_code='{011520F5-7AB2-4F42-894B-2BF7FB5B1A99}'

# One table of a package, as msiinfo exports it: the rows only, tab-separated. It
# writes the streams of a table (the icons) into a folder of the table's name, so
# it runs in the scratch folder.
table() {
    (cd "$scratch" && msiinfo export "$1" "$2") | tr -d '\r' | tail -n +4
}
property() {
    table "$1" Property | sed -n "s/^$2\t//p"
}

# --- the same package again, and a newer version, by the same recipe ----------------------
# The package's times are those of the commit it was built from; built again from the
# same files at that time, it is the same bytes.
built_at=$(TZ=UTC date -d "$(TZ=UTC msiinfo suminfo "$msi" | sed -n 's/^Created: //p')" +%s 2>/dev/null) ||
    fail "the package has no creation time in its summary"
package_msi() {
    TZ=UTC SOURCE_DATE_EPOCH=$built_at "$here/scripts/package-msi.sh" "$stage" "$icon" "$1" "$2" \
        >"$scratch/package-msi.log" 2>&1 ||
        fail "scripts/package-msi.sh could not build $1: $(tail -n 1 "$scratch/package-msi.log")"
}
package_msi "$version" "$scratch/again.msi"
cmp -s "$msi" "$scratch/again.msi" ||
    fail "$(basename "$msi") built again from the same files at the same time differs: $(cmp "$msi" "$scratch/again.msi")"
newer=${version%.*}.$((${version##*.} + 1))
newer_msi=$scratch/morvalis-quiz-$newer-win64.msi
package_msi "$newer" "$newer_msi"

# --- the tables ---------------------------------------------------------------------------
[[ $(msiinfo suminfo "$msi" | sed -n 's/^Template: //p') == 'x64;1049' ]] ||
    fail "the package's template is not x64;1049 (64-bit, Russian)"
expected_properties="ALLUSERS 1
ARPNOMODIFY 1
ARPNOREPAIR 1
Manufacturer Morvalis maintainers
ProductLanguage 1049
ProductName Морвалис
ProductVersion $version
UpgradeCode $upgrade_code"
properties=$(table "$msi" Property | tr '\t' ' ' | LC_ALL=C sort |
    grep -E '^(ALLUSERS|ARPNOMODIFY|ARPNOREPAIR|Manufacturer|ProductLanguage|ProductName|ProductVersion|UpgradeCode) ')
[[ "$properties" == "$expected_properties" ]] ||
    fail "the package's properties differ: $(diff <(echo "$expected_properties") <(echo "$properties") |
        grep '^[<>]' | head -n 4 | tr '\n' ' ')"
icon_name=$(property "$msi" ARPPRODUCTICON)
[[ -n "$icon_name" ]] && table "$msi" Icon | grep -q "^$icon_name	" ||
    fail "ARPPRODUCTICON names no icon of the package"

# The shortcut: in the Start menu's Programs, named "Морвалис" (beside its short
# name), to the program itself (not advertised), with the icon, in the program's folder.
shortcut_row=$(table "$msi" Shortcut | awk -F '\t' '{ print $2, $3, $5, $9, $12 }')
[[ "$shortcut_row" == "ProgramMenuFolder MORVAL~1|Морвалис [#morvalis_quiz.exe] $icon_name INSTALLDIR" ]] ||
    fail "the shortcut's row is \"$shortcut_row\""
install_dir_row=$(table "$msi" Directory | awk -F '\t' '$1 == "INSTALLDIR" { print $2, $3 }')
[[ "$install_dir_row" == "ProgramFiles64Folder Morvalis" ]] ||
    fail "INSTALLDIR is \"$install_dir_row\", not Morvalis in the 64-bit Program Files"
not_64bit=$(table "$msi" Component | awk -F '\t' 'int($4 / 256) % 2 == 0 { print $1 }')
[[ -z "$not_64bit" ]] || fail "components not marked 64-bit: $(head -n 3 <<<"$not_64bit" | tr '\n' ' ')"

# The major upgrade: every older version of our UpgradeCode is found to be removed,
# a newer one only detected; the one that is found stops the install with a Russian
# message.
expected_upgrade="$upgrade_code  $version  1  WIX_UPGRADE_DETECTED
$upgrade_code $version   2  WIX_DOWNGRADE_DETECTED"
upgrade=$(table "$msi" Upgrade | tr '\t' ' ' | LC_ALL=C sort)
[[ "$upgrade" == "$expected_upgrade" ]] || fail "the Upgrade rows differ: $(tr '\n' '|' <<<"$upgrade")"
refusal=$(table "$msi" LaunchCondition | sed -n 's/^NOT WIX_DOWNGRADE_DETECTED\t//p')
[[ "$refusal" == *Морвалис* && "$refusal" != *[A-Za-z]* ]] ||
    fail "the refusal of a downgrade is not in Russian: \"$refusal\""
sequence() {
    table "$msi" InstallExecuteSequence | awk -F '\t' -v action="$1" '$1 == action { print $3 }'
}
(($(sequence FindRelatedProducts) < $(sequence LaunchConditions))) ||
    fail "LaunchConditions runs before FindRelatedProducts has found a newer version"
(($(sequence RemoveExistingProducts) > 0)) || fail "no RemoveExistingProducts: an upgrade would not remove the older one"
# "Apps and features" gets the folder only if it is set before the product is registered.
location=$(sequence SetInstallLocation)
[[ $(table "$msi" CustomAction | awk -F '\t' '$1 == "SetInstallLocation" { print $3, $4 }') == \
    'ARPINSTALLLOCATION [INSTALLDIR]' ]] && ((location > $(sequence CostFinalize) &&
    location < $(sequence RegisterProduct))) ||
    fail "ARPINSTALLLOCATION is not set between CostFinalize and RegisterProduct"

# The newer one: the same UpgradeCode, its own ProductCode and package code.
product_code=$(property "$msi" ProductCode)
newer_code=$(property "$newer_msi" ProductCode)
[[ $(property "$newer_msi" UpgradeCode) == "$upgrade_code" && $(property "$newer_msi" ProductVersion) == "$newer" ]] ||
    fail "the $newer package is not of the same UpgradeCode and its version"
[[ "$newer_code" != "$product_code" ]] || fail "$version and $newer have the same ProductCode"
# A GUID as Windows Installer writes it into key names: each of the first three groups
# reversed, then each byte of the rest with its two digits swapped.
packed() {
    local hex=${1//[\{\}-]/} out='' i
    for i in 7 6 5 4 3 2 1 0 11 10 9 8 15 14 13 12; do
        out+=${hex:i:1}
    done
    for ((i = 16; i < 32; i += 2)); do
        out+=${hex:i+1:1}${hex:i:1}
    done
    echo "$out"
}
package_code() {
    msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'
}
[[ $(package_code "$msi") != $(package_code "$newer_msi") ]] || fail "$version and $newer have the same package code"

# --- a private display and a new prefix -------------------------------------------------
wine_prefix_start
install_dir=$drive_c/Program\ Files/Morvalis
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
snapshot "$scratch/before"

# Windows Installer exits 1603 when an install fails; Wine hands exit codes on
# modulo 256.
install_failed=$((1603 % 256))
msiexec() {
    local what=$1 package=$2
    shift 2
    bounded 120 wine msiexec "$what" "$(winepath -w "$package")" /qn \
        /l\*v "$(winepath -w "$scratch/msiexec-$(basename "$package" .msi)$what.log")" "$@" \
        >>"$scratch/msiexec.log" 2>&1
}

# The entries of "Apps and features" in the 64-bit view that are ours, as NAME VERSION
# CODE; the values of one entry as NAME VALUE lines.
entry_values() {
    bounded 30 wine reg export "$uninstall_keys\\$1" "$scratch/entry.reg" /reg:64 /y \
        >>"$scratch/reg.log" 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$scratch/entry.reg" | tr -d '\r' | sed -n 's/^"\(.*\)"=/\1 /p'
}
our_entries() {
    bounded 30 wine reg export "$uninstall_keys" "$scratch/entries.reg" /reg:64 /y \
        >>"$scratch/reg.log" 2>&1 || fail "no $uninstall_keys in the 64-bit registry"
    iconv -f UTF-16 -t UTF-8 "$scratch/entries.reg" | tr -d '\r' | awk '
        /^\[/ { key = $0; sub(/.*\\/, "", key); sub(/\]$/, "", key) }
        /^"DisplayName"="Морвалис"$/ { ours[key] = 1 }
        /^"DisplayVersion"=/ { version[key] = $0; sub(/^[^=]*="/, "", version[key]); sub(/"$/, "", version[key]) }
        END { for (key in ours) print "Морвалис", version[key], key }'
}

# The shortcut: Windows puts it into the Start menu of all users (ALLUSERS=1); Wine's
# ProgramMenuFolder is always the installing user's. Either way there is one.
shortcuts() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" "$drive_c/users" \
        -name 'Морвалис.lnk' -path '*Start Menu/Programs/*' 2>/dev/null
}

# --- install ------------------------------------------------------------------------------
msiexec /i "$msi" || fail "msiexec /i $(basename "$msi") /qn exited with $?"
installed_files_are_the_zips "$zip_file" "$install_dir"

[[ $(our_entries) == "Морвалис $version $product_code" ]] ||
    fail "not one entry \"Морвалис\" $version $product_code in the 64-bit registry: $(our_entries | tr '\n' ' ')"
entry=$(entry_values "$product_code" | LC_ALL=C sort |
    grep -E '^(DisplayName|DisplayVersion|Publisher|InstallLocation|NoModify|NoRepair|WindowsInstaller) ')
expected_entry=$(LC_ALL=C sort <<EOF
DisplayName "Морвалис"
DisplayVersion "$version"
InstallLocation "C:\\\\Program Files\\\\Morvalis\\\\"
NoModify dword:00000001
NoRepair dword:00000001
Publisher "Morvalis maintainers"
WindowsInstaller dword:00000001
EOF
)
[[ "$entry" == "$expected_entry" ]] ||
    fail "the entry differs: $(diff <(echo "$expected_entry") <(echo "$entry") | grep '^[<>]' |
        head -n 4 | tr '\n' ' ')"
bounded 60 wineserver -w || fail "Wine did not settle after the install"
if grep -qiF "Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\$product_code" "$prefix/system.reg"; then
    fail "the entry is in the 32-bit registry view"
fi
# The icon "Apps and features" shows: Windows Installer keeps the package's copy.
product_icon=$(grep -a -A 12 -iF "Installer\\\\Products\\\\$(packed "$product_code")]" "$prefix/system.reg" |
    sed -n 's/^"ProductIcon"="\(.*\)"$/\1/p' | head -n 1)
[[ -n "$product_icon" ]] || fail "no ProductIcon registered for the entry"
cmp -s "$(winepath -u "${product_icon//\\\\/\\}" 2>/dev/null)" "$icon" ||
    fail "the registered ProductIcon $product_icon is not the program's icon"

[[ $(shortcuts | wc -l) -eq 1 ]] || fail "not one Морвалис.lnk in a Start menu: $(shortcuts | tr '\n' ' ')"
# Its target as Windows Installer's shell link writes it, in the ANSI part.
{ strings -el "$(shortcuts)"; strings "$(shortcuts)"; } | grep -qxF 'C:\Program Files\Morvalis\morvalis-quiz.exe' ||
    fail "Морвалис.lnk does not point to C:\\Program Files\\Morvalis\\morvalis-quiz.exe"
program_from_shortcut_shows_its_menu "$(shortcuts)" 'Morvalis\morvalis-quiz.exe'

# --- the newer version replaces it; the older one is then refused --------------------------
msiexec /i "$newer_msi" || fail "msiexec /i of $newer over $version exited with $?"
[[ $(our_entries) == "Морвалис $newer $newer_code" ]] ||
    fail "after the upgrade, not one entry \"Морвалис\" $newer: $(our_entries | tr '\n' ' ')"
installed_files_are_the_zips "$zip_file" "$install_dir"
[[ $(shortcuts | wc -l) -eq 1 ]] || fail "after the upgrade, not one Морвалис.lnk: $(shortcuts | tr '\n' ' ')"

status=0
msiexec /i "$msi" || status=$?
((status == install_failed)) ||
    fail "msiexec /i of $version over $newer exited with $status, not $install_failed (1603, install failed)"
[[ $(our_entries) == "Морвалис $newer $newer_code" ]] ||
    fail "the refused downgrade changed the entries: $(our_entries | tr '\n' ' ')"
installed_files_are_the_zips "$zip_file" "$install_dir"

# --- uninstall ------------------------------------------------------------------------------
msiexec /x "$newer_msi" || fail "msiexec /x $(basename "$newer_msi") /qn exited with $?"
snapshot "$scratch/after"
# Windows Installer's own folders, which it creates when first used and keeps.
own_folders='^d drive_c/windows/Installer$'
left_files=$(comm -13 "$scratch/before.files" "$scratch/after.files" | grep -Ev "$own_folders" || true)
[[ -z "$left_files" ]] || fail "left after uninstalling: $(head -n 5 <<<"$left_files" | tr '\n' ' ')"
# And its own keys, which it keeps as it does on Windows: the lists of products,
# features, components and upgrade codes (empty now; a name of 32 hexadecimal digits,
# a packed GUID, would be one of ours) and the user data of SYSTEM, S-1-5-18.
own_keys='^\[Software\\\\(Classes\\\\Installer|Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer)(\\\\([A-Za-z]+|S-1-5-18))*\]$'
left_keys=$(comm -13 "$scratch/before.keys" "$scratch/after.keys" | grep -Ev "$own_keys" || true)
[[ -z "$left_keys" ]] || fail "registry keys left after uninstalling: $(head -n 5 <<<"$left_keys" | tr '\n' ' ')"
if grep -qiE "morvalis|$(packed "$newer_code")|${newer_code//[{\}]/}" "$prefix/system.reg" "$prefix/user.reg"; then
    fail "the registry still names the product: $(grep -hiE "morvalis|${newer_code//[{\}]/}" "$prefix"/*.reg |
        head -n 2 | tr '\n' ' ')"
fi

# The line that says so comes once every server has ended.
