#!/bin/bash
# Runs every fuzz target of a fuzz build side by side, each for its time on
# a fresh copy of its seeds, and fails when any of them fails, naming the
# target and the input that broke it.
#
#   fuzz/run.sh [BUILD_DIR] [SECONDS]    (defaults: build-fuzz, 90)
#
# Seeds: fuzz/seeds/<target>/ holds the inputs of faults found so far; the
# fixtures listed below come along.  Inputs are capped well below the 48 KB
# of the largest fixture, which would otherwise set the cap: every limit of
# the readers (255-character lines, 511-byte comments, 1 KB of collected
# comment text, 170 drawing slots) lies within it, and a longer input costs
# more than it finds.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=${1:-build-fuzz}
seconds=${2:-90}
out=$build/fuzz-run

# target, longest input, then the fixtures it starts from besides its seeds
targets=(
    "fuzz_assembler 4096 examples/*.stavro tests/computer/data/*.stavro"
    "fuzz_terminal 4096 tests/computer/data/*.qmem"
    "fuzz_drawing 4096 tests/toolbox/data/*.tb"
    "fuzz_qcs 2048 tests/microarch/data/*.qcs"
    "fuzz_exercise_control 4096 tests/exercises/data/*.vq?"
    "fuzz_program_loader 4096 tests/computer/data/*.s19 tests/computer/data/*.qmem"
)

# A smaller quarantine than the default 256 MB: an input frees far less
# than this, so a use after free is still caught, and a run no longer
# spends its first minute faulting in fresh pages.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32

for entry in "${targets[@]}"; do
    read -r target _ <<<"$entry"
    if [ ! -x "$build/fuzz/$target" ]; then
        echo "fuzz: no target $build/fuzz/$target"
        exit 1
    fi
done

rm -rf "$out"
pids=()
names=()
for entry in "${targets[@]}"; do
    read -r target maxlen fixtures <<<"$entry"
    bin=$build/fuzz/$target
    mkdir -p "$out/$target/corpus" "$out/$target/found"
    # shellcheck disable=SC2086  # the fixtures are globs
    for f in "fuzz/seeds/$target"/* $fixtures; do
        [ -f "$f" ] && cp "$f" "$out/$target/corpus/"
    done
    "$bin" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 -reload=0 \
        -print_final_stats=1 -artifact_prefix="$out/$target/found/" "$out/$target/corpus" \
        >"$out/$target/log" 2>&1 &
    pids+=($!)
    names+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
    target=${names[$i]}
    log=$out/$target/log
    wait "${pids[$i]}"
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    if [ "$rc" -eq 0 ]; then
        echo "fuzz: $target passed: ${runs:-?} runs, ${rate:-?} a second"
        continue
    fi
    failed=1
    echo "fuzz: $target FAILED (exit $rc) after ${runs:-?} runs; its log: $log"
    sed -n '/^==[0-9]*==.*ERROR\|^SUMMARY\|runtime error/p' "$log" | head -5
    # Where the target stopped: the check that failed, or the reader's frame.
    grep -m1 ' in .*fuzz/fuzz_[a-z_]*\.cpp' "$log"
    input=$(sed -n 's/.*Test unit written to //p' "$log")
    if [ -n "$input" ]; then
        echo "fuzz: $target: the input that failed: $input"
        for s in fuzz/seeds/"$target"/*; do
            cmp -s "$s" "$input" && echo "fuzz: $target: it is the seed $s"
        done
        echo "fuzz: run it again with: $build/fuzz/$target $input"
    fi
done
[ "$failed" -eq 0 ] && echo "fuzz: all ${#names[@]} targets passed"
exit "$failed"
