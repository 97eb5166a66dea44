#!/usr/bin/env bash
# The Windows program against the Linux program, end to end: each run below is made by both,
# the Linux program natively and vortanex.exe under Wine, from the same answers in folders of
# the same shape, and every output compared byte for byte: the status, the screen, standard
# error (the run's folder masked, a Windows path's backslashes read as slashes), every file
# made (the report's date and time masked), and for a PDF its page count, every page's text
# and its page streams after qpdf's normalisation (creation date, ID and times masked).
#   bash tests/windows/e2e.sh LINUX_PROGRAM WINDOWS_PROGRAM [RUN_NAME...]
# Wine's prefix is $WINEPREFIX. Prints a line a run; the status is 1 when any run differs.
set -uo pipefail
linux=$1
windows=$2
shift 2
examples="$(cd "$(dirname "$0")/../.." && pwd)/examples"
work=$(mktemp -d)
trap 'kill "$listener" 2>/dev/null; umount "$work"/*/*/* "$work"/*/* 2>/dev/null; rm -rf "$work"' EXIT
export WINEDEBUG=${WINEDEBUG:--all}

# Seven folders of 40 letters: a path past Windows' 260 characters.
deep=$(printf "$(printf 'd%.0s' {1..40})/%.0s" {1..7})
deep=${deep%/}
# A port that a listener of this script holds, for the explorer's refusal of a taken port.
python3 -c 'import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
time.sleep(900)' "$work/port" &
listener=$!
while [ ! -s "$work/port" ]; do sleep 0.1; done
taken=$(cat "$work/port")
answers_a=$'1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n'
# name|arguments|answers (a file of examples/ when it starts with @)|set-up
runs=(
  "one-case|--pdf c.pdf --csv c.csv|@one-case-continuity.txt|"
  "no-continuity|--pdf c.pdf --csv c.csv|@one-case-no-continuity.txt|"
  "study|--pdf c.pdf --csv c.csv|@study.txt|"
  "largest-job|--pdf c.pdf --csv c.csv|@largest-job.txt|"
  "version|--version||"
  "help|--help||"
  "unknown-option|--frobnicate||"
  "pdf-without-name|--pdf||"
  "csv-exists|--csv t.csv|r.rpt"$'\n'"${answers_a}|existing t.csv"
  "report-replaced|--csv c.csv|r.rpt"$'\n'"y"$'\n'"${answers_a}|existing r.rpt"
  "report-kept|--csv c.csv|r.rpt"$'\n'"n"$'\n'"|existing r.rpt"
  "missing-folder||nodir/r.rpt"$'\n'"${answers_a}|"
  "conversion-64||r.rpt"$'\n'"1"$'\n'"16 kips"$'\n'"|"
  "range-65||r.rpt"$'\n'"1"$'\n'"9E999"$'\n'"|"
  "design-66|--pdf c.pdf --csv c.csv|r.rpt"$'\n'"1"$'\n'"99"$'\n'"1"$'\n'"2"$'\n'"1"$'\n'".03"$'\n'"1"$'\n'"12"$'\n'"1"$'\n'"1.4"$'\n'"Y"$'\n'"|"
  "end-of-input||r.rpt"$'\n'"1"$'\n'"|"
  "closed-input||<closed>|"
  "full-disk|--csv c.csv|@study.txt|small-disk"
  "serve-short-address|--serve=127.1:8517||"
  "serve-hexadecimal-address|--serve=0x7f.0.0.1:8517||"
  "serve-octal-address|--serve=0177.0.0.1:8517||"
  "serve-bad-port|--serve=127.0.0.1:65536||"
  "serve-taken-port|--serve=127.0.0.1:${taken}||"
  "open-without-serve|--open||"
  "long-path|--csv ${deep}/c.csv --pdf ${deep}/c.pdf|r.rpt"$'\n'"${answers_a}|folder ${deep}"
)

