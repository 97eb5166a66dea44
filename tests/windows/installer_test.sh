#!/bin/bash
# Installs the Windows installer under Wine, in a Wine prefix of its own made fresh in a
# temporary folder, checks what it put where and that the program runs from the PATH, then
# uninstalls it and checks that nothing of it is left:
#
#   tests/windows/installer_test.sh MSI_FILE
#
# One line per check; the first failing check ends the test with a non-zero exit. Needs wine64
# and msiinfo (msitools).
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 MSI_FILE" >&2; exit 2; }
[ -f "$1" ] || { echo "installer test: no file $1" >&2; exit 2; }
msi_source=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

passed=0
ok() { passed=$((passed + 1)); echo "ok   $*"; }
fail() {
  echo "FAIL $*"
  echo "installer test: $passed passed, 1 failed"
  exit 1
}
note() { echo "note $*"; }

# What the package says of itself.
property() {
  msiinfo export "$msi_source" Property | tr -d '\r' | awk -F'\t' -v p="$1" '$1 == p { print $2 }'
}
version=$(property ProductVersion)
product_code=$(property ProductCode)
if [ -z "$version" ] || [ -z "$product_code" ]; then
  fail "$1 has no ProductVersion or ProductCode"
fi

tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefix WINEARCH=win64 WINEDEBUG=-all
# No browser engine or runtime prompts while the prefix is made, and no window.
export WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
unset WAYLAND_DISPLAY
cleanup() {
  timeout 60 wineserver -k >/dev/null 2>&1 || true
  timeout 60 wineserver -w >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# Every Wine command is bounded: a hang fails the test instead of stalling it.
w() { timeout 300 wine "$@"; }

start=$(date +%s)
timeout 300 wineboot --init >"$tmp/wineboot.log" 2>&1 ||
  fail "wineboot --init: $(tail -n 5 "$tmp/wineboot.log")"
timeout 300 wineserver -w || true
ok "a fresh Wine prefix"

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/vortanex"
install_dir_win='C:\Program Files\vortanex'
cp "$msi_source" "$drive_c/vortanex.msi"
env_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'

system_path() {
  w reg query "$env_key" /v Path 2>/dev/null | tr -d '\r' |
    sed -n 's/^[[:space:]]*Path[[:space:]]\{1,\}REG_[A-Z_]*[[:space:]]\{1,\}//p'
}
# Whether the system Path holds the install folder as one of its entries.
path_has_install_dir() {
  local entry
  IFS=';' read -r -a entries <<<"$1"
  for entry in "${entries[@]}"; do
    entry=${entry%\\}
    [ "${entry,,}" = "${install_dir_win,,}" ] && return 0
  done
  return 1
}
# The Start menu folders the installer may have used: the all-users one, which Windows takes
# for a per-machine install, and each user's, which Wine takes whatever ALLUSERS says.
start_menu_dirs() {
  local d
  for d in "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/vortanex" \
    "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/vortanex; do
    [ -e "$d" ] && printf '%s\n' "$d"
  done
  return 0
}
# What a shortcut holds, its wide strings and its narrow ones.
shortcut_text() { { strings -a -el "$1"; strings -a "$1"; } | tr -d '\r'; }

path_before=$(system_path)
[ -n "$path_before" ] || fail "no system Path in a fresh prefix"
! path_has_install_dir "$path_before" ||
  fail "the system Path holds $install_dir_win before the install"

# --- install ---
if ! w msiexec /i 'C:\vortanex.msi' /qn /l*v 'C:\install.log' >"$tmp/msiexec.log" 2>&1; then
  fail "msiexec /i failed: $(tail -n 20 "$drive_c/install.log" 2>/dev/null | tr -d '\r')"
fi
timeout 300 wineserver -w || true
ok "msiexec /i $(basename "$msi_source") /qn"

for f in vortanex.exe vortanex-pdf.dll vortanex-manual.txt LICENSE.txt examples/README.md \
  examples/one-case-continuity.txt; do
  [ -s "$install_dir/$f" ] || fail "$install_dir_win\\${f//\//\\} is not installed"
done
compgen -G "$install_dir/fonts/*.ttf" >/dev/null || fail "no font in $install_dir_win\\fonts"
cmp -s "$install_dir/vortanex-manual.txt" /dev/null && fail "the manual is empty"
packaged=$(msiinfo export "$msi_source" File | tail -n +4 | grep -c . || true)
installed=$(find "$install_dir" -type f | wc -l)
[ "$installed" -eq "$packaged" ] ||
  fail "$installed files under $install_dir_win, the package holds $packaged"
ok "the $installed files under $install_dir_win: program, PDF module, fonts, manual, examples"

mapfile -t menus < <(start_menu_dirs)
[ "${#menus[@]}" -eq 1 ] || fail "${#menus[@]} Start menu folders named vortanex, not 1"
menu=${menus[0]}
[[ "$menu" == "$drive_c/ProgramData/"* ]] ||
  note "the Start menu folder is the user's (${menu#"$drive_c/"}): Wine installs shortcuts per user"
console_lnk=$menu/vortanex.lnk
explorer_lnk="$menu/vortanex design explorer.lnk"
[ -f "$console_lnk" ] || fail "no Start menu shortcut vortanex.lnk"
[ -f "$explorer_lnk" ] || fail "no Start menu shortcut 'vortanex design explorer.lnk'"
shortcut_text "$console_lnk" | grep -qiF "$install_dir_win\\vortanex.exe" ||
  fail "vortanex.lnk does not start $install_dir_win\\vortanex.exe"
shortcut_text "$explorer_lnk" | grep -qiF "$install_dir_win\\vortanex.exe" ||
  fail "'vortanex design explorer.lnk' does not start $install_dir_win\\vortanex.exe"
shortcut_text "$explorer_lnk" | grep -qxF -- '--serve --open' ||
  fail "'vortanex design explorer.lnk' does not pass --serve --open"
ok "Start menu shortcuts: vortanex, vortanex design explorer (--serve --open)"

path_installed=$(system_path)
path_has_install_dir "$path_installed" ||
  fail "the system Path does not hold $install_dir_win: $path_installed"
ok "the system Path holds $install_dir_win"

uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
w reg query "$uninstall_key" >/dev/null 2>&1 || fail "the product $product_code is not registered"
ok "the product $product_code is registered"

# A new process takes its environment from the registry; should the running wineserver still
# hand out the old one, it is restarted once.
job=$drive_c/job
mkdir -p "$job"
run_from_path() { (cd "$job" && w cmd /c vortanex --version 2>&1 | tr -d '\r'); }
out=$(run_from_path || true)
if ! grep -qx "vortanex $version" <<<"$out"; then
  note "the program was not found on the PATH at once; restarting wineserver"
  timeout 60 wineserver -k || true
  timeout 60 wineserver -w || true
  out=$(run_from_path || true)
fi
grep -qx "vortanex $version" <<<"$out" ||
  fail "'cmd /c vortanex --version' from the PATH printed '$out', not 'vortanex $version'"
ok "cmd /c vortanex --version prints vortanex $version"

# The installed program finds its PDF module and font: a PDF of an installed example.
if ! (cd "$job" && w cmd /c vortanex --pdf example.pdf \
  <"$install_dir/examples/one-case-continuity.txt" >"$tmp/job.out" 2>"$tmp/job.err"); then
  fail "vortanex --pdf failed: $(tr -d '\r' <"$tmp/job.err")"
fi
[ "$(head -c 5 "$job/example.pdf" 2>/dev/null)" = "%PDF-" ] ||
  fail "vortanex --pdf wrote no PDF: $(tr -d '\r' <"$tmp/job.err")"
ok "the installed program writes a PDF (its module and font found)"

# --- uninstall ---
if ! w msiexec /x 'C:\vortanex.msi' /qn /l*v 'C:\uninstall.log' >"$tmp/msiexec.log" 2>&1; then
  fail "msiexec /x failed: $(tail -n 20 "$drive_c/uninstall.log" 2>/dev/null | tr -d '\r')"
fi
timeout 300 wineserver -w || true
ok "msiexec /x $(basename "$msi_source") /qn"

if [ -e "$install_dir" ]; then
  fail "$install_dir_win is left: $(cd "$install_dir" && find . -mindepth 1 | tr '\n' ' ')"
fi
ok "$install_dir_win is gone"

mapfile -t menus < <(start_menu_dirs)
[ "${#menus[@]}" -eq 0 ] || fail "the Start menu folder is left: ${menus[*]#"$drive_c/"}"
ok "the Start menu folder and shortcuts are gone"

path_after=$(system_path)
! path_has_install_dir "$path_after" ||
  fail "the system Path still holds $install_dir_win: $path_after"
if [ "$path_after" != "$path_before" ]; then
  # Wine's uninstall leaves the separator it was appended with; anything more is a failure.
  [ "${path_after//;/}" = "${path_before//;/}" ] ||
    fail "the system Path is not what it was: '$path_after', was '$path_before'"
  note "the system Path keeps a separator of the removed entry: '$path_after'"
fi
ok "the system Path no longer holds $install_dir_win"

! w reg query "$uninstall_key" >/dev/null 2>&1 ||
  fail "the product $product_code is still registered"
ok "the product is no longer registered"

out=$(run_from_path || true)
! grep -q "vortanex" <<<"$out" || fail "vortanex still runs from the PATH: $out"
ok "vortanex no longer runs from the PATH"

echo "installer test: $passed passed, 0 failed ($(($(date +%s) - start)) s)"
