#!/usr/bin/env bash
# Builds the fuzz targets with clang (into build-fuzz) and runs each for SECONDS (default
# 300), starting from the corpus kept beside this script; inputs that reach new code are
# merged back into that corpus. A crash or a hang stops the run with the target's report.
#   bench/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
seconds=${1:-300}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(weight_frame card_id connection_text report_template board_settings)

build="$repo/build-fuzz"
# Configured every time (cheap), so a target added since the last run is known.
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARTI_FUZZ=ON -DTARTI_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

for target in "${targets[@]}"; do
    corpus="$here/corpus/$target"
    work=$(mktemp -d)
    mkdir -p "$corpus"
    echo "== $target: $seconds s"
    # A crash leaves its input in the target's working folder, kept and named on failure.
    (cd "$work" && ASAN_OPTIONS=detect_leaks=0 "$build/bench/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "$work" "$corpus" 2>&1 |
        grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==ERROR|SUMMARY|Done)") ||
        true
    if ls "$work"/crash-* "$work"/timeout-* >/dev/null 2>&1; then
        echo "$target failed; its input is kept in $work" >&2
        exit 1
    fi
    "$build/bench/fuzz/fuzz_$target" -merge=1 "$corpus" "$work" >/dev/null 2>&1
    rm -rf "$work"
done
