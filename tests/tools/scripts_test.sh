#!/usr/bin/env bash
# tools/start and tools/test, run from a temporary copy of tools/ with stand-ins for cmake,
# ctest, dpkg-query, apt-get and sudo first on PATH: nothing is built or installed, every
# call is recorded, and each build folder keeps the -D options it was configured with, as
# cmake's cache does. Usage: bash tests/tools/scripts_test.sh SOURCE_ROOT
set -euo pipefail
source_root="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
repo="$work/repo"
mkdir -p "$repo/tools" "$work/bin" "$work/here"
cp "$source_root/tools/start" "$source_root/tools/test" "$source_root/tools/packages.sh" \
  "$repo/tools/"
export STUB_CALLS="$work/calls"

cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
# configure: remembers the folder's -DVORTANEX_ options and install prefix; build: records the
# folder, the cached VORTANEX_TESTS and the build arguments, and leaves a program that records
# its arguments.
set -eu
if [ "$1" = "--build" ]; then
  dir="$2"
  shift 2
  tests="$(sed -n 's/^-DVORTANEX_TESTS=//p' "$dir/stub-cache" 2>/dev/null | tail -n 1)"
  echo "build $dir tests=${tests:-default} $*" >>"$STUB_CALLS"
  printf '#!/usr/bin/env bash\nprintf "%%s\\n" "run %s" "$@" >>"$STUB_CALLS"\n' "$dir" \
    >"$dir/vortanex"
  chmod +x "$dir/vortanex"
  exit 0
fi
dir=""
options=()
while (($#)); do
  case "$1" in
    -B) dir="$2"; shift ;;
    -DVORTANEX_* | -DCMAKE_INSTALL_PREFIX=*) options+=("$1") ;;
  esac
  shift
done
mkdir -p "$dir"
printf '%s\n' "${options[@]}" >>"$dir/stub-cache"
echo "configure $dir ${options[*]}" >>"$STUB_CALLS"
EOF
cat >"$work/bin/ctest" <<'EOF'
#!/usr/bin/env bash
echo "ctest $*" >>"$STUB_CALLS"
exit "${STUB_CTEST_STATUS:-0}"
EOF
cat >"$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
printf 'install ok installed'
EOF
for refused in apt-get sudo; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"$STUB_CALLS"\nexit 1\n' "$refused" \
    >"$work/bin/$refused"
done
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The calls since the last look, each build's "-j N" checked to be bounded by the machine's
# processors and then written "-j N".
cores="$(nproc)"
calls() {
  local line
  while IFS= read -r line; do
    if [[ "$line" == build* ]]; then
      if [[ "$line" =~ \ -j\ ([0-9]+)( |$) ]] && ((BASH_REMATCH[1] >= 1 && BASH_REMATCH[1] <= cores)); then
        line="${line/ -j ${BASH_REMATCH[1]}/ -j N}"
      else
        fail "build without a job count from 1 to $cores: $line"
      fi
    fi
    printf '%s\n' "$line"
  done <"$STUB_CALLS"
  : >"$STUB_CALLS"
}

expect_calls() {
  local what="$1" expected="$2" actual
  actual="$(calls)"
  if [ "$actual" != "$expected" ]; then
    fail "$what"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
  fi
}

: >"$STUB_CALLS"
cd "$work/here"

bash "$repo/tools/start" --pdf x.pdf --csv "two words.csv" || fail "tools/start exited $?"
expect_calls "tools/start builds the program alone in build-start and passes its arguments on" \
  "configure $repo/build-start -DVORTANEX_TESTS=OFF
build $repo/build-start tests=OFF -j N --target vortanex
run $repo/build-start
--pdf
x.pdf
--csv
two words.csv"

bash "$repo/tools/test" -R 'AnswerNote|CsvExport' || fail "tools/test exited $?"
expect_calls "tools/test builds the tests in build, for /usr as the package test needs, even after \
tools/start, and passes its arguments to ctest" \
  "configure $repo/build -DVORTANEX_TESTS=ON -DCMAKE_INSTALL_PREFIX=/usr
build $repo/build tests=ON -j N
ctest --test-dir $repo/build -j2 --output-on-failure --no-tests=error -R AnswerNote|CsvExport"

status=0
STUB_CTEST_STATUS=8 bash "$repo/tools/test" -R nothing-matches >/dev/null || status=$?
[ "$status" -eq 8 ] || fail "tools/test exited $status, not ctest's 8, when ctest failed"
calls >/dev/null

if ((failures)); then
  echo "$failures failed"
  exit 1
fi
echo "tools/start and tools/test: all checks passed"
