#!/bin/bash
# Starts `vortanex --serve` on the loopback, loads it with 16 and then 64 kept-alive clients
# for 10 s each, and stops it by its process id.
#   bench/serve_load.sh [BUILD_DIR [PATH]]
set -euo pipefail
build=${1:-build}
path=${2:-/}
log=$(mktemp)
"$build/vortanex" --serve 2> "$log" &
server=$!
trap 'kill -TERM "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do grep -q 'token=' "$log" && break; sleep 0.05; done
url=$(sed -n 's/.* at \(http[^ ]*\) .*/\1/p' "$log")
for clients in 16 64; do
  "$build/bench/http_load" "$url" "$clients" 10 "$path"
done