mask_stamps() { sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{2,4}#DATE#g; s#[0-9]{2}:[0-9]{2}(:[0-9]{2})?#TIME#g'; }
# Standard error with the run's folder (Linux: its path; Windows: the drive Wine shows it on)
# masked, and backslashes read as slashes.
mask_folder() {  # mask_folder FOLDER
  local folder=$1
  sed -e "s#Z:${folder//\//\\\\}#<folder>#g" -e "s#${folder}#<folder>#g" -e 's#\\#/#g' \
    -e 's#Z:/#/#g'
}
pdf_view() {  # pdf_view FILE: the page count, each page's text, the normalised streams
  pdfinfo "$1" 2>&1 | grep '^Pages:'
  pdftotext -layout "$1" - 2>&1 | mask_stamps
  qpdf --qdf --object-streams=disable "$1" - 2>&1 |
    sed -E -e 's/CreationDate \([^)]*\)/CreationDate (X)/' \
      -e 's/\/ID \[<[0-9a-f]+><[0-9a-f]+>\]/ID X/' | mask_stamps
}

# run_pair NAME ARGUMENTS ANSWERS SET-UP: the Windows program, then the Linux program with
# its clock started at the second the Windows run stamped on its report (faketime), so that
# the two runs' stamps are the same (a PDF's font subset holds the stamps' digits).
run_pair() {
  local name=$1 arguments=$2 answers=$3 setup=$4 side folder kind file stamp report
  rm -rf "${work:?}/$name"
  for side in linux windows; do
    folder=$work/$name/$side
    mkdir -p "$folder"
    if [ -n "$setup" ]; then
      read -r kind file <<<"$setup"
      case $kind in
        existing) printf 'old\n' >"$folder/$file" ;;
        folder) mkdir -p "$folder/$file" ;;
        # A file system with room for a part of the report: needs root to mount.
        small-disk) mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null || return 1 ;;
      esac
    fi
  done
  if [[ $answers == @* ]]; then
    cp "$examples/${answers#@}" "$work/$name/answers"
  else
    printf '%s' "$answers" >"$work/$name/answers"
  fi
  local clock=()
  for side in windows linux; do
    folder=$work/$name/$side
    local program=(wine "$windows")
    [ $side = linux ] && program=("${clock[@]}" "$linux")
    # shellcheck disable=SC2086
    # Answers "<closed>": the program starts with standard input closed.
    (cd "$folder" || exit
    if [ "$answers" = "<closed>" ]; then exec 0<&-; else exec <"$work/$name/answers"; fi
    timeout 300 "${program[@]}" $arguments >"$work/$name/$side.out" 2>"$work/$name/$side.err"
    echo $? >"$work/$name/$side.status")
    mask_folder "$folder" <"$work/$name/$side.err" >"$work/$name/$side.err.masked"
    # The report's third line begins with the run's time: "19:38:04  PLANS ...".
    report=$(find "$folder" -maxdepth 1 -name '*.rpt' | head -n 1)
    stamp=$([ -n "$report" ] && sed -n '3s/^\([0-9][0-9]:[0-9][0-9]:[0-9][0-9]\) .*/\1/p' \
      "$report")
    [ -z "$stamp" ] || clock=(env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@$(date +%F) $stamp")
  done
}
failed=0
for entry in "${runs[@]}"; do
  IFS='|' read -r name arguments answers setup <<<"$entry"
  # read stops at the first newline: take the answers from the entry itself.
  rest=${entry#*|*|}
  answers=${rest%|*}
  setup=${rest##*|}
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  if ! run_pair "$name" "$arguments" "$answers" "$setup"; then
    echo "skipped: $name (a small file system needs root to mount)"
    continue
  fi
  differs=()
  for what in status out err.masked; do
    cmp -s "$work/$name/linux.$what" "$work/$name/windows.$what" || differs+=("$what")
  done
  names_linux=$(cd "$work/$name/linux" && find . -type f | sort)
  names_windows=$(cd "$work/$name/windows" && find . -type f | sort)
  [ "$names_linux" = "$names_windows" ] || differs+=("files: [$names_linux] [$names_windows]")
  for file in $names_linux; do
    [ -f "$work/$name/windows/$file" ] || continue
    case $file in
      *.pdf) view() { pdf_view "$1"; } ;;
      *) view() { mask_stamps <"$1"; } ;;
    esac
    if ! cmp -s <(view "$work/$name/linux/$file") <(view "$work/$name/windows/$file"); then
      differs+=("$file")
      diff -a <(view "$work/$name/linux/$file") <(view "$work/$name/windows/$file") | head -10
    fi
  done
  for side in linux windows; do
    mountpoint -q "$work/$name/$side" && umount "$work/$name/$side"
  done
  if [ ${#differs[@]} -eq 0 ]; then
    echo "same: $name (status $(cat "$work/$name/linux.status"), $(wc -w <<<"$names_linux") files)"
  else
    echo "DIFFERS: $name: ${differs[*]}"
    for what in err.masked out; do
      diff <(head -c 2000 "$work/$name/linux.$what") <(head -c 2000 "$work/$name/windows.$what") |
        head -10
    done
    failed=1
  fi
done
# Runs of the Windows program alone: names only Windows refuses, and a folder no file can be
# made in (a read-only file system, set-up "read-only ro"; Linux says "Read-only file system",
# Wine "Permission denied", so the outcome is checked, not compared): its status, the start
# of standard error (its lines joined by " / "), and nothing written. A run with a set-up is
# refused before the first question: nothing on standard output.
severe43="vortanex: severe (43): file name specification error, unit 6"
windows_runs=(
  "reserved-report||NUL"$'\n'"${answers_a}|43|vortanex: A name in the path is one Windows keeps for a device / ${severe43}"
  "reserved-report-extension||com1.rpt"$'\n'"${answers_a}|43|vortanex: A name in the path is one Windows keeps for a device / ${severe43}"
  "forbidden-character||a<b.rpt"$'\n'"${answers_a}|43|vortanex: A name in the path holds a character Windows does not allow in names / ${severe43}"
  "trailing-dot||r."$'\n'"${answers_a}|43|vortanex: A name in the path ends in a dot or a blank, which Windows drops / ${severe43}"
  "reserved-superscript||COM"$'\xc2\xb9'".rpt"$'\n'"${answers_a}|43|vortanex: A name in the path is one Windows keeps for a device / ${severe43}"
  "reserved-console-input||conin\$.rpt"$'\n'"${answers_a}|43|vortanex: A name in the path is one Windows keeps for a device / ${severe43}"
  "device-form||\\\\.\\r.rpt"$'\n'"${answers_a}|43|vortanex: The path is in a device form that names no drive or share / ${severe43}"
  "reserved-zero-csv|--csv lpt0.csv|r.rpt"$'\n'"${answers_a}|2|vortanex: CSV file * holds a name the system does not"
  "reserved-csv|--csv lpt1.csv|r.rpt"$'\n'"${answers_a}|2|vortanex: CSV file * holds a name the system does not"
  "two-spellings-pdf|--pdf A.PDF|a.pdf"$'\n'"${answers_a}|2|vortanex: PDF file * is the report file itself; it is not written"
  "two-spellings-csv|--csv A.RPT|a.rpt"$'\n'"${answers_a}|2|vortanex: CSV file * is the report file itself; it is not written"
  "two-spellings-csv-pdf|--csv A.CSV --pdf a.csv|r.rpt"$'\n'"${answers_a}|2|vortanex: PDF file * is the CSV file as well; it is not written"
  "reserved-pdf|--pdf out/aux.pdf|r.rpt"$'\n'"${answers_a}|2|vortanex: PDF file * holds a name the system does not"
  "read-only-folder|--csv ro/c.csv|r.rpt"$'\n'"${answers_a}|2|vortanex: CSV file *ro?c.csv cannot be created: its folder *ro: |read-only ro"
  "read-only-folder-pdf|--pdf ro/c.pdf|r.rpt"$'\n'"${answers_a}|2|vortanex: PDF file *ro?c.pdf cannot be created: its folder *ro: |read-only ro"
)
for entry in "${windows_runs[@]}"; do
  name=${entry%%|*}
  rest=${entry#*|}
  arguments=${rest%%|*}
  rest=${rest#*|}
  answers=${rest%%|*}
  rest=${rest#*|}
  status=${rest%%|*}
  rest=${rest#*|}
  words=${rest%%|*}
  setup=${rest#"$words"}
  setup=${setup#|}
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  folder=$work/$name/windows
  mkdir -p "$folder"
  left=
  if [ -n "$setup" ]; then
    read -r _ file <<<"$setup"
    mkdir -p "$folder/$file"
    # Needs root to mount.
    if ! mount -t tmpfs -o ro tmpfs "$folder/$file" 2>/dev/null; then
      echo "skipped: $name (a file system of its own needs root to mount)"
      continue
    fi
    left=$file
  fi
  # shellcheck disable=SC2086
  (cd "$folder" && printf '%s' "$answers" |
    timeout 120 wine "$windows" $arguments >"$work/$name/out" 2>"$work/$name/err"
  echo $? >"$work/$name/status")
  joined=$(tr -d '\r' <"$work/$name/err" | sed ':a;N;$!ba;s#\n# / #g')
  written=$(cd "$folder" && find . -mindepth 1 | grep -vxF "./${left:-.}" | sort)
  if [ "$(cat "$work/$name/status")" = "$status" ] && [[ $joined == $words* ]] &&
    [ -z "$written" ] && { [ -z "$setup" ] || [ ! -s "$work/$name/out" ]; }; then
    echo "refused on Windows: $name (status $status, nothing written)"
  else
    echo "DIFFERS: $name: status $(cat "$work/$name/status"), files: $written"
    head -3 "$work/$name/err"
    failed=1
  fi
  [ -z "$left" ] || umount "$folder/$left"
done
exit $failed
