#!/usr/bin/env bash
# start DIR | stop DIR: a private CUPS scheduler with the print queues "Fis" and "irsaliye"
# for the printing tests. `start` prints the scheduler's socket: export it as CUPS_SERVER, and
# the program's printers are these queues only.
#
# Each queue hands the program's PDF unchanged to a small backend that stores it as
# DIR/<queue>-job<N>.pdf, so the tests read exactly what the program printed (cups-pdf
# re-renders through Ghostscript and loses the text layer pdftotext needs).
# The scheduler, its configuration, spool and logs live under DIR/cups: the system's own
# CUPS and its printers are not touched, and two test runs do not meet. Needs root (the
# scheduler runs its backends as lp). `start` is idempotent and fast.
set -euo pipefail
cmd=$1 dir=$2
base=$dir/cups
socket=$base/cups.sock
export CUPS_SERVER=$socket

running() {
    [ -f "$base/state/cupsd.pid" ] && kill -0 "$(cat "$base/state/cupsd.pid")" 2>/dev/null &&
        lpstat -r 2>/dev/null | grep -q "is running"
}

write_setup() {
    mkdir -p "$dir" "$base/conf" "$base/spool/tmp" "$base/state" "$base/cache" "$base/log" \
        "$base/bin/backend"
    chmod 1777 "$dir"
    chmod 0710 "$base/spool"
    for part in filter daemon cgi-bin monitor notifier driver; do
        [ -e "/usr/lib/cups/$part" ] && ln -sfn "/usr/lib/cups/$part" "$base/bin/$part"
    done
    cat >"$base/bin/backend/tarti-pdf" <<'EOF'
#!/bin/sh
# tarti-pdf: stores each job's document unchanged in the folder of the device URI.
if [ $# -eq 0 ]; then echo 'direct tarti-pdf "Unknown" "Tarti test PDF folder"'; exit 0; fi
umask 022
dir=${DEVICE_URI#tarti-pdf:}
out="$dir/$PRINTER-job$1.pdf"
if [ -n "$6" ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi
mv "$out.part" "$out"
EOF
    chmod 0755 "$base/bin/backend/tarti-pdf"
    cat >"$base/conf/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$base/conf/cups-files.conf" <<EOF
ServerRoot $base/conf
RequestRoot $base/spool
TempDir $base/spool/tmp
StateDir $base/state
CacheDir $base/cache
ServerBin $base/bin
DataDir /usr/share/cups
ErrorLog $base/log/error_log
AccessLog $base/log/access_log
PageLog $base/log/page_log
SystemGroup root
EOF
    # A PDF-in, PDF-out driver description: the job reaches the backend without conversion.
    local source=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    if [ -f "$source" ]; then
        sed 's|^\*% cupsFilter:.*|*cupsFilter2: "application/pdf application/pdf 0 -"|' \
            "$source" >"$base/passthrough.ppd"
    fi
}

case $cmd in
start)
    if ! running; then
        write_setup
        cupsd -c "$base/conf/cupsd.conf" -s "$base/conf/cups-files.conf"
        for _ in $(seq 50); do
            running && break
            sleep 0.1
        done
        running
    fi
    if [ -f "$base/passthrough.ppd" ]; then
        driver=(-P "$base/passthrough.ppd")
    else
        driver=(-m raw)
    fi
    for q in Fis irsaliye; do
        lpadmin -p "$q" -E -v "tarti-pdf:$dir" "${driver[@]}" 2>/dev/null
    done
    lpstat -p Fis irsaliye >/dev/null
    echo "$socket"
    ;;
stop)
    if [ -f "$base/state/cupsd.pid" ]; then
        kill "$(cat "$base/state/cupsd.pid")" 2>/dev/null || true
    fi
    ;;
esac
