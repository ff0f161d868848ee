#!/usr/bin/env bash
# A private CUPS scheduler with one cups-pdf queue, "PDF", as its default
# printer, so that the printing test can send a page through a real queue
# and find it as a PDF file. It leaves the machine's own CUPS set-up alone:
# its configuration, spool and socket all live in one folder.
#
# Usage: scripts/print-queue.sh start DIR   starts it; prints the variables to
#                                          export (CUPS_SERVER, LPDEST,
#                                          QUILLMARK_PRINT_DIR) on stdout
#        scripts/print-queue.sh stop DIR    stops it and removes DIR
#        scripts/print-queue.sh kill DIR    ends the scheduler at once, as a
#                                          crash would, and keeps DIR
#        scripts/print-queue.sh restart DIR runs the scheduler of DIR again
#        scripts/print-queue.sh freeze DIR  stops the scheduler answering
#                                          (SIGSTOP), as a hung server would
#        scripts/print-queue.sh thaw DIR    lets it answer again
# Needs root or password-less sudo; "start" fails (status 1) where it cannot
# run a queue, and the printing test then skips.
set -euo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop|kill|restart|freeze|thaw DIR" >&2
  exit 2
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "print queue: neither root nor password-less sudo; printing through a queue is not tested" >&2
  exit 1
fi

# cups-pdf reads the settings of the queue cups-pdf:/NAME from this file.
instance="quillmark$(printf '%s' "$dir" | cksum | cut -d' ' -f1)"
instance_conf="/etc/cups/cups-pdf-$instance.conf"

# Runs the scheduler on the folder's configuration and waits (bounded) until
# it answers; sets running=yes when it does.
launch() {
  "${as_root[@]}" /usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    </dev/null >>"$dir/cupsd.out" 2>&1 &
  echo $! | "${as_root[@]}" tee "$dir/cupsd.pid" >/dev/null
  export CUPS_SERVER="$dir/cups.sock"
  running=no
  for _ in $(seq 100); do
    if lpstat -r 2>/dev/null | grep -q 'is running'; then running=yes; break; fi
    sleep 0.1
  done
}

# Adds the cups-pdf queue "PDF" and makes it the default.
add_queue() {
  local ppd
  ppd=$("${as_root[@]}" env CUPS_SERVER="$CUPS_SERVER" lpinfo -m 2>/dev/null |
        awk '/CUPS-PDF_opt\.ppd/ {print $1; exit}' || true)
  [ -n "$ppd" ] || ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
  "${as_root[@]}" env CUPS_SERVER="$CUPS_SERVER" lpadmin -p PDF -E -v "cups-pdf:/$instance" -m "$ppd" 2>/dev/null &&
    "${as_root[@]}" env CUPS_SERVER="$CUPS_SERVER" lpadmin -d PDF
}

if [ "$action" = kill ]; then
  [ -f "$dir/cupsd.pid" ] || exit 1
  pid=$(cat "$dir/cupsd.pid")
  "${as_root[@]}" kill -KILL "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    "${as_root[@]}" kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
  done
  exit 1
fi

if [ "$action" = freeze ] || [ "$action" = thaw ]; then
  [ -f "$dir/cupsd.pid" ] || exit 1
  signal=STOP
  [ "$action" = thaw ] && signal=CONT
  "${as_root[@]}" kill -"$signal" "$(cat "$dir/cupsd.pid")"
  exit
fi

if [ "$action" = restart ]; then
  [ -f "$dir/etc/cupsd.conf" ] || exit 1
  launch
  [ "$running" = yes ] || exit 1
  # A scheduler killed soon after the queue was added may not have saved it.
  lpstat -p PDF >/dev/null 2>&1 || add_queue
  exit
fi

if [ "$action" = stop ]; then
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    "${as_root[@]}" kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      "${as_root[@]}" kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  "${as_root[@]}" rm -f "$instance_conf"
  "${as_root[@]}" rm -rf "$dir"
  exit 0
fi

[ "$action" = start ] || { echo "usage: $0 start|stop|kill|restart|freeze|thaw DIR" >&2; exit 2; }
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat /usr/lib/cups/backend/cups-pdf; do
  if [ ! -x "$tool" ]; then
    echo "print queue: $tool is missing; printing through a queue is not tested" >&2
    exit 1
  fi
done
"${as_root[@]}" mkdir -p "$dir"/{etc/ppd,spool,cache,state,log,pdfspool}
"${as_root[@]}" mkdir -p -m 1777 "$dir/tmp" "$dir/out"
# The filters run as the scheduler's unprivileged user and must reach these.
"${as_root[@]}" chmod 755 "$dir" "$dir/etc" "$dir/cache" "$dir/state" "$dir/log"

"${as_root[@]}" tee "$dir/etc/cupsd.conf" >/dev/null <<EOF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
"${as_root[@]}" tee "$dir/etc/cups-files.conf" >/dev/null <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Sandboxing Relaxed
EOF
"${as_root[@]}" tee "$instance_conf" >/dev/null <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/pdfspool
Log $dir/log
EOF

launch
if [ "$running" != yes ]; then
  echo "print queue: the scheduler did not start; see $dir/cupsd.out" >&2
  bash "$0" stop "$dir" || true
  exit 1
fi
if ! add_queue; then
  echo "print queue: could not add the cups-pdf queue" >&2
  bash "$0" stop "$dir" || true
  exit 1
fi

echo "export CUPS_SERVER='$dir/cups.sock'"
# A destination named in the user's own lpoptions would win over the
# scheduler's default; this one is named outright.
echo "export LPDEST=PDF"
echo "export QUILLMARK_PRINT_DIR='$dir/out'"
