#!/usr/bin/env bash
# Builds GoogleTest for 64-bit Windows from Debian's source of it (/usr/src/googletest,
# package googletest) with the mingw-w64 toolchain, and installs it into the folder
# given, where the Windows build's CMAKE_PREFIX_PATH finds it. Does nothing when
# that folder already has a complete install.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(realpath "$here/../cmake/mingw-w64-x86_64.cmake")
source=/usr/src/googletest

fail() {
    echo "build-gtest-windows: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || fail "usage: build-gtest-windows.sh INSTALL_FOLDER"
prefix=$(realpath -m "$1")
stamp="$prefix/.complete"
[[ -f "$stamp" ]] && exit 0
[[ -f "$source/CMakeLists.txt" ]] || fail "no GoogleTest source in $source (make setup installs googletest)"

rm -rf "$prefix" "$prefix.build"
log="$prefix.build.log"
mkdir -p "$(dirname "$prefix")"
{
    cmake -S "$source" -B "$prefix.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix"
    cmake --build "$prefix.build" --parallel "${JOBS:-$(nproc)}"
    cmake --install "$prefix.build"
} >"$log" 2>&1 || fail "the GoogleTest build failed (see $log)"
rm -rf "$prefix.build" "$log"
touch "$stamp"
