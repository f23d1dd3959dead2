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

    startup_watch.py --runs 15 --floor NAME ... NAME=COMMAND ...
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


def measure(command, quiet_s):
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
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=log)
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

    keys = ("map", "paint", "pss", "unshared")
    results = {name: {key: [] for key in keys} for name in programs}
    try:
        for name, command in programs.items():  # warm the caches: fonts, shared libraries
            measure(command, quiet)
        for run in range(args.runs):
            for name, command in programs.items():
                for key, value in zip(keys, measure(command, quiet)):
                    results[name][key].append(value)
            print(f"startup: run {run + 1} of {args.runs}", file=sys.stderr, flush=True)
    except Failure as failure:
        sys.exit(f"startup: {failure}")

    print(f"start-up on {os.environ.get('DISPLAY')} ({os.cpu_count()} cores), {args.runs} "
          f"interleaved runs, last paint = no damage for {args.quiet_ms} ms; median [min-max]; "
          "ratios: median of the per-round ratios")
    header = ["program", "to map ms", "to last paint ms", "PSS kB", "unshared kB"]
    header += [f"vs {floor}: paint, PSS" for floor in args.floor]
    rows = [header]
    for name, figures in results.items():
        row = [name]
        for key, scale in (("map", 1000), ("paint", 1000), ("pss", 1), ("unshared", 1)):
            median, low, high = summary(figures[key])
            row.append(f"{median * scale:.0f} [{low * scale:.0f}-{high * scale:.0f}]")
        for floor in args.floor:
            paint = paired_ratio(figures["paint"], results[floor]["paint"])
            pss = paired_ratio(figures["pss"], results[floor]["pss"])
            row.append(f"{paint:.2f}x, {pss:.2f}x")
        rows.append(row)
    widths = [max(len(row[i]) for row in rows) for i in range(len(header))]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *args: sys.exit("startup: interrupted"))
    try:
        main()
    except KeyboardInterrupt:
        sys.exit("startup: interrupted")
    except (error.DisplayError, error.ConnectionClosedError) as lost:
        sys.exit(f"startup: lost the X server: {lost}")
