#!/bin/bash
# Starts `vortanex --serve` on the loopback, exchanges its printed token for the session, and
# loads it with 16 and then 64 kept-alive clients for 10 s each, with the project's own client
# and, where it is installed, with wrk; then stops it by its process id.
#   bench/serve_load.sh [BUILD_DIR [PATH...]]
# With PATH "downloads": each download of one case alone, behind a 3,125-case PDF in
# progress and behind three abandoned ones; then the server's peak memory (VmHWM) with 60
# slow readers of the 3,125-case report and of its PDF.
set -euo pipefail
build=${1:-build}
shift || true
paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(/)
log=$(mktemp)
"$build/vortanex" --serve=127.0.0.1:0 2> "$log" &
server=$!
trap 'kill -TERM "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do grep -q 'token=' "$log" && break; sleep 0.05; done
url=$(sed -n 's/.* at \(http[^ ]*\) .*/\1/p' "$log")
base=${url%%\?token=*}
token=${url##*token=}
session=$(curl -s -X POST -H "Authorization: Bearer $token" "${base}api/session" |
          sed -n 's/.*"session":"\([0-9a-f]*\)".*/\1/p')
[ -n "$session" ] || { echo "serve_load: the token was not exchanged" >&2; exit 1; }
load="$build/bench/http_load"
if [ "${paths[0]}" = downloads ]; then
  one='wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes'
  big='wheel=12+14+16+18+20&cover=1+1.5+2+2.5+3&paving=0+.01+.02+.03+.04&fs=20+21+22+23+24'
  big="$big&fc=1+1.1+1.2+1.3+1.4&continuity=yes"
  each() {
    for kind in rpt csv pdf; do
      "$load" "$url" --once "/download/slab-design.$kind?$one" "$session"
    done
  }
  echo "# alone"; each
  echo "# behind a 3,125-case PDF in progress"
  "$load" "$url" --hold 1 8 "/download/slab-design.pdf?$big" "$session" & held=$!
  sleep 1; each; wait "$held"
  echo "# behind three abandoned 3,125-case PDFs (hung up after 2 s)"
  "$load" "$url" --hold 3 2 "/download/slab-design.pdf?$big" "$session"
  each
  for kind in rpt pdf; do
    "$load" "$url" --hold 60 10 "/download/slab-design.$kind?$big" "$session"
    echo "VmHWM after 60 slow readers of the 3,125-case $kind: $(grep VmHWM /proc/$server/status)"
  done
  exit 0
fi
for path in "${paths[@]}"; do
  for clients in 16 64; do
    "$load" "$url" "$clients" 10 "$path" "$session"
    if command -v wrk > /dev/null; then
      echo "wrk, $clients connections, 10 s, GET $path:"
      wrk -t2 -c"$clients" -d10s --latency -H "Authorization: Bearer $session" "${base%/}$path" |
        grep -E 'Requests/sec|^ +50%|^ +99%|Non-2xx|Socket errors|requests in'
    fi
  done
done
