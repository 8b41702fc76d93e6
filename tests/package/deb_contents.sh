#!/usr/bin/env bash
# deb_contents.sh BUILD_DIR VERSION
# Builds the Debian package from the programs in BUILD_DIR into a folder of its own, unpacks
# it (dpkg-deb -x) and checks what an installer gets: the programs, the templates, the
# desktop entries with their icons, the guide with its pictures, the declared dependencies,
# and that the unpacked tarti answers --version and --help without a display and creates a
# data root.
set -euo pipefail
build=$1
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/tarti-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1))"
dpkg-deb -x "$deb" "$work/root"
root=$work/root

[ "$(dpkg-deb -f "$deb" Package)" = tarti ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
# From dpkg-shlibdeps, so they follow what the programs link; the drivers loaded at run time
# are declared by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6serialport6 \
    libqt6printsupport6 libqt6sql6-sqlite qt6-qpa-plugins; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# A package built by an ordinary user must still install files owned by root.
if dpkg-deb -c "$deb" | awk '{print $2}' | grep -v '^root/root$' | grep -q .; then
    fail "files not owned by root/root"
fi

for program in tarti KORALIN tarti-sim; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program missing"
done
[ -x "$root/usr/share/tarti/printers.sh" ] || fail "usr/share/tarti/printers.sh missing"
for template in "$source_dir"/src/documents/templates/*.fr3 \
    "$source_dir"/src/documents/templates/builtin/*.fr3; do
    relative=${template#"$source_dir"/src/documents/templates/}
    cmp -s "$template" "$root/usr/share/tarti/templates/$relative" ||
        fail "template $relative missing or different"
done
for entry in tarti KORALIN; do
    desktop=$root/usr/share/applications/$entry.desktop
    [ -f "$desktop" ] || {
        fail "$entry.desktop missing"
        continue
    }
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$root/usr/bin/${exec_line%% *}" ] || fail "$entry.desktop starts '$exec_line'"
    [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "$entry.desktop icon '$icon' missing"
done
guide=$root/usr/share/doc/tarti/kullanma-klavuzu.md
if [ -f "$guide" ]; then
    for picture in $(grep -o '](img/[^)]*)' "$guide" | sed 's/^](//; s/)$//'); do
        [ -f "$root/usr/share/doc/tarti/$picture" ] || fail "guide picture $picture missing"
    done
else
    fail "operator's guide missing"
fi

# The system's Qt, no display: what an installer types over SSH.
run_tarti() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tarti" "$@"; }
shown=$(run_tarti --version) || fail "tarti --version exited with $?"
[ "$shown" = "tarti $version" ] || fail "tarti --version printed '$shown'"
help=$(run_tarti --help) || fail "tarti --help exited with $?"
for option in --root --init-only --connection --version; do
    grep -q -- "$option" <<<"$help" || fail "tarti --help does not mention $option"
done
if run_tarti --root "$work/site" --init-only >"$work/init.log" 2>&1; then
    cmp -s "$root/usr/share/tarti/templates/kantarfisi.fr3" "$work/site/rapor/kantarfisi.fr3" ||
        fail "the new data root's ticket template differs from the packaged one"
    [ -f "$work/site/data/server.db" ] || fail "no data/server.db in the new data root"
else
    cat "$work/init.log" >&2
    fail "tarti --init-only failed"
fi

((failures == 0)) || exit 1
echo "package checked: $(dpkg-deb -c "$deb" | wc -l) entries"
