#!/usr/bin/env bash
# A version.dll planted beside morvalis-quiz.exe must not run: the program takes the
# DLLs it imports from System32 alone.
#
#   tests/windows/planted_dll_test.sh BUILD_DIR    (holds what make windows built)
#
# 1. As data, read by binutils' objdump: the PE header's load-configuration entry
#    points at a structure whose DependentLoadFlags is LOAD_LIBRARY_SEARCH_SYSTEM32
#    (0x800), and the program carries its own manifest.
# 2. Live under Wine: a DLL named version.dll, which exports what the program imports
#    from Windows's version.dll and writes a marker file beside the .exe as it is
#    loaded, is put beside a copy of the program, and Wine is told to prefer a native
#    version.dll. The same program with its load-configuration entry cleared must load
#    it (so the trial can see the attack); the program as built must start its menu
#    window without the marker appearing. Wine 8 does not follow DependentLoadFlags:
#    a small probe built with the same structure says whether this Wine does, and
#    where it does not, the program's own run is reported and left to Windows.
#
# Xvfb and the prefix's Wine server are started here and ended by their ids; the
# whole run is bounded by PLANTED_DLL_TEST_LIMIT seconds (default 180). Prints one
# line: passed, or why not.
set -euo pipefail

limit=${PLANTED_DLL_TEST_LIMIT:-180}
if [[ -z "${PLANTED_DLL_TEST_BOUNDED:-}" ]]; then
    PLANTED_DLL_TEST_BOUNDED=1 exec timeout --kill-after=20 "$limit" "$0" "$@"
fi

