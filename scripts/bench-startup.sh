#!/usr/bin/env bash
# Start-up of the quiz against three floors, each started afresh under a private
# X server (Xvfb, no window manager) and a private session bus: time from exec
# to the menu mapped and to its last paint, and PSS then; afterwards the memory
# that the ten test windows add, on the same server; last, what a second thread costs
# QApplication's start there (startup_beside_a_thread). Prints tables, asserts nothing.
# Every program runs bare and in a GNOME session (XDG_CURRENT_DESKTOP=GNOME, where
# Qt would load the GTK 3 platform theme), beside an ordinary Qt window that does
# load it. The floors: the same menu drawn with FLTK, the menu written by hand in
# plain Qt, and an empty Qt window. BASELINE names another build of the quiz (a
# morvalis-quiz binary) to run in the same rounds, as quiz_baseline.
#
#     scripts/bench-startup.sh [BUILD_DIR]      RUNS=15, SESSIONS="bare GNOME" by default
set -euo pipefail

build=${1:-build}
runs=${RUNS:-15}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "bench-startup: $*" >&2
    exit 1
}

quiz=$build/app/morvalis-quiz
fltk=$build/bench/startup_fltk_menu
handmade=$build/bench/startup_handmade_menu
empty=$build/bench/startup_empty_window
themed=$build/bench/startup_themed_window
growth=$build/bench/memory_growth
beside=$build/bench/startup_beside_a_thread
sessions=()
for session in ${SESSIONS:-bare GNOME}; do sessions+=(--session "$session"); done
for program in "$quiz" "$fltk" "$handmade" "$empty" "$themed" "$growth" "$beside"; do
    [[ -x $program ]] || fail "$program is not built (make build first)"
done
baseline=()
if [[ -n ${BASELINE:-} ]]; then
    [[ -x $BASELINE ]] || fail "BASELINE: $BASELINE is not a program"
    baseline=("quiz_baseline=$BASELINE")
fi
for tool in Xvfb dbus-daemon ps; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup-debian.sh installs it)"
done
/usr/bin/python3 -c 'import Xlib.ext.damage' 2>/dev/null ||
    fail "python3-xlib is missing (scripts/setup-debian.sh installs it)"

work=$(mktemp -d)
started=()  # process ids, in the order they were started

# Every process this script started, and whatever those started, ended by id.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        descendants "$child"
        echo "$child"
    done
}
cleanup() {
    local i pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        pid=${started[i]}
        for child in $(descendants "$pid"); do kill "$child" 2>/dev/null || true; done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits until a file that a starting server writes holds a line.
await_line() {
    local file=$1 pid=$2 what=$3
    for _ in $(seq 100); do
        [[ -s $file ]] && return 0
        kill -0 "$pid" 2>/dev/null || fail "$what did not start: $(tail -n 3 "$work"/*.log)"
        sleep 0.1
    done
    fail "$what did not start within 10 s"
}

# The X server picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
await_line "$work/display" "${started[-1]}" "Xvfb"
export DISPLAY=":$(head -n 1 "$work/display")"

dbus-daemon --session --nofork --nopidfile --print-address=4 >"$work/dbus.log" \
    4>"$work/bus" 2>&1 &
started+=($!)
await_line "$work/bus" "${started[-1]}" "the session bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

/usr/bin/python3 "$here/startup_watch.py" --runs "$runs" "${sessions[@]}" \
    --floor fltk_menu --floor handmade_menu --floor empty_window \
    "quiz=$quiz" "${baseline[@]}" "fltk_menu=$fltk" "handmade_menu=$handmade" \
    "empty_window=$empty" "themed_window=$themed" &
started+=($!)
wait "${started[-1]}"

echo
"$growth" &
started+=($!)
wait "${started[-1]}"

echo
"$beside" "$runs" &
started+=($!)
wait "${started[-1]}"
