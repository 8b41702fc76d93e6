#!/usr/bin/env bash
# The print queues tarti prints on after a weighing: "Fis" (the ticket) and "irsaliye" (the
# waybill). When one is missing from the system's CUPS, offers to create it as a PDF printer
# (CUPS-PDF), so the first ticket can be seen without a real printer.
#   scripts/printers.sh          asks y/N on a terminal; without one, only says what is missing
#   scripts/printers.sh --yes    creates the missing queues without asking (./run.sh --demo)
# Queues that exist are never changed: a site that pointed them at its printers keeps them.
set -euo pipefail
queues=(Fis irsaliye)
ask=1
[[ "${1:-}" == "--yes" ]] && ask=0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

missing_queues() {
    local q
    for q in "${queues[@]}"; do
        lpstat -p "$q" >/dev/null 2>&1 || echo "$q"
    done
}

# The system scheduler, started only when it is not running (a fresh machine or a container
# without an init system does not start it on its own).
start_scheduler() {
    scheduler_running && return 0
    echo "Starting the CUPS scheduler…"
    "${sudo_cmd[@]}" service cups start >/dev/null 2>&1 ||
        "${sudo_cmd[@]}" /usr/sbin/cupsd >/dev/null 2>&1 || true
    for _ in $(seq 50); do
        scheduler_running && return 0
        sleep 0.1
    done
    echo "The CUPS scheduler does not start; the printers Fis and irsaliye were not created." >&2
    return 1
}

# The CUPS-PDF driver: "-m <model>" as the scheduler lists it, else "-P <file>".
pdf_driver() {
    local models
    models=$("${sudo_cmd[@]}" lpinfo -m 2>/dev/null | awk '{print $1}' | grep -i 'cups-pdf/' || true)
    if [ -n "$models" ]; then
        echo "-m"
        grep -m1 '_opt' <<<"$models" || head -1 <<<"$models"
    elif [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]; then
        printf '%s\n' -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    fi
}

# Where CUPS-PDF writes the jobs of the user running tarti.
pdf_folder() {
    local out
    out=$(awk '$1 == "Out" {print $2}' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
    out=${out:-/var/spool/cups-pdf/\$\{USER\}}
    out=${out//\$\{HOME\}/$HOME}
    echo "${out//\$\{USER\}/$(id -un)}"
}

# Without a running scheduler the queues cannot be looked up: the question then covers
# starting it too, and only the queues found missing afterwards are created.
if scheduler_running; then
    mapfile -t missing < <(missing_queues)
    ((${#missing[@]})) || exit 0
    problem="No printer ${missing[*]}"
else
    problem="The CUPS scheduler is not running (printers Fis and irsaliye)"
fi

if ((ask)); then
    if [ ! -t 0 ] || [ ! -t 1 ]; then
        echo "Note: ${problem,}; tarti prints tickets on Fis and waybills on irsaliye." \
            "Run ./run.sh on a terminal, or ./run.sh --demo, to set them up as PDF printers."
        exit 0
    fi
    read -r -p "$problem. Set up as PDF printers (CUPS-PDF)? [y/N] " answer
    [[ "$answer" =~ ^[YyEe] ]] || exit 0
fi

start_scheduler || exit 0
mapfile -t missing < <(missing_queues)
((${#missing[@]})) || exit 0
mapfile -t driver < <(pdf_driver)
if ((${#driver[@]} == 0)); then
    echo "No CUPS-PDF driver (package printer-driver-cups-pdf); printers not created." >&2
    exit 0
fi
for q in "${missing[@]}"; do
    # lpadmin warns that printer drivers are deprecated (the queue works all the same), so its
    # output is shown only when it fails.
    if ! said=$("${sudo_cmd[@]}" lpadmin -p "$q" -E -v cups-pdf:/ "${driver[@]}" 2>&1); then
        echo "Printer $q was not created: $said" >&2
        continue
    fi
    echo "Created printer $q (PDF): its jobs land in $(pdf_folder)"
done
