#!/usr/bin/env bash
# End-to-end benchmark: a windowless conversion to Regular CSV with each PDF
# engine against the cost of merely extracting the text with the same engine
# (mutool for MuPDF, pdftotext for Poppler), and against pdfminer, which is
# what users reach for instead. Every command runs as a whole process under
# /usr/bin/time -v; the table shows medians of wall time and peak resident
# memory over several runs and the ratio conversion / floor per engine.
#
#   bench/run-bench.sh [--bin PATH] [--runs N] [--runs-large N]
#                      [--runs-pdfminer N] [--output FILE] [--no-write]
#                      [--pages "10 100 1000"] [--no-corpus] [--cores LIST]
#
#   --bin PATH          the ledgerlift program (default: build/src/ledgerlift)
#   --runs N            runs per command on small inputs (default 5)
#   --runs-large N      runs per command on the 1,000-page statement (default 3)
#   --runs-pdfminer N   runs of pdfminer on the 1,000-page statement and on the
#                       corpus (default 1; it takes about a minute there)
#   --output FILE       where the table goes (default docs/performance.md)
#   --no-write          print the table only
#   --pages LIST        statement sizes to generate (default "10 100 1000")
#   --no-corpus         leave the corpus out
#   --cores LIST        run every command on these cores only (taskset, e.g.
#                       "0,1" for the figures of a two-core machine)
#
# Inputs: generated statements of 10, 100 and 1,000 pages (written to a
# temporary folder by tests/data/pdf/make_long_statement.py) and, when the
# folder ../shared/corpus exists beside the repository, its PDF files taken
# together: one corpus run converts every file once, its time is the sum and
# its memory the largest peak of the files. With the corpus there, a second
# table: one conversion of the corpus files taken 8 times over (a batch)
# with --jobs 1 and --jobs 2, and whether the two outputs are identical.
#
# Needs: mupdf-tools, poppler-utils, python3-pdfminer, python3-reportlab and
# GNU time (all in scripts/setup-deps.sh). Not part of the test command: the
# figures depend on the machine and on its load.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BIN="$REPO/build/src/ledgerlift"
RUNS=5
RUNS_LARGE=3
RUNS_PDFMINER=1
OUTPUT="$REPO/docs/performance.md"
WRITE=1
NO_CORPUS=0
CORES=""
PAGE_COUNTS=(10 100 1000)
NOTES_MARKER="<!-- notes: kept by run-bench.sh -->"
# The statement size from which the slow reference gets fewer runs.
LARGE_PAGES=1000

while [ $# -gt 0 ]; do
  case "$1" in
    --bin) BIN="$2"; shift 2 ;;
    --runs) RUNS="$2"; shift 2 ;;
    --runs-large) RUNS_LARGE="$2"; shift 2 ;;
    --runs-pdfminer) RUNS_PDFMINER="$2"; shift 2 ;;
    --output) OUTPUT="$2"; shift 2 ;;
    --pages) read -r -a PAGE_COUNTS <<<"$2"; shift 2 ;;
    --no-corpus) NO_CORPUS=1; shift ;;
    --cores) CORES="$2"; shift 2 ;;
    --no-write) WRITE=0; shift ;;
    -h|--help) sed -n '2,36p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run-bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

PDFMINER=""
for candidate in pdf2txt pdf2txt.py; do
  if command -v "$candidate" >/dev/null 2>&1; then PDFMINER="$(command -v "$candidate")"; break; fi
done
for tool in /usr/bin/time mutool pdftotext /usr/bin/python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "run-bench.sh: $tool is missing (scripts/setup-deps.sh)" >&2; exit 2; }
done
[ -n "$PDFMINER" ] || { echo "run-bench.sh: pdf2txt (python3-pdfminer) is missing" >&2; exit 2; }
[ -x "$BIN" ] || { echo "run-bench.sh: $BIN is not built (cmake --build build --target ledgerlift)" >&2; exit 2; }

WORK="$(mktemp -d /tmp/ledgerlift-bench.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
# The conversion reads the settings the window stored last; an empty home
# keeps the user's settings out of the measurement and the run reproducible.
mkdir -p "$WORK/home"

# One command over its input files, once: prints "SECONDS KILOBYTES" (the
# summed wall time and the largest peak RSS) or "failed".
measure_once() {
  local kind="$1"; shift
  local total=0 peak=0 file report
  for file in "$@"; do
    report="$WORK/time.txt"
    if ! run_command "$kind" "$file" "$report"; then echo failed; return; fi
    local rss
    rss="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")"
    total="$(awk -v t="$total" -v w="$LAST_WALL" 'BEGIN { printf "%.4f", t + w }')"
    [ "$rss" -gt "$peak" ] && peak="$rss"
  done
  echo "$total $peak"
}

