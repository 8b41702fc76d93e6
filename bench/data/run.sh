#!/usr/bin/env bash
# Generates roots of 10k, 100k and 1M weighings (kept under /tmp between runs) and measures
# opening the data module on each, one process per size so peak memory is its own.
set -euo pipefail
build=${1:-$(dirname "$0")/../../build}
for n in 10000 100000 1000000; do
    root=/tmp/tarti-bench-$n
    [ -f "$root/data/tarti.db" ] || "$build/bench/data/tarti-gen" --root "$root" --weighings "$n"
    echo "== $n weighings"
    "$build/bench/data/bench_data_open" --root "$root" --benchmark_format=console 2>/dev/null | grep OpenDataModule
done
