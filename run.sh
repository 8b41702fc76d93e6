#!/usr/bin/env bash
# Installs what is missing, builds, and starts tarti. The data root is created on first run.
#   ./run.sh [--root DIR] [tarti options]
#   ./run.sh --demo [DIR]   two simulated indicators on COM1 and COM2 of a demo data root
#                           (default build/demo-root); change a weight with
#                           echo 5000 > DIR/indicator-a.in   (or indicator-b.in)
# Missing print queues "Fis" and "irsaliye" are offered as PDF printers (asked on a terminal,
# made without asking with --demo); see scripts/printers.sh.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
mkdir -p build
echo "Building tarti… (log: build/build.log)"
if ! scripts/build.sh >build/build.log 2>&1; then
    tail -n 40 build/build.log >&2
    echo "The build failed; the whole log is in build/build.log." >&2
    exit 1
fi
# Printing is not needed to start: a failure here is reported and tarti starts anyway.
if [[ "${1:-}" == "--demo" ]]; then
    scripts/printers.sh --yes || echo "The printers could not be set up (see above)." >&2
else
    scripts/printers.sh || echo "The printers could not be set up (see above)." >&2
fi
if [[ "${1:-}" == "--demo" ]]; then
    demo_root="$(realpath -m "${2:-build/demo-root}")"
    mkdir -p "$demo_root"
    sim_pids=()
    trap 'kill "${sim_pids[@]}" 2>/dev/null || true' EXIT
    # The rows of a new database read COM1 and COM2 at 57600,N,8,1 with message length 8,
    # start 2, take 5, find 65: the simulator's model VARSAYILAN sends just that.
    # One after the other: each writes its COM port into the same settings file.
    for side in a:1:12340 b:2:8760; do
        IFS=: read -r name com weight <<<"$side"
        fifo="$demo_root/indicator-$name.in"
        tty_file="$demo_root/indicator-$name.tty"
        [[ -p "$fifo" ]] || { rm -f "$fifo"; mkfifo "$fifo"; }
        : >"$tty_file"
        build/tools/tarti-sim indicator --model VARSAYILAN --weight "$weight" \
            --root "$demo_root" --com "$com" <>"$fifo" >"$tty_file" 2>/dev/null &
        sim_pids+=($!)
        for _ in $(seq 50); do grep -q "^COM$com=" "$demo_root/tarti.ini" 2>/dev/null && break; sleep 0.1; done
        echo "indicator $name: COM$com = $(head -1 "$tty_file"), $weight kg" \
             "(new weight: echo KG > $fifo)"
    done
    build/src/tarti --root "$demo_root"
    exit
fi
exec build/src/tarti "$@"