fail() {
    echo "planted_dll_test: FAIL: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || fail "usage: planted_dll_test.sh BUILD_DIR"
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1" 2>/dev/null) || fail "no build folder $1"
exe=$build/morvalis-quiz.exe
[[ -f "$exe" ]] || fail "no $exe (make windows builds it)"
triplet=x86_64-w64-mingw32
for tool in Xvfb wine wineboot wineserver xdotool "$triplet-objdump" "$triplet-gcc-posix" \
    "$triplet-g++-posix"; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done

# --- 1. the load configuration, as objdump reads it --------------------------------------
headers=$("$triplet-objdump" -p "$exe")
image_base=$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")
read -r config_rva config_size < <(awk '$1 == "Entry" && $2 == "a" { print $3, $4 }' <<<"$headers")
[[ -n "$image_base" && -n "$config_rva" ]] || fail "objdump -p shows no ImageBase or entry a"
((16#$config_rva != 0)) || fail "the PE header has no load-configuration entry"
# DependentLoadFlags is the WORD at 0x4E of the 64-bit structure.
((16#$config_size >= 0x50)) ||
    fail "the load configuration is $((16#$config_size)) bytes, too short for DependentLoadFlags"
flags_at=$((16#$image_base + 16#$config_rva + 0x4E))
flag_bytes=$("$triplet-objdump" -s --start-address=$flags_at --stop-address=$((flags_at + 2)) "$exe" |
    awk -v at="$(printf '%x' "$flags_at")" '$1 == at { print $2 }')
[[ "$flag_bytes" == 0008 ]] ||
    fail "DependentLoadFlags is '${flag_bytes:-unreadable}' (bytes), not 0x800 (LOAD_LIBRARY_SEARCH_SYSTEM32)"
# A manifest of its own (resource type 24, id 1): Windows then reads no
# morvalis-quiz.exe.manifest and heeds no morvalis-quiz.exe.local beside it, which
# could redirect an import into the folder before any search order applies.
manifest_id=$(awk '/^[0-9a-f]+   Entry: ID: 0x000018,/ { getline; getline; print $4 }' <<<"$headers")
[[ "$manifest_id" == 0x000001, ]] ||
    fail "the program has no manifest of its own (RT_MANIFEST 1), so Windows would read one put beside it"

# --- 2. the planted DLL under Wine -----------------------------------------------------------
started=$(date +%s)
scratch=$(mktemp -d)
# shellcheck source=tests/windows/wine_prefix.sh
source "$(dirname "$0")/wine_prefix.sh"
trap 'wine_test_end planted_dll_test' EXIT
trap 'fail "not done within the limit of $limit s"' TERM INT

# The planted DLL: every function the program imports from version.dll, each one
# failing as a missing file would, so that the loader finds all it needs in it.
# objdump lists them under "DLL Name: VERSION.dll", one a line from the thunk's
# address to the name, until a blank line; the columns between differ by release
# (binutils 2.44 puts an ordinal before the hint), so the name is taken as the last.
imports=$(awk 'tolower($0) ~ /dll name: version\.dll/ { inside = 1; next }
    inside && NF == 0 { inside = 0 }
    inside && $1 ~ /^[0-9a-f]+$/ && $NF ~ /^[A-Za-z_][A-Za-z0-9_]*$/ { print $NF }' <<<"$headers")
[[ -n "$imports" ]] || fail "the program imports nothing from version.dll to plant"
cat >"$scratch/planted.c" <<'EOF'
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    (void)self;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH + 16];
        DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
        while (length > 0 && path[length - 1] != L'\\') --length;
        lstrcpyW(path + length, L"planted-dll-ran");
        HANDLE marker = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
    }
    return TRUE;
}

int Refused(void) { return 0; }
EOF
{
    echo "LIBRARY version.dll"
    echo "EXPORTS"
    sed -e 's/$/=Refused/' <<<"$imports"
} >"$scratch/planted.def"
"$triplet-gcc-posix" -shared -O2 -o "$scratch/version.dll" "$scratch/planted.c" \
    "$scratch/planted.def" || fail "the planted version.dll did not build"

# The probe: the least program that imports version.dll, with the program's own
# load configuration and its step after linking.
cat >"$scratch/probe.cpp" <<'EOF'
#include <windows.h>

int main() { return GetFileVersionInfoSizeW(L"probe", nullptr) == 0 ? 0 : 1; }
EOF
"$triplet-g++-posix" -std=c++20 -O2 -static -o "$scratch/probe.exe" "$scratch/probe.cpp" \
    "$here/app/windows/load_config.cpp" -Wl,--require-defined=_load_config_used -lversion &&
    python3 "$here/app/windows/pe_load_config.py" "$scratch/probe.exe" ||
    fail "the probe with the program's load configuration did not build"

# A folder with a copy of a program, the planted DLL beside it.
plant() {
    mkdir -p "$scratch/$1"
    cp "$2" "$scratch/$1/"
    cp "$scratch/version.dll" "$scratch/$1/"
}
# The copy of a program in folder $1 with its load-configuration entry cleared.
clear_load_config() {
    local file=$scratch/$1/$2 pe
    pe=$(od -An -tu4 -j60 -N4 "$file" | tr -d ' ')
    printf '\0\0\0\0\0\0\0\0' | dd of="$file" bs=1 seek=$((pe + 24 + 112 + 8 * 10)) conv=notrunc \
        status=none
}
planted() {
    [[ -e "$scratch/$1/planted-dll-ran" ]]
}

wine_prefix_start
# A native version.dll first, as an administrator's setting or an older Windows
# would take it.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;version=n,b"

plant probe "$scratch/probe.exe"
plant probe-cleared "$scratch/probe.exe"
clear_load_config probe-cleared probe.exe
timeout 60 wine "$scratch/probe-cleared/probe.exe" >/dev/null 2>&1 || true
planted probe-cleared ||
    fail "the planted version.dll did not run in the probe without a load configuration: the trial cannot see the attack"
timeout 60 wine "$scratch/probe/probe.exe" >/dev/null 2>&1 || true
wine_follows=yes
planted probe && wine_follows=no

# The program: started, its menu window awaited, then every Wine process ended.
run_program() {
    plant "$1" "$exe"
    [[ "$1" == cleared ]] && clear_load_config cleared morvalis-quiz.exe
    wine "$scratch/$1/morvalis-quiz.exe" >"$scratch/$1.log" 2>&1 &
    local program=$! window=
    for _ in $(seq 120); do
        window=$(xdotool search --onlyvisible --name '^Морвалис$' 2>/dev/null | head -n 1) && break
        sleep 0.5
    done
    timeout 20 wineserver -k 2>/dev/null || true
    timeout 20 wineserver -w 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    [[ -n "$window" ]] || fail "the program in $1/ showed no window \"Морвалис\" within 60 s"
}
run_program cleared
planted cleared ||
    fail "the planted version.dll did not run in the program with its load configuration cleared: the trial cannot see the attack"
run_program protected
if [[ $wine_follows == yes ]]; then
    ! planted protected || fail "the version.dll planted beside morvalis-quiz.exe ran inside it"
else
    echo "planted_dll_test: this Wine ($(wine --version)) loads a planted DLL despite" \
        "DependentLoadFlags, the probe's as the program's ($(planted protected && echo loaded ||
            echo not loaded)): the live check of the program is Windows's"
fi
