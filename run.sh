#!/usr/bin/env bash
# Installs what is missing, builds, and starts tarti. The data root is created on first run.
#   ./run.sh [--root DIR] [tarti options]
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
exec build/src/tarti "$@"
