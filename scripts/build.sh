#!/usr/bin/env bash
# Configures (once) and builds everything into ./build.
# With TARTI_SANITIZE=1 it builds into ./build-sanitize instead, with AddressSanitizer and
# UndefinedBehaviorSanitizer and without the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${TARTI_SANITIZE:-}" ]; then
    dir=build-sanitize
    options=(-DTARTI_SANITIZE=ON -DTARTI_BENCH=OFF)
else
    dir=build
    options=()
fi
[ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "$@"
