#!/usr/bin/env bash
# The Windows Installer package of the staged Windows program:
#
#   scripts/package-msi.sh STAGE ICON VERSION OUTPUT.msi
#
# STAGE is the folder package-windows.sh lays out for the zip (its files.txt beside
# it lists the files), ICON the program's .ico. Built with Debian's msitools from
# packaging/windows/morvalis-quiz.wxs: wixl makes the database, msibuild then sets
# what wixl cannot:
#   - the Russian texts: wixl writes every non-ASCII string empty and ignores
#     Codepage, so the database gets code page 1251 (_ForceCodepage) and the texts
#     are set afterwards by SQL;
#   - the summary information: template x64;1049, the package code, and the times,
#     which wixl takes from a random generator and the clock. All of it ASCII, as
#     libmsi writes summary strings as UTF-8 whatever the code page says.
# The ProductCode is derived from the version, the package code from everything
# packed, the times are SOURCE_DATE_EPOCH: one commit gives the same bytes.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
windows=$here/packaging/windows

fail() {
    echo "package-msi: $*" >&2
    exit 1
}

[[ $# -eq 4 ]] || fail "usage: package-msi.sh STAGE ICON VERSION OUTPUT.msi"
stage=$(realpath "$1" 2>/dev/null) || fail "no staged folder $1"
icon=$(realpath "$2" 2>/dev/null) || fail "no icon $2"
version=$3
output=$4
files_list=$(dirname "$stage")/files.txt
[[ -f "$stage/morvalis-quiz.exe" && -f "$files_list" ]] ||
    fail "$stage is not a staged Windows program with files.txt beside it (package-windows.sh lays it out)"
# Windows Installer compares versions as major.minor.build, each at most 255.255.65535.
[[ "$version" =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] &&
    ((BASH_REMATCH[1] <= 255 && BASH_REMATCH[2] <= 255 && BASH_REMATCH[3] <= 65535)) ||
    fail "version $version is not major.minor.build within 255.255.65535"
[[ "${SOURCE_DATE_EPOCH:-}" =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is not set to a number of seconds"
for tool in wixl msibuild msiinfo python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done
export TZ=UTC LC_ALL=C.UTF-8

# The Russian texts: the program's name as the NSIS installer and the Start menu have
# it, and the refusal of an older version over a newer one.
product_name=$(sed -n 's/^!define PROGRAM_NAME "\(.*\)"$/\1/p' "$windows/installer.nsi")
[[ -n "$product_name" ]] || fail "no PROGRAM_NAME in $windows/installer.nsi"
downgrade_message="Уже установлена более новая версия программы $product_name. Чтобы поставить эту версию, сначала удалите установленную."

# One UpgradeCode for good (in the .wxs); each version's ProductCode a name-based
# UUID of it in that namespace, so that the same version is always the same product.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$windows/morvalis-quiz.wxs")
[[ -n "$upgrade_code" ]] || fail "no UpgradeCode in $windows/morvalis-quiz.wxs"
name_uuid() {
    python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
        "$upgrade_code" "$1"
}
product_code=$(name_uuid "ProductCode $version")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wixl finds Source paths relative to the .wxs: the .wxs, the icon and the staged
# folder side by side.
cp "$windows/morvalis-quiz.wxs" "$work/"
cp "$icon" "$work/morvalis-quiz.ico"
ln -s "$stage" "$work/stage"
python3 "$windows/msi_files.py" stage "$files_list" "$work/files.wxs" --except morvalis-quiz.exe ||
    fail "could not list the staged files"

# The package code names this very package: a digest of what goes into it.
package_code=$(name_uuid "Package $(
    cd "$work"
    {
        echo "$version $SOURCE_DATE_EPOCH $product_name $downgrade_message"
        cat morvalis-quiz.wxs files.wxs morvalis-quiz.ico
        (cd stage && xargs -d '\n' sha256sum <"$files_list")
    } | sha256sum | cut -d ' ' -f 1
)")

msi=$work/package.msi
(cd "$work" && wixl -a x64 -D Version="$version" -D ProductCode="$product_code" \
    -D Stage=stage -D Icon=morvalis-quiz.ico \
    -o "$msi" morvalis-quiz.wxs files.wxs) >"$work/wixl.log" 2>&1 ||
    { cat "$work/wixl.log" >&2; fail "wixl failed"; }

# msibuild's SQL: each text in single quotes, a quote inside doubled.
sql_text() {
    printf "'%s'" "${1//\'/\'\'}"
}
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
created=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y/%m/%d %H:%M:%S')
{
    printf 'PropertyId\tValue\r\ni2\tl255\r\n_SummaryInformation\tPropertyId\r\n'
    printf '1\t1251\r\n'
    printf '7\tx64;1049\r\n'
    printf '9\t{%s}\r\n' "$package_code"
    printf '12\t%s\r\n13\t%s\r\n' "$created" "$created"
} >"$work/_SummaryInformation.idt"
(
    cd "$work"
    msibuild "$msi" -i _ForceCodepage.idt
    msibuild "$msi" -q "UPDATE Property SET Value = $(sql_text "$product_name") WHERE Property = 'ProductName'"
    msibuild "$msi" -q "UPDATE Shortcut SET Name = $(sql_text "MORVAL~1|$product_name") WHERE Shortcut = 'StartMenuShortcut'"
    msibuild "$msi" -q "UPDATE LaunchCondition SET Description = $(sql_text "$downgrade_message") WHERE Condition = 'NOT WIX_DOWNGRADE_DETECTED'"
    msibuild "$msi" -i _SummaryInformation.idt
) >"$work/msibuild.log" 2>&1 || { cat "$work/msibuild.log" >&2; fail "msibuild failed"; }

# What the steps above must have left, read back as data.
[[ $(cd "$work" && msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductName\t//p') == "$product_name" ]] ||
    fail "the ProductName did not survive in the package"
mv "$msi" "$output"
echo "$output"
