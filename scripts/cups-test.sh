#!/usr/bin/env bash
# start DIR | stop DIR: the print queues "Fis" and "irsaliye" for the printing tests.
# Each queue hands the program's PDF unchanged to a small backend that stores it as
# DIR/<queue>-job<N>.pdf, so the tests read exactly what the program printed (cups-pdf
# re-renders through Ghostscript and loses the text layer pdftotext needs).
# Needs root (a backend and queues are installed). `start` is idempotent and fast: the
# scheduler is started only when it is not running, queues are (re)pointed at DIR.
set -euo pipefail
cmd=$1 dir=$2
backend=/usr/lib/cups/backend/tarti-pdf
queues=(Fis irsaliye)

write_backend() {
    local tmp
    tmp=$(mktemp)
    cat >"$tmp" <<'EOF'
#!/bin/sh
# tarti-pdf: stores each job's document unchanged in the folder of the device URI.
if [ $# -eq 0 ]; then echo 'direct tarti-pdf "Unknown" "Tarti test PDF folder"'; exit 0; fi
umask 022
dir=${DEVICE_URI#tarti-pdf:}
out="$dir/$PRINTER-job$1.pdf"
if [ -n "$6" ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi
mv "$out.part" "$out"
EOF
    cmp -s "$tmp" "$backend" || install -m 0755 "$tmp" "$backend"
    rm -f "$tmp"
}

# A PDF-in, PDF-out driver description: the job reaches the backend without conversion.
write_ppd() {
    local source=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    if [ -f "$source" ]; then
        sed 's|^\*% cupsFilter:.*|*cupsFilter2: "application/pdf application/pdf 0 -"|' \
            "$source" >"$dir/passthrough.ppd"
    else
        return 1
    fi
}

case $cmd in
start)
    mkdir -p "$dir"
    chmod 1777 "$dir"
    write_backend
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        cupsd
        touch "$dir/.started-cupsd"
        for _ in $(seq 50); do
            lpstat -r 2>/dev/null | grep -q "is running" && break
            sleep 0.1
        done
    fi
    if write_ppd; then
        driver=(-P "$dir/passthrough.ppd")
    else
        driver=(-m raw)
    fi
    for q in "${queues[@]}"; do
        lpadmin -p "$q" -E -v "tarti-pdf:$dir" "${driver[@]}" 2>/dev/null
    done
    lpstat -p "${queues[@]}" >/dev/null
    ;;
stop)
    for q in "${queues[@]}"; do
        lpadmin -x "$q" 2>/dev/null || true
    done
    if [ -f "$dir/.started-cupsd" ] && [ -f /run/cups/cupsd.pid ]; then
        kill "$(cat /run/cups/cupsd.pid)" 2>/dev/null || true
    fi
    ;;
esac
