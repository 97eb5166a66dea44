#!/usr/bin/env bash
# The layers of src/: each folder includes only the folders beneath it, so the two front ends
# (console/ and web/) never include each other and only entry/ knows both. Within web/, the
# HTTP server (web/http/) includes nothing of the explorer's answers nor any layer but io/.
# And io/ keeps system headers in its platform folders (io/posix/, io/windows/): the interfaces
# and the shared code beside them include only the standard library's headers.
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
  [web/http]="io"
  [web/explorer]="design io report csv pdf job web/http"
  [entry]="design io report csv pdf job console web/http web/explorer"
)
# The layer a folder below src/ belongs to: web/ is two of them.
layer_of() {
  case "$1" in
    web/*) cut -d/ -f1-2 <<<"$1" ;;
    *) cut -d/ -f1 <<<"$1" ;;
  esac
}
status=0
for folder in "$src"/*/ "$src"/web/*/; do
  name=${folder#"$src"/}
  name=${name%/}
  [ "$name" = web ] && continue
  [ "$name" = web/page ] && continue  # the page's own files: no C++
  if [ -z "${allowed[$name]+known}" ]; then
    echo "src/$name is a folder no layer names"
    status=1
    continue
  fi
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([a-z_/]+)\/[a-z_]+\.h".*/\1/' <<<"$line")
    target=$(layer_of "$included")
    [ "$target" = "$name" ] && continue
    if [[ " ${allowed[$name]} " != *" $target "* ]]; then
      echo "${file#"$1"/} includes $included/, which is not beneath $name/"
      status=1
    fi
  done < <(grep -rHE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' "$folder" || true)
done
# io/'s own files, outside its platform folders: no header named with .h or a folder, which
# is a system header (<unistd.h>, <sys/stat.h>, <windows.h>).
while IFS= read -r line; do
  echo "${line#"$1"/} includes a system header outside io/posix/ and io/windows/"
  status=1
done < <(grep -HE '^#include <([^>]*\.h|[^>]*/[^>]*)>' "$src"/io/*.h "$src"/io/*.cpp || true)
[ "$status" -eq 0 ] && echo "every include points down"
exit "$status"
