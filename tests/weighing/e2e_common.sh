# Sourced by the end-to-end runs of the weighing screens (e2e_*.sh) after they set `repo`,
# `build`, `out` and `self_args` (what re-running the script under Xvfb passes on):
#   e2e_require          skips (exit 77) where a part is missing; a failure in CI
#   e2e_start_printing   a private CUPS scheduler with the queues "Fis" and "irsaliye"
#   e2e_start_program R  simulated indicators on COM1 (14250 kg) and COM2 (8760 kg) and tarti
#                        on root R under the test display; sets `window` (the main screen)
#   keys ...             key presses with a pause after them
#   wait_window NAME     the id of the window titled NAME, or a failure
#   answer_printer_questions N   No to every "YAZICI" question, then waits for N tickets

missing() {
    echo "SKIP: $1"
    [ -n "${CI:-}" ] && { echo "FAIL: in CI nothing may be missing"; exit 1; }
    exit 77
}

e2e_require() {
    for tool in xvfb-run xdotool import cupsd sqlite3 pdftotext; do
        command -v "$tool" >/dev/null || missing "$tool missing"
    done
    [ "$(id -u)" = 0 ] || missing "the private CUPS scheduler needs root"
    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "${self_args[@]}"
    fi
}

pids=()
e2e_cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    "$repo/scripts/cups-test.sh" stop "$out/print" || true
}

e2e_start_printing() {
    "$repo/scripts/cups-test.sh" stop "$out/print" 2>/dev/null || true
    rm -rf "$out"
    mkdir -p "$out"
    trap e2e_cleanup EXIT
    CUPS_SERVER=$("$repo/scripts/cups-test.sh" start "$out/print")
    export CUPS_SERVER
}

wait_window() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "FAIL: the window \"$1\" did not appear" >&2; exit 1; }
    echo "$id"
}

e2e_start_program() {
    local root=$1
    for side in 1:14250 2:8760; do
        "$build/tools/tarti-sim" indicator --model VARSAYILAN --weight "${side#*:}" --root "$root" \
            --com "${side%%:*}" >"$out/indicator-${side%%:*}.tty" 2>/dev/null &
        pids+=($!)
        for _ in $(seq 50); do grep -q "^COM${side%%:*}=" "$root/tarti.ini" 2>/dev/null && break; sleep 0.1; done
    done
    # A real window on the test display, whatever platform the suite runs the other tests on.
    QT_QPA_PLATFORM=xcb "$build/src/tarti" --root "$root" >"$out/tarti.log" 2>&1 &
    pids+=($!)
    window=$(wait_window "TARTIM EKRANI")
    sleep 2 # the live weights arrive
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

keys() { xdotool key --delay 80 "$@"; sleep 0.3; }

# Each "YAZICI" question is answered No (Escape) once its box is up: no second ticket, and no
# waybill if the site offers one. Then waits for ticket number $1 in the "Fis" queue.
answer_printer_questions() {
    local answered=0
    for _ in $(seq 100); do
        box=$(xdotool search --name "^YAZICI$" 2>/dev/null | head -1 || true)
        if [ -n "$box" ]; then
            [ $answered = 0 ] && import -window root "$out/question-$1.png"
            xdotool windowfocus "$box" 2>/dev/null || true
            keys Escape
            answered=$((answered + 1))
            sleep 0.5
        elif [ $answered -gt 0 ]; then
            break
        else
            sleep 0.1
        fi
    done
    for _ in $(seq 100); do
        [ "$(ls "$out"/print/Fis-job*.pdf 2>/dev/null | wc -l)" -ge "$1" ] && break
        sleep 0.1
    done
    sleep 0.5
}
