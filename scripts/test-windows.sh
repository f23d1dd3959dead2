#!/usr/bin/env bash
# Every test of the Windows build, under Wine on private X screens:
#
#   scripts/test-windows.sh WINDOWS_BUILD [LINUX_BUILD]
#
# 1. the core and widget tests, cross-built, on Qt's windows platform,
#    each on a screen of its own (tests/windows/wine_emulator.py, the build's emulator);
# 2. a pupil takes the real program by mouse and by keys, read back from the
#    screen (tests/windows/wine_pupil_run.py, texts from LINUX_BUILD's catalogue);
# 3. the installer installs and uninstalls silently (tests/windows/installer_test.sh);
# 4. the Windows Installer package: its tables, msiexec in, a newer version over it,
#    an older one refused, and out (tests/windows/msi_test.sh);
# 5. packed with a throwaway certificate, every file is signed, and bad certificates
#    and keys are refused (tests/windows/signing_test.sh);
# 6. the program's imports come from System32 alone: its load configuration read as
#    data, and a version.dll planted beside it (tests/windows/planted_dll_test.sh).
# Each starts its own Xvfb and Wine server and ends them by their ids. Prints a
# closing line with how many passed and failed; exits 1 when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."
windows=${1:?usage: test-windows.sh WINDOWS_BUILD [LINUX_BUILD]}
linux=${2:-build}

passed=0 failed=0
run() {
    local what=$1
    shift
    echo "test-windows: $what"
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "test-windows: FAILED: $what" >&2
    fi
}

run "the core and widget tests under Wine" ctest --test-dir "$windows" --output-on-failure
run "a pupil's run of morvalis-quiz.exe" \
    python3 tests/windows/wine_pupil_run.py --program "$windows/morvalis-quiz.exe" \
    --catalogue "$linux/tests/catalogue_dump" --timeout 300
run "the installer, silently in and out" tests/windows/installer_test.sh "$windows"
run "a version.dll planted beside morvalis-quiz.exe" tests/windows/planted_dll_test.sh "$windows"
run "the Windows Installer package: in, upgraded, downgrade refused, out" \
    tests/windows/msi_test.sh "$windows"
run "signing with a school's certificate" tests/windows/signing_test.sh "$windows"
echo "test-windows: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
