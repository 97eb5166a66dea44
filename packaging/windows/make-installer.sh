#!/bin/bash
# Makes the Windows packages of vortanex from a cross-built tree:
#
#   packaging/windows/make-installer.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR holds vortanex.exe, vortanex-pdf.dll and fonts/ as the Windows build leaves them.
# Into OUT_DIR go
#   vortanex-VERSION-x64.msi          installs for all users under Program Files\vortanex, with
#                                     Start menu entries and the folder on the system PATH;
#   vortanex-VERSION-windows-x64.zip  the folder vortanex-VERSION\ with the same files, run
#                                     in place without installing.
# VERSION is the project's, from the project() line of the top CMakeLists.txt. The manual is
# the manual page laid out as UTF-8 text; the examples are the repository's examples/.
# Needs wixl and msibuild (msitools), groff (groff-base) and zip.
set -euo pipefail

die() { echo "make-installer: $*" >&2; exit 1; }

[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
[ -d "$1" ] || die "no build folder $1"
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

for tool in wixl msibuild msiinfo groff zip; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

# The version as the project states it; an MSI takes at most major.minor.build, each small.
version=$(grep -m1 -E '^[[:space:]]*project\([[:space:]]*vortanex[[:space:]]' \
  "$top/CMakeLists.txt" | sed -n 's/.*[[:space:]]VERSION[[:space:]]\{1,\}\([0-9][0-9.]*\).*/\1/p')
[[ "$version" =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] ||
  die "no major.minor.patch version on the project() line of $top/CMakeLists.txt (found '$version')"
(( BASH_REMATCH[1] <= 255 && BASH_REMATCH[2] <= 255 && BASH_REMATCH[3] <= 65535 )) ||
  die "version $version is past what an MSI can carry (255.255.65535)"

for f in vortanex.exe vortanex-pdf.dll; do
  [ -f "$build/$f" ] || die "$build/$f is missing: build the Windows program first"
done
compgen -G "$build/fonts/*" >/dev/null || die "$build/fonts/ is missing or empty"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=vortanex-$version
stage=$work/$name

# The folder as it is installed, and as the zip holds it.
mkdir -p "$stage/fonts" "$stage/examples"
cp "$build/vortanex.exe" "$build/vortanex-pdf.dll" "$stage/"
# Text for Windows: CRLF line ends; the manual with a byte-order mark so that every editor
# takes it as UTF-8.
crlf() { sed 's/\r$//; s/$/\r/'; }
{
  printf '\357\273\277'
  groff -t -man -Tutf8 -rHY=0 -P-cbou "$top/doc/vortanex.1" 2>"$work/groff.err" | crlf
} >"$stage/vortanex-manual.txt"
if [ -s "$work/groff.err" ]; then
  cat "$work/groff.err" >&2
  die "groff complained about doc/vortanex.1"
fi
crlf <"$top/LICENSE" >"$stage/LICENSE.txt"

# One component of files for each of fonts\ and examples\: the entries are written from what
# the folders hold, the first file being the component's key.
xml_escape() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g'"; s/'/\&apos;/g"; }
component_files() { # FOLDER SOURCE_DIR
  local folder=$1 src=$2 f base id key=' KeyPath="yes"' n=0
  echo '<Include>'
  while IFS= read -r f; do
    base=${f##*/}
    [ -f "$f" ] || die "$f: only plain files are packaged from $src"
    cp "$f" "$stage/$folder/"
    id=${folder}_$(printf '%s' "$base" | tr -c 'A-Za-z0-9_.' '_')
    base=$(printf '%s' "$base" | xml_escape)
    echo "  <File Id=\"${id:0:72}\" Name=\"$base\" Source=\"\$(var.Stage)/$folder/$base\"$key />"
    key='' n=$((n + 1))
  done < <(find "$src" -mindepth 1 -maxdepth 1 | LC_ALL=C sort)
  echo '</Include>'
  [ "$n" -gt 0 ] || die "$src holds no files"
}
component_files fonts "$build/fonts" >"$work/fonts.wxi"
component_files examples "$top/examples" >"$work/examples.wxi"

# The installer.
msi=$out/$name-x64.msi
rm -f "$msi"
# wixl takes the sources relative to the folder of the .wxs, so it is built from beside them.
cp "$here/vortanex.wxs" "$work/"
(cd "$work" && wixl -a x64 -D "Version=$version" -D "Stage=$name" -I . -o "$msi" vortanex.wxs)

# The install folder appended to the system Path at install and taken out of it at uninstall:
# '=' sets it at install, '-' removes it at uninstall, '*' makes it the system variable's,
# and '[~];' before the value appends it to what the variable holds. wixl writes no
# Environment table, so it is added here, with the actions that apply it.
printf '%s\n' $'Environment\tName\tValue\tComponent_' $'s72\tl255\tL255\ts72' \
  $'Environment\tEnvironment' $'SystemPath\t=-*Path\t[~];[INSTALLDIR]\tProgram' \
  >"$work/Environment.idt"
(cd "$work" && msibuild "$msi" -i Environment.idt)
msiinfo export "$msi" InstallExecuteSequence | tr -d '\r' >"$work/sequence.idt"
for action in RemoveEnvironmentStrings:5200 WriteEnvironmentStrings:5800; do
  if ! cut -f1 "$work/sequence.idt" | grep -qx "${action%:*}"; then
    msibuild "$msi" -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`)
                        VALUES ('${action%:*}', ${action#*:})"
  fi
done

# Another build of the same version replaces the installed one too, rather than going in
# beside it: the upgrade's version range takes its top end (512, VersionMaxInclusive).
msiinfo export "$msi" Upgrade | tr -d '\r' |
  awk -F'\t' -v OFS='\t' '
    NR > 3 && $7 == "WIX_UPGRADE_DETECTED" && int($5 / 512) % 2 == 0 { $5 += 512 } 1' \
  >"$work/Upgrade.idt"
(cd "$work" && msibuild "$msi" -i Upgrade.idt)

# What went in, checked from the package itself.
for table in File Component Environment InstallExecuteSequence Shortcut RemoveFile Upgrade; do
  msiinfo export "$msi" "$table" | tr -d '\r' >"$work/check-$table.idt"
done
staged=$(find "$stage" -type f | wc -l)
packaged=$(tail -n +4 "$work/check-File.idt" | grep -c . || true)
[ "$packaged" -eq "$staged" ] || die "$msi holds $packaged files, the install folder $staged"
! tail -n +4 "$work/check-Component.idt" | awk -F'\t' 'int($4 / 256) % 2 == 0' | grep -q . ||
  die "$msi has components that are not 64-bit"
grep -qx $'SystemPath\t=-\\*Path\t\\[~\\];\\[INSTALLDIR\\]\tProgram' \
  "$work/check-Environment.idt" ||
  die "$msi has no system Path entry"
for action in RemoveEnvironmentStrings WriteEnvironmentStrings; do
  cut -f1 "$work/check-InstallExecuteSequence.idt" | grep -qx "$action" ||
    die "$msi does not run $action"
done
shortcuts=$(tail -n +4 "$work/check-Shortcut.idt" | grep -c . || true)
[ "$shortcuts" -eq 3 ] || die "$msi has $shortcuts Start menu shortcuts, not 3"
# Windows leaves a Start menu folder that no RemoveFile row names (Wine removes it anyway).
tail -n +4 "$work/check-RemoveFile.idt" |
  awk -F'\t' '$3 == "" && $4 == "ProgramMenuDir"' | grep -q . ||
  die "$msi does not remove its Start menu folder at uninstall"
tail -n +4 "$work/check-Upgrade.idt" |
  awk -F'\t' '$7 == "WIX_UPGRADE_DETECTED" && int($5 / 512) % 2 == 1' | grep -q . ||
  die "$msi does not replace an installed build of the same version"

# The zip: entries in name order and dated by the last commit (or SOURCE_DATE_EPOCH), so the
# same tree makes the same bytes.
zipfile=$out/$name-windows-x64.zip
rm -f "$zipfile"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}
find "$stage" -exec touch -h -d "@$epoch" {} +
(cd "$work" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zipfile")

echo "$msi ($(stat -c %s "$msi") bytes, $staged files)"
echo "$zipfile ($(stat -c %s "$zipfile") bytes)"
