#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test tarti and KORALIN.
# dpkg-dev gives dpkg-shlibdeps, which the Debian package needs for its dependencies;
# ccache and lld only make rebuilds faster. libsqlite3-dev: the report views ask SQLite for the
# connection's station through a function tarti registers; python3-openpyxl reads exported
# workbooks back in the tests.
# Only what is missing is installed, so a second run costs a few dpkg look-ups.
set -euo pipefail
packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-qpa-plugins
    libqt6sql6-sqlite libqt6sql6-psql
    libxlsxwriter-dev libsqlite3-dev libx11-dev libbenchmark-dev
    postgresql cups cups-bsd cups-client printer-driver-cups-pdf
    xvfb xauth poppler-utils xdotool imagemagick sqlite3
    dpkg-dev ccache lld python3-openpyxl
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
