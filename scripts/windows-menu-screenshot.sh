#!/usr/bin/env bash
# The Windows program under Wine on a private X server, and a screenshot of the
# whole screen once its first window is up: a quick look that the .exe starts and
# shows the menu.
#   scripts/windows-menu-screenshot.sh EXE OUT.png
# Xvfb, the program and the Wine server are started here and ended by their ids;
# the Wine prefix is a throwaway folder.
set -euo pipefail

fail() {
    echo "windows-menu-screenshot: $*" >&2
    exit 1
}
[[ $# -eq 2 ]] || fail "usage: windows-menu-screenshot.sh EXE OUT.png"
exe=$(realpath "$1")
out=$(realpath -m "$2")
[[ -f "$exe" ]] || fail "no $exe (make windows builds it)"
for tool in Xvfb wine wineserver xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done

scratch=$(mktemp -d)
xvfb_pid=
wineserver_pid=
program_pid=
stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    [[ -z "$program_pid" ]] || stop "$program_pid"
    if [[ -n "$wineserver_pid" ]]; then
        # Wine's helpers (services.exe, explorer.exe, ...) outlive a server that is
        # merely ended: this prefix's server is asked to end its clients first.
        wineserver --kill 2>/dev/null || true
        stop "$wineserver_pid"
    fi
    [[ -z "$xvfb_pid" ]] || stop "$xvfb_pid"
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display number of Xvfb's own choosing, handed back through a pipe.
exec 8<> <(:)
Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&8 || fail "Xvfb did not start"
export DISPLAY=":$display"

# A Wine server of our own for a fresh prefix, kept until it is ended here.
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver --foreground --persistent >"$scratch/wineserver.log" 2>&1 &
wineserver_pid=$!
# A new prefix sets itself up once (about ten seconds) before any program runs.
timeout 120 wineboot --init >"$scratch/wineboot.log" 2>&1 || fail "wineboot failed"

wine "$exe" >"$scratch/program.log" 2>&1 &
program_pid=$!
shown=
for _ in $(seq 60); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before it showed a window"
    if xdotool search --onlyvisible --classname "$(basename "$exe")" >/dev/null 2>&1; then
        shown=yes
        break
    fi
    sleep 1
done
[[ -n "$shown" ]] || fail "no window of the program within 60 s"
# Wine maps the window before the first paint reaches it.
sleep 2
import -window root "$out"
echo "$out"
