# shellcheck shell=bash disable=SC2154,SC2034 # scratch and fail come from the sourcing test, drive_c goes to it
# The parts the tests on a Wine prefix share, sourced by installer_test.sh, msi_test.sh
# and planted_dll_test.sh: a private X server and a new 64-bit Wine prefix in a scratch
# folder, the end of both by their ids and the test's one closing line, snapshots of
# the prefix, the installed files against the zip's, and the installed program started
# from its Start-menu shortcut.
#
# The sourcing script defines fail MESSAGE (prints and exits 1) and sets build, scratch
# and started before calling wine_prefix_start.

xvfb_pid=
program_pid=

# A command in the background with a bound of its own, so that a signal to the test
# is handled at once rather than when the command ends.
bounded() {
    local seconds=$1
    shift
    timeout --kill-after=5 "$seconds" "$@" &
    wait $!
}

# Every Wine process of this prefix: a program of Wine's whose environment names it.
prefix_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */wine* ]] || continue
        grep -qsz --fixed-strings --line-regexp "WINEPREFIX=$prefix" "$environ" && echo "$pid"
    done
    return 0
}

# Xvfb on a display of its own and the prefix made by wineboot; sets prefix and
# drive_c.
wine_prefix_start() {
    prefix=$scratch/prefix
    drive_c=$prefix/drive_c
    export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all HOME=$scratch/home LC_ALL=C.UTF-8
    # No Mono or Gecko to offer, and no Linux menu entries made from the shortcut.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME"
    local display
    exec 8<> <(:)
    Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <&8 || fail "Xvfb did not start: $(tail -n 1 "$scratch/xvfb.log")"
    exec 8<&-
    export DISPLAY=":$display"

    bounded 120 wineboot --init >"$scratch/wineboot.log" 2>&1 || fail "wineboot --init failed"
    # Until the prefix is set up and every process of the first start has ended.
    bounded 60 wineserver -w || fail "Wine did not settle after wineboot"
}

# Ends the program, the prefix's Wine server and the X server, each by its id; fails
# (returns 1) when a Wine process of the prefix outlived its server.
wine_prefix_end() {
    local status=0 left
    [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null
    # The Wine server of this prefix, which ends every process of the prefix.
    [[ -d "${prefix:-}" ]] && timeout 20 wineserver -k 2>/dev/null
    [[ -d "${prefix:-}" ]] && timeout 20 wineserver -w 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [[ -n "${prefix:-}" ]] && left=$(prefix_processes)
    if [[ -n "${left:-}" ]]; then
        echo "FAIL: Wine processes left after the Wine server ended: $left" >&2
        # shellcheck disable=SC2086 # one id a word
        kill $left 2>/dev/null
        status=1
    fi
    return "$status"
}

# The end of a test on the prefix, on any exit (trap 'wine_test_end NAME' EXIT): the
# program, Wine and the X server ended by their ids, a failed run's logs kept in
# BUILD/NAME-logs (its underscores as dashes), the scratch folder removed, and on
# success the one line "NAME: passed (S s)".
wine_test_end() {
    local status=$? name=$1
    local logs=$build/${name//_/-}-logs
    trap - EXIT TERM INT
    set +e
    wine_prefix_end || status=1
    rm -rf "$logs"
    if [[ $status -ne 0 ]]; then
        # What Xvfb, Wine and the programs said, for a look afterwards.
        mkdir -p "$logs" && cp "$scratch"/*.log "$logs/" 2>/dev/null &&
            echo "$name: logs in $logs" >&2
    fi
    rm -rf "$scratch"
    [[ $status -eq 0 ]] && echo "$name: passed ($(($(date +%s) - started)) s)"
    exit "$status"
}

# What the prefix holds: every path under it, and every registry key. Wine rewrites
# its registry files with fresh times on each key, which are left out. Wine writes
# the registry files when its server ends, so this waits for that.
snapshot() {
    bounded 60 wineserver -w || fail "Wine did not settle before a snapshot"
    (cd "$prefix" && find . -path ./dosdevices -prune -o -printf '%y %P\n' | LC_ALL=C sort) \
        >"$1.files"
    sed -n 's/^\(\[.*\]\)\( [0-9]*\)\?$/\1/p' "$prefix"/system.reg "$prefix"/user.reg |
        LC_ALL=C sort >"$1.keys"
}

# The files under INSTALL_DIR are the zip's, byte for byte, and the EXTRA ones named.
installed_files_are_the_zips() {
    local zip_file=$1 install_dir=$2
    shift 2
    rm -rf "$scratch/zip"
    unzip -q "$zip_file" -d "$scratch/zip"
    local zip_tree expected installed file
    zip_tree=$(ls -d "$scratch"/zip/*/)
    expected=$( (cd "$zip_tree" && find . -type f -printf '%P\n'; printf '%s\n' "$@") |
        sed '/^$/d' | LC_ALL=C sort)
    installed=$(cd "$install_dir" && find . -type f -printf '%P\n' | LC_ALL=C sort)
    [[ "$installed" == "$expected" ]] ||
        fail "the installed files are not the zip's${1:+ and $*}: $(diff <(echo "$expected") \
<(echo "$installed") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
    while IFS= read -r file; do
        cmp -s "$zip_tree/$file" "$install_dir/$file" || fail "installed $file differs from the zip's"
    done < <(cd "$zip_tree" && find . -type f -printf '%P\n')
}

# As from the Start menu: Windows opens the shortcut, whose start returns at once;
# the menu window "Морвалис" must be of the program named (a Windows path), and end
# within 15 s of Alt+F4.
program_from_shortcut_shows_its_menu() {
    local shortcut=$1 program=$2 window='' pid
    bounded 30 wine start /unix "$shortcut" >"$scratch/start.log" 2>&1 ||
        fail "Windows could not open $(basename "$shortcut") (start exited with $?)"
    for _ in $(seq 120); do
        window=$(xdotool search --onlyvisible --name '^Морвалис$' 2>/dev/null | head -n 1) && break
        sleep 0.5
    done
    [[ -n "$window" ]] || fail "no window \"Морвалис\" within 60 s of opening the shortcut"
    for pid in $(prefix_processes); do
        if tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qiF "$program"; then
            program_pid=$pid
        fi
    done
    [[ -n "$program_pid" ]] || fail "the window \"Морвалис\" is not of $program"
    xdotool windowfocus --sync "$window" && xdotool key alt+F4
    for _ in $(seq 30); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.5
    done
    ! kill -0 "$program_pid" 2>/dev/null || fail "the program did not end within 15 s of Alt+F4"
    program_pid=
}
