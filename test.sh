#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite through CTest.
# A throwaway PostgreSQL server is started for the data-layer tests and stopped afterwards.
# TARTI_SANITIZE=1 ./test.sh runs the suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-sanitize).
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)
scripts/deps.sh
scripts/build.sh

pgdir=$(mktemp -d /tmp/tarti-pg.XXXXXX)
chmod 755 "$pgdir"
cupsdir=$(mktemp -d /tmp/tarti-cups.XXXXXX)
stop_services() {
    "$here/scripts/pg-test-server.sh" stop "$pgdir"
    "$here/scripts/cups-test.sh" stop "$cupsdir" || true
    rm -rf "$pgdir" "$cupsdir"
}
trap stop_services EXIT
TARTI_TEST_PG=$(scripts/pg-test-server.sh start "$pgdir")
export TARTI_TEST_PG QT_QPA_PLATFORM=offscreen
# A private scheduler with the print queues "Fis" and "irsaliye", writing PDFs into $cupsdir;
# the print tests skip without it.
if [ "$(id -u)" -eq 0 ] && CUPS_SERVER=$(scripts/cups-test.sh start "$cupsdir"); then
    export CUPS_SERVER TARTI_TEST_CUPS=1 TARTI_TEST_CUPS_OUT="$cupsdir"
elif [ -n "${CI:-}" ]; then
    echo "The print queues could not be started; CI runs every test." >&2
    exit 1
fi

build=build
if [ -n "${TARTI_SANITIZE:-}" ]; then
    build=build-sanitize
    # Qt and the drivers keep some memory until exit on purpose: leaks are not failures here.
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
    # Left out there: the package (not a memory question) and the list's end-to-end run,
    # whose 100,000 weighings come from the benchmarks' generator, not built there.
    set -- -E '^(package_deb|weighing_e2e_list)$' "$@"
fi
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
