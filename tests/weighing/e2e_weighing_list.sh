#!/usr/bin/env bash
# A correction from the weighing list, end to end, on a display of its own:
#   tests/weighing/e2e_weighing_list.sh [BUILD_DIR] [OUT_DIR]
# A root with 100,000 generated weighings and one more completed weighing of 34E2E99, the print
# queues of a private CUPS scheduler, the program under Xvfb driven by keys only: "Düzelt" from
# the completed list's menu opens the weighing list on its completed weighings; the plate is
# found with "BUL", corrected with "Düzelt" (a new driver) and stored with "Kaydet". Checks the
# record, its backup row and the correction log, and the reprinted ticket in the "Fis" queue
# with the new driver; leaves screenshots in OUT_DIR.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$repo/build}")
out=$(realpath -m "${2:-/tmp/tarti-e2e-list}")
self_args=("$build" "$out")
source "$repo/tests/weighing/e2e_common.sh"
[ -x "$build/bench/data/tarti-gen" ] || missing "tarti-gen not built (bench/data)"
e2e_require
e2e_start_printing
root=$out/root
"$build/bench/data/tarti-gen" --root "$root" --weighings 100000 >/dev/null
"$build/src/tarti" --root "$root" --init-only >/dev/null
db=$root/data/tarti.db
columns='"KayitNo", "Fis No", "Plaka", "Sofor", "Firma Kodu", "Firma Adi", "Mamul Kodu", "Mamul Adi", "Irsaliye No", "GC", "Giris Tarihi", "Giris Saati", "Cikis Tarihi", "Cikis Saati", "Giris Tartisi", "Cikis Tartisi", "Net", "Operator", "Con", "TCont"'
values="100001, 100001, '34E2E99', 'ESKİ ŞOFÖR', 1, 'FİRMA 1 A.Ş.', 1, 'MAMUL 1', '123', 'G', '2026-12-12 00:00:00', '08:00', '2026-12-12 00:00:00', '09:30', 12000, 31500, 19500, 'AYŞE', '2', '2'"
for table in tartim tartimyedek; do
    sqlite3 "$db" "INSERT INTO $table ($columns) VALUES ($values)"
done
e2e_start_program "$root"

# "Düzelt" from the completed list's menu (a right click on its second row), the first entry.
xdotool mousemove --window "$window" 300 575 click 3
sleep 0.5
import -window root "$out/0-menu.png"
keys Down Return
list=$(wait_window "TARTIM LİSTESİ")
sleep 0.5
import -window root "$out/1-list.png"
# From "Düzelt" past "İptal Et", "Kaydet" and "Vazgeç" to the plate search; Enter moves on to
# "BUL" and presses it.
keys Tab Tab Tab Tab
xdotool type --delay 60 "34e2e99"
keys Return Return
import -window root "$out/2-found.png"
# Back to "Düzelt": the focus goes to the plate, Enter moves on through the codes to the driver.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
keys Return
keys Return Return Return
keys ctrl+a
xdotool type --delay 60 "yeni sofor"
import -window root "$out/3-corrected.png"
# Enter moves on through the other fields to "Kaydet" and presses it.
for _ in $(seq 12); do
    keys Return
    sleep 0.4
    xdotool search --name "^YAZICI$" >/dev/null 2>&1 && break
done
answer_printer_questions 1
import -window root "$out/4-saved.png"

record=$(sqlite3 "$db" "SELECT \"Sofor\"||'|'||\"Con\"||'|'||\"TCont\"||'|'||\"Net\" FROM tartim WHERE \"KayitNo\" = 100001")
backup=$(sqlite3 "$db" "SELECT \"Sofor\"||'|'||\"Con\"||'|'||\"TCont\"||'|'||\"Net\" FROM tartimyedek WHERE \"KayitNo\" = 100001")
logged=$(sqlite3 "$db" "SELECT \"Eski\"||'>'||\"Yeni\" FROM \"DuzeltmeKaydi\" WHERE \"KayitNo\" = 100001 AND \"Alan\" = 'Sofor'")
echo "record: $record; backup: $backup; log: $logged"
status=0
# Caps Lock is on (the main screen switches it on): on the US layout of the test display the
# i key then gives I.
[ "$record" = "YENI SOFOR|2|4|19500" ] || { echo "FAIL: record"; status=1; }
[ "$backup" = "$record" ] || { echo "FAIL: backup row"; status=1; }
[ "$logged" = "ESKİ ŞOFÖR>YENI SOFOR" ] || { echo "FAIL: correction log"; status=1; }
ticket=$(ls "$out"/print/Fis-job*.pdf 2>/dev/null | head -1 || true)
if [ -n "$ticket" ] && pdftotext "$ticket" - | grep -q "YENI SOFOR" && pdftotext "$ticket" - | grep -q 34E2E99; then
    echo "the reprinted ticket in the Fis queue names the new driver"
else
    echo "FAIL: no ticket with the new driver in the Fis queue"
    status=1
fi
[ $status = 0 ] && echo "PASS"
exit $status