run_command() {
  local kind="$1" file="$2" report="$3"
  local -a cmd
  case "$kind" in
    conv0|conv1)
      cmd=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LEDGERLIFT_LOG
           HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
           XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache"
           "$BIN" --target 0 --engine "${kind#conv}" "$file" "$WORK/out.csv") ;;
    jobs*)
      # `file` is a file listing the batch's statements, one per line.
      local -a batch
      mapfile -t batch <"$file"
      cmd=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LEDGERLIFT_LOG
           HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
           XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache"
           "$BIN" --jobs "${kind#jobs}" --target 0 "${batch[@]}" "$WORK/batch-${kind#jobs}.csv") ;;
    mutool) cmd=(mutool draw -q -F stext -o /dev/null "$file") ;;
    pdftotext) cmd=(pdftotext -bbox "$file" /dev/null) ;;
    pdfminer) cmd=("$PDFMINER" -o /dev/null "$file") ;;
  esac
  # GNU time prints the wall time in hundredths; the shell's clock is finer.
  if [ -n "$CORES" ]; then cmd=(taskset -c "$CORES" "${cmd[@]}"); fi
  local start="$EPOCHREALTIME" status=0
  /usr/bin/time -v -o "$report" "${cmd[@]}" </dev/null >/dev/null 2>"$WORK/stderr.txt" || status=$?
  LAST_WALL="$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')"
  return "$status"
}

# Median of the numbers on standard input (mean of the middle two for an
# even count).
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs one command RUNS times; sets MED_TIME, MED_RSS_MB and USED_RUNS.
measure() {
  local kind="$1" runs="$2"; shift 2
  local times="" rsss="" i result
  for ((i = 0; i < runs; i++)); do
    result="$(measure_once "$kind" "$@")"
    if [ "$result" = failed ]; then
      MED_TIME=failed; MED_RSS_MB=failed; USED_RUNS=$runs
      echo "  $kind failed on one of: $*" >&2
      sed 's/^/    /' "$WORK/stderr.txt" | head -5 >&2
      return
    fi
    times+="${result% *}"$'\n'
    rsss+="${result#* }"$'\n'
  done
  MED_TIME="$(printf '%s' "$times" | median)"
  MED_RSS_MB="$(printf '%s' "$rsss" | median | awk '{ printf "%.1f", $1 / 1024 }')"
  USED_RUNS=$runs
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    if (a == "failed" || b == "failed" || b + 0 == 0) print "-"; else printf "%.2f", a / b }'
}

fmt_time() { case "$1" in failed) echo failed ;; *) awk -v t="$1" 'BEGIN { printf "%.3f", t }' ;; esac; }

ROWS=()
add_row() {
  local label="$1" runs="$2" pdfminer_runs="$3"; shift 3
  echo "measuring $label ($runs runs)..." >&2
  local c0 r0 m0 c1 r1 p1 pm rpm
  measure conv0 "$runs" "$@"; c0=$MED_TIME; r0=$MED_RSS_MB
  measure mutool "$runs" "$@"; m0=$MED_TIME
  local mr=$MED_RSS_MB
  measure conv1 "$runs" "$@"; c1=$MED_TIME; r1=$MED_RSS_MB
  measure pdftotext "$runs" "$@"; p1=$MED_TIME
  local pr=$MED_RSS_MB
  measure pdfminer "$pdfminer_runs" "$@"; pm=$MED_TIME; rpm=$MED_RSS_MB
  LAST_CONV0=$c0; LAST_CONV1=$c1
  ROWS+=("| $label | $runs/$pdfminer_runs | $(fmt_time "$c0") | $(fmt_time "$m0") | $(ratio "$c0" "$m0") | $(fmt_time "$c1") | $(fmt_time "$p1") | $(ratio "$c1" "$p1") | $(fmt_time "$pm") | $r0 | $mr | $r1 | $pr | $rpm |")
}

declare -A CONV0 CONV1
for pages in "${PAGE_COUNTS[@]}"; do
  pdf="$WORK/statement-$pages.pdf"
  /usr/bin/python3 "$REPO/tests/data/pdf/make_long_statement.py" "$pages" "$pdf"
  if [ "$pages" -ge "$LARGE_PAGES" ]; then
    add_row "$pages pages" "$RUNS_LARGE" "$RUNS_PDFMINER" "$pdf"
  else
    add_row "$pages pages" "$RUNS" "$RUNS" "$pdf"
  fi
  CONV0[$pages]=$LAST_CONV0; CONV1[$pages]=$LAST_CONV1
done

