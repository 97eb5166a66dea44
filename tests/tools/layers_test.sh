#!/usr/bin/env bash
# The layers of src/: each folder includes only the folders beneath it, so the two front ends
# (console/ and web/) never include each other and only entry/ knows both.
# Usage: layers_test.sh SOURCE_ROOT
set -euo pipefail
src="$1/src"
declare -A allowed=(
  [design]=""
  [io]=""
  [report]="design io"
  [csv]="design io"
  [pdf]="design io report"
  [job]="design io"
  [console]="design io report csv pdf job"
  [web]="design io report csv pdf job"
  [entry]="design io report csv pdf job console web"
)
status=0
for folder in "$src"/*/; do
  layer=$(basename "$folder")
  if [ -z "${allowed[$layer]+known}" ]; then
    echo "src/$layer is a folder no layer names"
    status=1
    continue
  fi
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
    [ "$target" = "$layer" ] && continue
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "${file#"$1"/} includes $target/, which is not beneath $layer/"
      status=1
    fi
  done < <(grep -rHE '^#include "[a-z_]+/' "$folder" || true)
done
[ "$status" -eq 0 ] && echo "every include points down"
exit "$status"
