#!/usr/bin/env bash
# Screenshots of the menu and of a test window mid-run into docs/screenshots/.
#   scripts/screenshots.sh [BUILD_DIR]     (default: build; built first if needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
program=$build/app/morvalis-quiz

if [[ ! -f $build/build.ninja ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target morvalis-quiz >/dev/null

for tool in Xvfb xdotool import dbus-daemon /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || {
        echo "screenshots: $tool is missing; run scripts/setup-debian.sh" >&2
        exit 1
    }
done
exec /usr/bin/python3 "$root/scripts/screenshots.py" --program "$program" \
    --out "$root/docs/screenshots"
