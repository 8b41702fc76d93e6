#!/usr/bin/env bash
# An operator's two-pass weighing, end to end, on a display of its own:
#   tests/weighing/e2e_operator.sh [BUILD_DIR] [OUT_DIR]
# A new data root, a simulated indicator on COM1 (14250 kg) and COM2 (8760 kg), the print
# queues "Fis" and "irsaliye" of a private CUPS scheduler (scripts/cups-test.sh, needs root),
# the program under Xvfb driven by keys only: plate, Enter through the fields, "TARTIM - A"
# with the space bar (Enter moves on from the weigh buttons), "KAYDET" with Enter, No to the
# repeat question; then "2.TARTI" on the saved vehicle,
# "TARTIM - B", "KAYDET", and "Geri Al" from the completed list's menu. Checks the records in
# the database and both tickets in the "Fis" queue; leaves screenshots in OUT_DIR.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$repo/build}")
out=$(realpath -m "${2:-/tmp/tarti-e2e}")
self_args=("$build" "$out")
# Skipped (exit 77) where its parts are missing: the private scheduler needs root. In CI,
# where test.sh installs everything and runs as root, a missing part is a failure.
source "$repo/tests/weighing/e2e_common.sh"
e2e_require
e2e_start_printing
root=$out/root
"$build/src/tarti" --root "$root" --init-only >/dev/null
e2e_start_program "$root"
import -window root "$out/1-idle.png"

xdotool type --delay 60 "34abc123"
keys Return          # leaves the plate: a new record, the focus on the company code
keys Return Return   # company and product left empty
xdotool type --delay 60 "ali veli"
keys Return          # destination
xdotool type --delay 60 "izmit"
keys Return Return Return Return Return Return # to "TARTIM - A"
import -window root "$out/2-entered.png"
keys space           # weigh on indicator A
sleep 1
import -window root "$out/3-weighed.png"
keys Return Return   # Enter moves on from the weigh buttons, to "KAYDET"
keys Return          # Enter presses the other buttons: save and print
answer_printer_questions 1
import -window root "$out/5-saved.png"

# The second weighing: from the plate field Tab reaches "2.TARTI" past the four buttons of the
# free screen; the saved vehicle is the selected row of the open list.
keys Tab Tab Tab Tab Tab
keys Return
second=$(wait_window "2. TARTI EKRANI")
sleep 0.5
import -window root "$out/6-second-screen.png"
keys Tab             # from "TARTIM - A" to "TARTIM - B"
keys Return          # weigh on indicator B
sleep 1
import -window root "$out/7-second-weighed.png"
keys Tab             # to "KAYDET"
keys Return
answer_printer_questions 2
import -window root "$out/8-completed.png"

db=$root/data/tarti.db
row=$(sqlite3 "$db" "SELECT \"Plaka\"||'|'||\"Con\"||'|'||\"Fis No\"||'|'||\"Giris Tartisi\"||'|'||\"Sofor\"||'|'||\"Sevk Yeri\"||'|'||\"Firma Kodu\" FROM tartim")
completed=$(sqlite3 "$db" "SELECT \"Cikis Tartisi\"||'|'||\"Net\"||'|'||\"TCont\"||'|'||(SELECT COUNT(*) FROM tartimyedek) FROM tartim")
counter=$(sqlite3 "$db" "SELECT \"FisNo\" FROM \"FisNo\"")
echo "record: $row; exit side: $completed; counter: $counter"
ticket=$(ls "$out"/print/Fis-job*.pdf 2>/dev/null | head -1 || true)
second_ticket=$(ls "$out"/print/Fis-job*.pdf 2>/dev/null | sed -n 2p || true)
echo "tickets: ${ticket:-none} ${second_ticket:-none}"

# "Geri Al" from the completed list's menu: past the six buttons and the open list to the
# completed list, the menu key, the third entry.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
keys Tab Tab Tab Tab Tab Tab Tab Tab
keys Menu
sleep 0.3
import -window root "$out/9-menu.png"
keys Down Down Down Return
sleep 0.5
import -window root "$out/10-taken-back.png"
taken_back=$(sqlite3 "$db" "SELECT \"Con\"||'|'||\"Net\"||'|'||(SELECT COUNT(*) FROM tartimyedek) FROM tartim")
echo "after take-back: $taken_back"
status=0
# Caps Lock is on (the main screen switches it on): on the US layout of the test display the
# i key then gives I; on a Turkish layout it gives İ.
[ "$row" = "34ABC123|2|1|14250|ALI VELI|IZMIT|999999999" ] || { echo "FAIL: record"; status=1; }
[ "$completed" = "8760|5490|2|1" ] || { echo "FAIL: second weighing"; status=1; }
[ "$taken_back" = "1|0|0" ] || { echo "FAIL: take-back"; status=1; }
[ "$counter" = 1 ] || { echo "FAIL: counter"; status=1; }
if [ -n "$ticket" ] && pdftotext "$ticket" - | grep -q 34ABC123 && pdftotext "$ticket" - | grep -q 14250; then
    echo "ticket in the Fis queue names the plate and the weight"
else
    echo "FAIL: no ticket with the plate and weight in the Fis queue"
    status=1
fi
if [ -n "$second_ticket" ] && pdftotext -layout "$second_ticket" - | grep -q 14250 &&
    pdftotext -layout "$second_ticket" - | grep -q 8760 && pdftotext -layout "$second_ticket" - | grep -q 5490; then
    echo "the second ticket shows both weights and the net"
else
    echo "FAIL: no second ticket with both weights and the net in the Fis queue"
    status=1
fi
[ $status = 0 ] && echo "PASS"
exit $status
