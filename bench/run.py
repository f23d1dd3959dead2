#!/usr/bin/env python3
"""Runs every benchmark binary and prints one table: each figure, its floor and the ratio.

Then the memory that the test windows add (memory_growth), on Qt's offscreen platform.

Each binary runs its figures and floors interleaved in random order, many
repetitions, in one process; a figure is the median of its repetitions (wall
time per iteration). Its floor is the benchmark of the same name with "/floor"
appended (or that of the nearest enclosing name), and its ratio is the median
over the rounds of repetitions of figure / floor. Targets are reported, never
asserted.

    bench/run.py BUILD_DIR/bench [--repetitions N] [--filter REGEX]
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys

# Seconds each repetition of one benchmark runs for, per binary; the rest use the default.
MIN_TIME = {"core_bench": 0.02}
DEFAULT_MIN_TIME = 0.1

# Ratio to the floor that a figure should stay within, by name.
TARGETS = {
    "ui/first_open/test1": 1.25,
    "ui/step_click": 1.25,
}

# Heap allocations per iteration that a figure may make, by name.
ALLOC_TARGETS = {
    "core/press_step": 0,
}

FLOOR_SUFFIX = "/floor"


def run_binary(path, repetitions, bench_filter, out_dir):
    name = os.path.basename(path)
    out = os.path.join(out_dir, name + ".json")
    command = [
        path,
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_enable_random_interleaving=true",
        f"--benchmark_min_time={MIN_TIME.get(name, DEFAULT_MIN_TIME)}",
        f"--benchmark_out={out}",
        "--benchmark_out_format=json",
        "--benchmark_format=json",
    ]
    if bench_filter:
        command.append(f"--benchmark_filter={bench_filter}")
    print(f"bench: running {name} ({repetitions} repetitions)", file=sys.stderr, flush=True)
    result = subprocess.run(command, stdout=subprocess.DEVNULL, check=False)
    if result.returncode != 0:
        sys.exit(f"bench: {name} failed with exit status {result.returncode}")
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def collect(report):
    """Per benchmark name: its wall times (ns per iteration) and its counters,
    repetition by repetition."""
    runs = {}
    for b in report["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        entry = runs.setdefault(b["run_name"], {"times": [], "by_round": {}, "allocs": [],
                                                "paints": []})
        entry["times"].append(b["real_time"] * scale)
        entry["by_round"][b.get("repetition_index", len(entry["times"]))] = b["real_time"] * scale
        for counter in ("allocs", "paints"):
            if counter in b:
                entry[counter].append(b[counter])
    return runs


def human(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:.3g} {unit}"
    return f"{ns:.3g} ns"


def target_of(name, table):
    return table.get(name)


def floor_of(name, runs):
    """The floor of a figure: "<name>/floor", else that of the nearest enclosing name."""
    parts = name.split("/")
    for end in range(len(parts), 0, -1):
        floor = "/".join(parts[:end]) + FLOOR_SUFFIX
        if floor in runs:
            return runs[floor]
    return None


def natural(name):
    """Sort key that puts test2 before test10."""
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def paired_ratio(figure, floor):
    """Median over the rounds of figure / floor: each round of the interleaved
    repetitions runs both once, close in time, so a slow spell of the machine
    touches both sides of a ratio."""
    rounds = figure["by_round"].keys() & floor["by_round"].keys()
    return statistics.median(figure["by_round"][r] / floor["by_round"][r] for r in rounds)


def counter_text(figure, floor, counter):
    """A counter per iteration, the figure's median and its floor's."""
    if not figure[counter]:
        return ""
    text = f"{statistics.median(figure[counter]):.4g}"
    if floor and floor[counter]:
        text += f" (floor {statistics.median(floor[counter]):.4g})"
    return text


def print_table(runs):
    header = ("figure", "median", "min", "max", "floor", "ratio", "target", "allocs", "paints")
    rows = []
    for name in sorted(runs, key=natural):
        if name.endswith(FLOOR_SUFFIX):
            continue
        times = runs[name]["times"]
        floor = floor_of(name, runs)
        median = statistics.median(times)
        ratio = target = ""
        floor_text = "-"
        if floor:
            floor_text = human(statistics.median(floor["times"]))
            ratio_value = paired_ratio(runs[name], floor)
            ratio = f"{ratio_value:.2f}x"
        limit = target_of(name, TARGETS)
        if limit is not None and ratio:
            target = f"<= {limit:.2f}x {'met' if ratio_value <= limit else 'MISSED'}"
        allocs = runs[name]["allocs"]
        allocs_text = counter_text(runs[name], floor, "allocs")
        alloc_limit = target_of(name, ALLOC_TARGETS)
        if alloc_limit is not None and allocs:
            met = max(allocs) <= alloc_limit
            target = f"allocs <= {alloc_limit} {'met' if met else 'MISSED'}"
        rows.append((name, human(median), human(min(times)), human(max(times)), floor_text, ratio,
                     target, allocs_text, counter_text(runs[name], floor, "paints")))
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(str(cell).ljust(w) for cell, w in zip(row, widths)).rstrip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench_dir", help="the build directory of bench/")
    parser.add_argument("--repetitions", type=int, default=15)
    parser.add_argument("--filter", default="", help="only benchmarks matching this regex")
    args = parser.parse_args()

    binaries = sorted(
        os.path.join(args.bench_dir, f) for f in os.listdir(args.bench_dir)
        if f.endswith("_bench") and os.access(os.path.join(args.bench_dir, f), os.X_OK))
    if not binaries:
        sys.exit(f"bench: no benchmark binaries in {args.bench_dir}")
    out_dir = os.path.join(args.bench_dir, "results")
    os.makedirs(out_dir, exist_ok=True)

    runs = {}
    for path in binaries:
        runs.update(collect(run_binary(path, args.repetitions, args.filter, out_dir)))
    print(f"machine: {os.cpu_count()} cores; times are wall time per iteration, "
          f"median [min, max] of {args.repetitions} interleaved repetitions; "
          f"ratio: median of the per-round ratios")
    print_table(runs)

    growth = os.path.join(args.bench_dir, "memory_growth")
    if os.access(growth, os.X_OK):
        print(flush=True)
        env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
        if subprocess.run([growth], env=env, check=False).returncode != 0:
            sys.exit("bench: memory_growth failed")


if __name__ == "__main__":
    main()
