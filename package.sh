#!/usr/bin/env bash
# Builds the Debian package of tarti, KORALIN and tarti-sim into build/ (tarti_<version>_<arch>.deb).
# Install it with: sudo apt install ./build/tarti_*.deb
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh --target package
ls -1 build/*.deb
