#!/bin/bash
# Starts `vortanex --serve` on the loopback, loads it with 16 and then 64 kept-alive clients
# for 10 s each, and stops it by its process id.
#   bench/serve_load.sh [BUILD_DIR [PATH]]
# With PATH "downloads": each download of one case alone, behind a 3,125-case PDF in
# progress and behind three abandoned ones; then the server's peak memory (VmHWM) with 60
# slow readers of the 3,125-case report and of its PDF.
set -euo pipefail
build=${1:-build}
path=${2:-/}
log=$(mktemp)
"$build/vortanex" --serve 2> "$log" &
server=$!
trap 'kill -TERM "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do grep -q 'token=' "$log" && break; sleep 0.05; done
url=$(sed -n 's/.* at \(http[^ ]*\) .*/\1/p' "$log")
if [ "$path" != downloads ]; then
  for clients in 16 64; do
    "$build/bench/http_load" "$url" "$clients" 10 "$path"
  done
  exit 0
fi
one='wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes'
big='wheel=12+14+16+18+20&cover=1+1.5+2+2.5+3&paving=0+.01+.02+.03+.04&fs=20+21+22+23+24'
big="$big&fc=1+1.1+1.2+1.3+1.4&continuity=yes"
load="$build/bench/http_load"
each() { for kind in rpt csv pdf; do "$load" "$url" --once "/download/slab-design.$kind?$one"; done; }
echo "# alone"; each
echo "# behind a 3,125-case PDF in progress"
"$load" "$url" --hold 1 8 "/download/slab-design.pdf?$big" & held=$!
sleep 1; each; wait "$held"
echo "# behind three abandoned 3,125-case PDFs (hung up after 2 s)"
"$load" "$url" --hold 3 2 "/download/slab-design.pdf?$big"
each
for kind in rpt pdf; do
  "$load" "$url" --hold 60 10 "/download/slab-design.$kind?$big"
  echo "VmHWM after 60 slow readers of the 3,125-case $kind: $(grep VmHWM /proc/$server/status)"
done
