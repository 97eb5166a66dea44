#!/bin/bash
# Starts `vortanex --serve` on the loopback, exchanges its printed token for the session, and
# loads it with 16 and then 64 kept-alive clients for 10 s each, with the project's own client
# and, where it is installed, with wrk; then stops it by its process id.
#   bench/serve_load.sh [BUILD_DIR [PATH...]]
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
for path in "${paths[@]}"; do
  for clients in 16 64; do
    "$build/bench/http_load" "$url" "$clients" 10 "$path" "$session"
    if command -v wrk > /dev/null; then
      echo "wrk, $clients connections, 10 s, GET $path:"
      wrk -t2 -c"$clients" -d10s --latency -H "Authorization: Bearer $session" "${base%/}$path" |
        grep -E 'Requests/sec|^ +50%|^ +99%|Non-2xx|Socket errors|requests in'
    fi
  done
done
