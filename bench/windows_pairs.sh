#!/usr/bin/env bash
# The 3,125-case job (examples/largest-job.txt) by the Linux program and by vortanex.exe
# under Wine, in turns, each into an empty folder of its own; prints each run's seconds and
# the medians. What Wine costs, recorded; not a target.
#   bash bench/windows_pairs.sh RUNS [OPTION...]     e.g. 5, or 3 --pdf j.pdf --csv j.csv
# Wants build/vortanex and build-windows/vortanex.exe (bash tools/windows build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=$1
shift
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/vortanex-windows/wine} WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A seconds
for i in $(seq "$runs"); do
  for side in linux wine; do
    rm -rf "${work:?}/$side"
    mkdir -p "$work/$side"
    program=("$root/build/vortanex")
    [ $side = wine ] && program=(wine "$root/build-windows/vortanex.exe")
    start=$(date +%s.%N)
    (cd "$work/$side" && "${program[@]}" "$@" <"$root/examples/largest-job.txt" >/dev/null 2>&1)
    end=$(date +%s.%N)
    seconds[$side]+="$(echo "$end - $start" | bc) "
    echo "run $i $side: $(echo "$end - $start" | bc | cut -c1-6) s"
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for side in linux wine; do
  echo "median $side: $(median <<<"${seconds[$side]}" | cut -c1-6) s"
done