CORPUS="$(cd "$REPO/.." && pwd)/shared/corpus"
CORPUS_NOTE="No corpus row: $CORPUS was not present or was left out."
if [ "$NO_CORPUS" = 0 ] && [ -d "$CORPUS" ]; then
  mapfile -t corpus_files < <(find "$CORPUS" -maxdepth 1 -name '*.pdf' | sort)
  if [ ${#corpus_files[@]} -gt 0 ]; then
    add_row "corpus (${#corpus_files[@]} files)" "$RUNS_LARGE" "$RUNS_PDFMINER" "${corpus_files[@]}"
    CORPUS_NOTE="Corpus: the ${#corpus_files[@]} PDF files of ../shared/corpus, each converted once per run; time is their sum, memory the largest peak."
  fi
fi

BATCH_TABLE=""
if [ "$NO_CORPUS" = 0 ] && [ -d "$CORPUS" ] && [ ${#corpus_files[@]} -gt 0 ]; then
  list="$WORK/batch.txt"
  : >"$list"
  for ((copy = 0; copy < 8; copy++)); do printf '%s\n' "${corpus_files[@]}" >>"$list"; done
  echo "measuring the batch ($RUNS_LARGE runs)..." >&2
  measure jobs1 "$RUNS_LARGE" "$list"; b1=$MED_TIME; b1m=$MED_RSS_MB
  measure jobs2 "$RUNS_LARGE" "$list"; b2=$MED_TIME; b2m=$MED_RSS_MB
  same="no"
  cmp -s "$WORK/batch-1.csv" "$WORK/batch-2.csv" && same="yes"
  BATCH_TABLE="| corpus x 8 ($((8 * ${#corpus_files[@]})) files, one conversion) | $RUNS_LARGE | $(fmt_time "$b1") | $(fmt_time "$b2") | $(ratio "$b2" "$b1") | $b1m | $b2m | $same |"
fi

growth() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 == 0 || b + 0 == 0 || b == "failed" || a == "failed") print "-"; else printf "%.1f", b / a }'
}

CPU="$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
{
  echo "# Performance"
  echo
  echo "End-to-end figures of a windowless conversion to Regular CSV"
  echo "(\`ledgerlift --target 0 --engine N FILE.pdf OUT.csv\`, fresh settings) against"
  echo "the text-extraction floor of the same engine and against pdfminer."
  echo "Produced by \`bench/run-bench.sh\` on $(date -u +%Y-%m-%d),"
  if [ -n "$CORES" ]; then
    echo "$(nproc) cores ($CPU), every command run on cores $CORES only."
  else
    echo "$(nproc) cores ($CPU)."
  fi
  echo
  echo "- conv 0: conversion with engine 0 (MuPDF); floor: \`mutool draw -q -F stext -o /dev/null FILE\`."
  echo "- conv 1: conversion with engine 1 (Poppler); floor: \`pdftotext -bbox FILE /dev/null\`."
  echo "- pdfminer: \`$(basename "$PDFMINER") -o /dev/null FILE\` (python3-pdfminer)."
  echo "- Times are medians of the wall time in seconds, memory the median peak RSS in MB,"
  echo "  both of the whole process as \`/usr/bin/time -v\` reports it."
  echo "- Runs: conversions and floors / pdfminer. $CORPUS_NOTE"
  echo
  echo "| input | runs | conv 0 s | mutool s | conv 0 / floor | conv 1 s | pdftotext s | conv 1 / floor | pdfminer s | conv 0 MB | mutool MB | conv 1 MB | pdftotext MB | pdfminer MB |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
  printf '%s\n' "${ROWS[@]}"
  echo
  echo "Growth of the conversion time from 100 to 1,000 pages: engine 0 $(growth "${CONV0[100]:-}" "${CONV0[1000]:-}")x, engine 1 $(growth "${CONV1[100]:-}" "${CONV1[1000]:-}")x."
  if [ -n "$BATCH_TABLE" ]; then
    echo
    echo "Batch: one conversion of many statements (engine 0), parsed one at a time and two at a time."
    echo
    echo "| batch | runs | --jobs 1 s | --jobs 2 s | jobs 2 / jobs 1 | --jobs 1 MB | --jobs 2 MB | same output |"
    echo "|---|---|---|---|---|---|---|---|"
    echo "$BATCH_TABLE"
  fi
} >"$WORK/table.md"

cat "$WORK/table.md"
if [ "$WRITE" = 1 ]; then
  mkdir -p "$(dirname "$OUTPUT")"
  tmp="$(mktemp "$OUTPUT.XXXXXX")"
  cp "$WORK/table.md" "$tmp"
  # Notes written by hand below the marker survive a new measurement.
  if [ -f "$OUTPUT" ] && grep -qxF "$NOTES_MARKER" "$OUTPUT"; then
    { echo; sed -n "/^$NOTES_MARKER\$/,\$p" "$OUTPUT"; } >>"$tmp"
  fi
  mv "$tmp" "$OUTPUT"
  echo "written to $OUTPUT" >&2
fi
