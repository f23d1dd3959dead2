#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (cmake --preset fuzz; make fuzz) for
# FUZZ_SECONDS each (60 unless told), from its seed corpus in the repository.
# Inputs that reach new code are kept in the build's own corpus, which the next
# run starts from too; the repository's seeds are only read. FUZZ_JOBS above 1
# runs that many fuzzing processes side by side (libFuzzer's fork mode).
# Exits 0 when no target found a fault; otherwise non-zero, with a line naming
# the input that brought the fault out and how to run the target on it again.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
for number in "$seconds" "$jobs"; do
    [[ $number =~ ^[1-9][0-9]*$ ]] ||
        { echo "fuzz: FUZZ_SECONDS and FUZZ_JOBS are whole numbers above 0, not '$number'" >&2; exit 2; }
done
targets=$build/fuzz-targets.txt
[[ -f $targets ]] || { echo "fuzz: no $targets: configure $build with the fuzz preset" >&2; exit 2; }

export UBSAN_OPTIONS=print_stacktrace=1
status=0
while read -r name program seeds; do
    corpus=$build/corpus/$name
    findings=$build/findings/$name
    log=$build/fuzz-$name.log
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$findings/")
    ((jobs == 1)) || options+=(-fork="$jobs")
    echo "fuzz: $name for $seconds s ($log)"
    if "$program" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
        outcome=ok
    else
        outcome=$?
    fi
    # libFuzzer's last status line: "#<inputs run> ... cov: <edges> ft: <features> ...".
    reached=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
    inputs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$reached")
    coverage=$(sed -nE 's/.*(cov: [0-9]+ ft: [0-9]+).*/\1/p' <<<"$reached")
    finding=$(find "$findings" -type f | sort | head -n 1)
    if [[ $outcome == ok && -z $finding ]]; then
        echo "fuzz: $name: no finding; ${inputs:-?} inputs run, ${coverage:-no coverage line}," \
            "corpus of $(find "$corpus" -type f | wc -l) inputs in $corpus"
        continue
    fi
    status=1
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|xsettings_fuzz:|.*Test unit written)' "$log" >&2 || true
    if [[ -n $finding ]]; then
        echo "fuzz: $name FOUND A FAULT with the input $finding; again: $program $finding" >&2
    else
        echo "fuzz: $name ended with status $outcome and no input written; see $log" >&2
    fi
done <"$targets"
exit $status
