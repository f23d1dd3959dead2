#!/usr/bin/env bash
# scripts/validate-metainfo.sh on the quiz's metainfo and on copies of it with one
# fault each: the missing homepage is still reported, as an info, and is the only
# check let through; a warning or an error of any other kind fails as AppStream has
# it, on this machine's appstreamcli (0.16 on Debian 12, 1.0 on 13).
#
#   validate_metainfo_test.sh SCRIPT METAINFO
set -euo pipefail
script=$1 metainfo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 cases=0

# check NAME STATUS MUST_SHOW SED_EXPRESSION: the script on a copy of the metainfo
# edited by SED_EXPRESSION must exit with STATUS and show a line matching MUST_SHOW.
check() {
    local name=$1 expected=$2 shows=$3 edit=$4 status=0 report
    cases=$((cases + 1))
    sed "$edit" "$metainfo" >"$work/ru.morvalis.Quiz.metainfo.xml"
    report=$("$script" validate "$work/ru.morvalis.Quiz.metainfo.xml" 2>&1) || status=$?
    if [[ $status -ne $expected ]] || ! grep -qE "$shows" <<<"$report"; then
        printf 'FAILED %s: status %s (expected %s), no line /%s/ in:\n%s\n' \
            "$name" "$status" "$expected" "$shows" "$report"
        failures=$((failures + 1))
        return
    fi
    # However the validator rates it, a missing homepage is never a warning here.
    if grep -q '^[EW]: .*url-homepage-missing' <<<"$report"; then
        printf 'FAILED %s: the missing homepage is not an info:\n%s\n' "$name" "$report"
        failures=$((failures + 1))
    fi
}

check "as installed" 0 'Validation was successful' ''
check "a category no desktop knows" 3 '^W: .*category-invalid' \
    's|<category>Education</category>|<category>NoSuchCategory</category>|'
check "no summary" 3 '^E: .*component-summary-missing' '/<summary>Tests/d'
check "not a metainfo file" 3 '^E: ' 's|<component type="desktop-application">|<component type="desktop-application">\n<a|'

# A validator that reports the homepage reports it as an info.
if "$script" validate "$metainfo" | grep -q 'url-homepage-missing'; then
    cases=$((cases + 1))
    "$script" validate "$metainfo" | grep -q '^I: .*url-homepage-missing' || {
        echo "FAILED the missing homepage is reported, but not as an info"
        failures=$((failures + 1))
    }
fi

# Bad use: one line and status 2.
cases=$((cases + 1))
usage=$("$script" validate "$work/none.xml" 2>&1) && status=0 || status=$?
if [[ $status -ne 2 || $(wc -l <<<"$usage") -ne 1 ]]; then
    printf 'FAILED a missing file: status %s, %s\n' "$status" "$usage"
    failures=$((failures + 1))
fi

echo "$((cases - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
