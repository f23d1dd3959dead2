#!/usr/bin/env bash
# Builds the static Qt for 64-bit Windows that `make windows` links the program
# against, from Debian's own qt6-base source package (the version of the host Qt,
# whose moc, rcc and uic the cross build uses) with mingw-w64.
#
# The result goes into a cache folder outside the clone, named after a hash of the
# recipe below (source version, configure options, the patch of the source, compiler,
# toolchain file). It is reused while the recipe is unchanged; a missing one is built.
# A stamp file written after the install marks a complete Qt, so an interrupted build
# is started afresh.
#
#   scripts/build-qt-windows.sh                 builds if needed; the prefix is the last line
#   scripts/build-qt-windows.sh --print-prefix  the prefix only, nothing built
#
# JOBS (default nproc) sets the build's parallelism.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/../cmake/mingw-w64-x86_64.cmake"
toolchain=$(realpath "$toolchain")

fail() {
    echo "build-qt-windows: $*" >&2
    exit 1
}

# --- the recipe --------------------------------------------------------------------
# The Debian revision of the host Qt: the tools and the libraries come from one source,
# so the host's Qt chooses the recipe: 6.4.2 on Debian 12, 6.8.2 on Debian 13.
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) ||
    fail "qt6-base-dev is not installed (make setup installs it)"
case $source_version in
6.4.2+*) qt_version=6.4.2 ;;
6.8.2+*) qt_version=6.8.2 ;;
*) fail "the host Qt is $source_version; there are recipes for Qt 6.4.2 (Debian 12) and 6.8.2 (Debian 13) only" ;;
esac
compiler=x86_64-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || fail "$compiler is missing (make setup installs it)"
compiler_version=$("$compiler" --version | head -n 1)
compiler_package=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || true)

configure_options=(
    -release -static -static-runtime
    -xplatform win32-g++
    -qt-host-path /usr
    -nomake examples -nomake tests
    # what the quiz does not use
    -no-dbus -no-opengl -no-feature-vulkan -no-feature-sql -no-feature-network
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml
    # what the program does not link: the direct2d platform plugin (direct2d itself
    # stays: the DirectWrite font engine is built only with it) and the GIF and JPEG
    # readers; the minimal and offscreen platform plugins (and in 6.8 the examples'
    # icons) go by the patch below
    -no-feature-direct2d1_1 -no-gif -no-libjpeg
    # Debian's source leaves out src/3rdparty/wintab, which tablet events need
    -no-feature-tabletevent
    # Qt's own copies of the libraries, so that nothing of the build machine is taken
    -no-pkg-config -no-icu -no-zstd -no-glib
    -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz -qt-doubleconversion
)
# Applied to the source before configure: what no configure switch leaves out, one
# patch per Qt version.
source_patch="$here/qt-$qt_version-windows.patch"
cmake_options=(
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
recipe=$(printf '%s\n' "qt6-base $source_version" "${configure_options[@]}" \
    "$compiler_version" "$compiler_package" && sha256sum <"$toolchain" && sha256sum <"$source_patch")
recipe_hash=$(sha256sum <<<"$recipe" | cut -c1-12)
# -------------------------------------------------------------------------------------

# A run with no HOME (a service, a bare CI shell) takes the user's home from the
# password database.
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache=${QUIZ_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$home/.cache}/morvalis-quiz}
prefix="$cache/qt-$qt_version-win64-$recipe_hash"
stamp="$prefix/.complete"

if [[ "${1:-}" == --print-prefix ]]; then
    echo "$prefix"
    exit 0
fi
[[ $# -eq 0 ]] || fail "unknown argument $1 (only --print-prefix)"

# A complete Qt is never changed again: it is taken without waiting for anyone.
if [[ -f "$stamp" ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache" 2>/dev/null || fail "cannot make the cache folder $cache"
# One build at a time per recipe: a second caller of the same recipe waits and then
# finds it done, while a Qt of another recipe is built or used beside it.
exec 9>"$prefix.lock"
flock 9

if [[ -f "$stamp" ]]; then
    echo "$prefix"
    exit 0
fi

# What an interrupted build left: of this recipe, and of others that no one is
# building now (their lock is free).
work="$prefix.work"
rm -rf "$prefix" "$work"
for other in "$cache"/qt-*-win64-*.work; do
    [[ -d "$other" && "$other" != "$work" ]] || continue
    (flock -n 8 && rm -rf "$other") 8>"${other%.work}.lock" || true
done
mkdir -p "$work"
log="$work/build.log"
echo "build-qt-windows: building Qt $source_version for Windows into $prefix (log: $log)" >&2
started=$(date +%s)

# The source, through a private apt configuration: a deb-src entry for each suite of
# the machine's own Debian archive (read from either format of its sources), with
# lists and caches of its own, so that the machine's apt setup stays as it is.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
archive=$("$here/debian-archive.sh") || fail "no Debian archive in apt's sources to take the source from"
awk '{ print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]", $1, $2, "main" }' \
    <<<"$archive" >"$apt_dir/sources.list"
apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State="$apt_dir"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::State::status=/var/lib/dpkg/status
    -o Dir::Cache="$apt_dir/cache"
    -o APT::Sandbox::User=root
)
(
    cd "$work"
    apt-get "${apt_options[@]}" update
    apt-get "${apt_options[@]}" source --download-only "qt6-base=$source_version"
    dpkg-source -x qt6-base_*.dsc source
) >>"$log" 2>&1 || fail "could not fetch the qt6-base $source_version source (see $log)"
patch -d "$work/source" -p1 --forward --no-backup-if-mismatch <"$source_patch" >>"$log" 2>&1 ||
    fail "$source_patch does not apply to the qt6-base $source_version source (see $log)"

jobs=${JOBS:-$(nproc)}
(
    mkdir -p "$work/build"
    cd "$work/build"
    "$work/source/configure" -prefix "$prefix" "${configure_options[@]}" -- "${cmake_options[@]}"
    cmake --build . --parallel "$jobs"
    cmake --install .
) >>"$log" 2>&1 || fail "the Qt build failed (see $log)"

finished=$(date +%s)
seconds=$((finished - started))
printf '%s\n' "$recipe" >"$prefix/recipe.txt"
echo "built in ${seconds}s with $jobs jobs on $(nproc) cores" >"$stamp"
rm -rf "$work"
echo "build-qt-windows: Qt built in ${seconds}s" >&2
echo "$prefix"
