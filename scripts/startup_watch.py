#!/usr/bin/python3
"""Times the start of X programs: from exec to their window mapped and to its last paint.

Each program is started with the DISPLAY of the caller (a server with the
DAMAGE extension and no window manager). Its first mapped top-level window
gives the map time; the last damage to it before the window has stayed
unchanged for the quiet time gives the paint time; the process's PSS is read
then, and the program is ended. The programs run interleaved (A B C A B C ...),
after one unmeasured warm-up run each; the table gives medians, min and max,
and each program's ratio to each floor: the median over the rounds of
program / floor, for the time to the last paint and for PSS.

With --session, every program runs in each of the desktop sessions named, in
the same rounds: "bare" as on a plain X server (no XDG_CURRENT_DESKTOP), any
other name as XDG_CURRENT_DESKTOP, which decides the platform theme Qt loads
(GNOME and XFCE: the GTK 3 theme). A table per session, then the sessions side by
side.

    startup_watch.py --runs 15 [--session bare --session GNOME] --floor NAME ... NAME=COMMAND ...
"""
import argparse
import os
import select
import shlex
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error
from Xlib.ext import damage

TIMEOUT_S = 30  # a program that shows nothing for this long has failed


class Failure(Exception):
    pass


def memory_kb(pid):
    """PSS, and the unshared part (private pages), which other processes cannot change."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup", encoding="ascii") as rollup:
        for line in rollup:
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                fields[parts[0].rstrip(":")] = int(parts[1])
    if "Pss" not in fields:
        raise Failure(f"no Pss in /proc/{pid}/smaps_rollup")
    return fields["Pss"], fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)


def end(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def session_env(session):
    env = dict(os.environ)
    env.pop("XDG_CURRENT_DESKTOP", None)
    env.pop("DESKTOP_SESSION", None)
    if session != "bare":
        env["XDG_CURRENT_DESKTOP"] = session
    return env


def measure(command, quiet_s, env=None):
    """One start of the command: seconds to map and to last paint, PSS and unshared kB."""
    x = display.Display()
    x.set_error_handler(lambda *args: None)  # windows may vanish before we watch them
    if not x.has_extension("DAMAGE"):
        raise Failure("the X server has no DAMAGE extension")
    x.damage_query_version()
    damage_notify = x.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.sync()

    log = tempfile.TemporaryFile()
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=log, env=env)
    try:
        mapped_at = painted_at = None
        mapped = set()
        while True:
            now = time.monotonic()
            if painted_at is not None and now - painted_at >= quiet_s:
                return (mapped_at - start, painted_at - start) + memory_kb(process.pid)
            if now - start > TIMEOUT_S:
                raise Failure(f"{command[0]}: no finished window within {TIMEOUT_S} s")
            if process.poll() is not None:
                log.seek(0)
                message = log.read().decode(errors="replace").strip()
                raise Failure(f"{command[0]} ended with status {process.returncode}: {message}")
            if not x.pending_events():
                wait = quiet_s if painted_at is None else quiet_s - (now - painted_at)
                select.select([x.fileno()], [], [], max(0.0, min(wait, 0.05)))
            while x.pending_events():
                event = x.next_event()
                received = time.monotonic()
                if event.type == X.CreateNotify:
                    event.window.damage_create(damage.DamageReportRawRectangles)
                    x.flush()
                elif event.type == X.MapNotify and not event.override:
                    mapped.add(event.window.id)
                    if mapped_at is None:
                        mapped_at = painted_at = received
                elif event.type == damage_notify and event.drawable.id in mapped:
                    painted_at = received
    finally:
        end(process)
        log.close()
        x.close()


def paired_ratio(figures, floors):
    """Median over the rounds of figure / floor; a round runs every program once."""
    return statistics.median(figure / floor for figure, floor in zip(figures, floors))


def summary(values):
    return statistics.median(values), min(values), max(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--quiet-ms", type=int, default=400)
    parser.add_argument("--floor", action="append", default=[], help="a program to compare with")
    parser.add_argument("--session", action="append", default=[],
                        help='a desktop session to run in: "bare" or an XDG_CURRENT_DESKTOP')
    parser.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    args = parser.parse_args()
    programs = {}
    for item in args.programs:
        name, _, command = item.partition("=")
        programs[name] = shlex.split(command)
    for floor in args.floor:
        if floor not in programs:
            sys.exit(f"startup: no program named {floor}")
    quiet = args.quiet_ms / 1000

    sessions = args.session or [None]
    keys = ("map", "paint", "pss", "unshared")
    results = {(session, name): {key: [] for key in keys}
               for session in sessions for name in programs}
    try:
        for session in sessions:  # warm the caches: fonts, shared libraries
            for name, command in programs.items():
                measure(command, quiet, session and session_env(session))
        for run in range(args.runs):
            for session in sessions:
                for name, command in programs.items():
                    figures = measure(command, quiet, session and session_env(session))
                    for key, value in zip(keys, figures):
                        results[session, name][key].append(value)
            print(f"startup: run {run + 1} of {args.runs}", file=sys.stderr, flush=True)
    except Failure as failure:
        sys.exit(f"startup: {failure}")

    print(f"start-up on {os.environ.get('DISPLAY')} ({os.cpu_count()} cores), {args.runs} "
          f"interleaved runs, last paint = no damage for {args.quiet_ms} ms; median [min-max]; "
          "ratios: median of the per-round ratios")
    for session in sessions:
        if session:
            print(f"\nsession: {session}")
        print_table(session, programs, args.floor, results)
    if len(sessions) > 1:
        print("\nsessions side by side: to last paint ms, PSS kB (medians); "
              "ratio of paint to each floor in the same session")
        print_side_by_side(sessions, programs, args.floor, results)


def print_rows(rows):
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


def print_table(session, programs, floors, results):
    header = ["program", "to map ms", "to last paint ms", "PSS kB", "unshared kB"]
    header += [f"vs {floor}: paint, PSS" for floor in floors]
    rows = [header]
    for name in programs:
        figures = results[session, name]
        row = [name]
        for key, scale in (("map", 1000), ("paint", 1000), ("pss", 1), ("unshared", 1)):
            median, low, high = summary(figures[key])
            row.append(f"{median * scale:.0f} [{low * scale:.0f}-{high * scale:.0f}]")
        for floor in floors:
            paint = paired_ratio(figures["paint"], results[session, floor]["paint"])
            pss = paired_ratio(figures["pss"], results[session, floor]["pss"])
            row.append(f"{paint:.2f}x, {pss:.2f}x")
        rows.append(row)
    print_rows(rows)


def print_side_by_side(sessions, programs, floors, results):
    rows = [["program"] + [f"{session}: paint, PSS, vs {' / '.join(floors)}"
                           for session in sessions]]
    for name in programs:
        row = [name]
        for session in sessions:
            figures = results[session, name]
            ratios = " / ".join(
                f"{paired_ratio(figures['paint'], results[session, floor]['paint']):.2f}x"
                for floor in floors)
            row.append(f"{statistics.median(figures['paint']) * 1000:.0f} ms, "
                       f"{statistics.median(figures['pss']):.0f} kB, {ratios}")
        rows.append(row)
    print_rows(rows)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *args: sys.exit("startup: interrupted"))
    try:
        main()
    except KeyboardInterrupt:
        sys.exit("startup: interrupted")
    except (error.DisplayError, error.ConnectionClosedError) as lost:
        sys.exit(f"startup: lost the X server: {lost}")
