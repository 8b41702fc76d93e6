#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite through CTest.
# A throwaway PostgreSQL server is started for the data-layer tests and stopped afterwards.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh

pgdir=$(mktemp -d /tmp/tarti-pg.XXXXXX)
chmod 755 "$pgdir"
trap 'scripts/pg-test-server.sh stop "$pgdir"; rm -rf "$pgdir"' EXIT
TARTI_TEST_PG=$(scripts/pg-test-server.sh start "$pgdir")
export TARTI_TEST_PG QT_QPA_PLATFORM=offscreen

cd build
ctest --output-on-failure -j"$(nproc)" "$@"
