#!/usr/bin/env bash
# Converts a fixed set of statements with both PDF engines and keeps every
# output, so that two builds (before and after a change to the parser) can
# be compared file by file.
#
#     bash scripts/compare-outputs.sh run BUILD_DIR OUT_DIR
#     bash scripts/compare-outputs.sh diff DIR_A DIR_B
#
# run: the inputs are every PDF in ../shared/corpus (when it is there),
# tests/data and samples/ of this checkout, and made-up long statements of
# 10, 100 and 1,000 pages (tests/data/pdf/make_long_statement.py; made once
# into OUT_DIR/../long-statements, or $LEDGERLIFT_LONG_DIR, and reused).
# Each input is converted with engine 0 (MuPDF) and engine 1 (Poppler) by
# BUILD_DIR's windowless converter, as Regular CSV with ISO dates. Per input
# and engine, OUT_DIR gets
#
#     LABEL.ENGINE.csv                   the converted file (absent when none was written)
#     LABEL.ENGINE.stderr, .exit         the converter's standard error and exit code
#     LABEL.ENGINE.transactions.csv      ledgerlift-transactions --balances: the rows the
#     LABEL.ENGINE.transactions.stderr   parser finds, its balance check and the balances
#     LABEL.ENGINE.transactions.exit     it found (when BUILD_DIR/tools has the program)
#
# where LABEL is the input's path (corpus/..., tests/data/..., samples/...,
# long/...) with "/" as "__" and without ".pdf", and ENGINE is mupdf or
# poppler. OUT_DIR/inputs.tsv lists the inputs with their SHA-256, so a
# changed input shows up as a difference too. OUT_DIR/_meta holds what is
# different on every run (timings, the build's commit) and is not compared.
#
# Every run sees the same world: a clean environment (no display, C.UTF-8,
# TZ=UTC), a fresh settings folder per run, the online services off, no
# standard input, and, through faketime (Debian package faketime), the date
# 2026-12-14: dates printed without a year take this year. Without faketime
# the run says so and goes on with the real date. Paths that change from run
# to run (OUT_DIR, the checkout, the scratch folder) are replaced by <out>,
# <repo>, <work> and so on in the saved standard error.
#
# diff: lists every file that differs or is on one side only (_meta aside),
# then a count; exit code 0 when the two folders agree, 1 when not.
#
# Environment: LEDGERLIFT_COMPARE_DATE (the faked date and time, default
# "2026-12-14 12:00:00": runs under three dates far apart show which
# outputs depend on the clock), LEDGERLIFT_COMPARE_JOBS (parallel runs, default 2),
# LEDGERLIFT_COMPARE_TIMEOUT (seconds per run, default 900; a run that takes
# longer is stopped and records exit code 124), LEDGERLIFT_LONG_DIR.
set -euo pipefail
# The script's own tools (sort, awk, perl) in one locale; the programs
# under test get theirs in run_one.
export LC_ALL=C

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
self="$here/scripts/compare-outputs.sh"
fake_date=${LEDGERLIFT_COMPARE_DATE:-'2026-12-14 12:00:00'}
long_pages=(10 100 1000)

usage() {
  cat >&2 <<'EOF'
usage: bash scripts/compare-outputs.sh run BUILD_DIR OUT_DIR
       bash scripts/compare-outputs.sh diff DIR_A DIR_B
EOF
  exit 2
}

die() {
  echo "compare-outputs: $*" >&2
  exit 2
}

# The program NAME in the build tree: where CMake puts it (src/ for the
# converter, tools/ for the developer tools), else anywhere below BUILD_DIR.
find_program_in() {
  local build="$1" name="$2" rel path
  for rel in "src/$name" "src/cli/$name" "tools/$name" "bin/$name" "$name"; do
    if [ -f "$build/$rel" ] && [ -x "$build/$rel" ]; then
      realpath "$build/$rel"
      return 0
    fi
  done
  path=$(find "$build" -type f -name "$name" -perm -u+x -not -path '*/CMakeFiles/*' 2>/dev/null | sort | head -n 1)
  [ -n "$path" ] && realpath "$path"
}

# "tests/data/pdf/x.pdf" -> "tests__data__pdf__x"
label_of() {
  local rel="${1%.[pP][dD][fF]}"
  printf '%s' "${rel//\//__}"
}

# Runs one input with one engine (the worker xargs starts; its settings
# come in COMPARE_* variables). Always records an exit code; fails only
# when it cannot write its results.
run_one() {
  local label="$1" input="$2" engine="$3"
  local name engine_name
  case "$engine" in
    0) engine_name=mupdf ;;
    1) engine_name=poppler ;;
    *) die "unknown engine $engine" ;;
  esac
  name="$COMPARE_OUT/$label.$engine_name"
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/ledgerlift-compare-XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" EXIT

  # A clean environment: only what is named here reaches the program.
  local -a environment=(
    env -i
    PATH=/usr/local/bin:/usr/bin:/bin
    HOME="$work/home"
    XDG_CONFIG_HOME="$work/home/.config"
    XDG_DATA_HOME="$work/home/.local/share"
    XDG_CACHE_HOME="$work/home/.cache"
    TMPDIR="$work/tmp"
    LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
    LEDGERLIFT_SERVICE_BASE_URL= LEDGERLIFT_ACTIVATE_URL=
  )
  [ -n "${LD_LIBRARY_PATH:-}" ] && environment+=(LD_LIBRARY_PATH="$LD_LIBRARY_PATH")
  if [ "$COMPARE_FAKETIME" = yes ]; then
    # The clock starts at the fixed date and runs on; the monotonic clock
    # (timeouts, the parser's cached "today") stays real.
    environment+=(FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -m "$fake_date")
  fi

  mkdir -p "$work/home/.config" "$work/tmp"
  local start status
  start=$EPOCHREALTIME
  status=0
  (cd "$work" && timeout --kill-after=10 "$COMPARE_TIMEOUT" "${environment[@]}" \
    "$COMPARE_BIN" --target 0 --date-format YYYY-MM-DD --engine "$engine" "$input" out.csv \
    </dev/null >"$work/stdout" 2>"$work/stderr") || status=$?
  local convert_seconds
  convert_seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  # Standard output stays empty for a conversion; anything there goes with
  # standard error so that it is compared too.
  cat "$work/stdout" >>"$work/stderr"
  clean_paths <"$work/stderr" >"$name.stderr"
  echo "$status" >"$name.exit"
  rm -f "$name.csv"
  [ -f "$work/out.csv" ] && mv "$work/out.csv" "$name.csv"

  local tx_seconds=-
  if [ -n "$COMPARE_TX" ]; then
    start=$EPOCHREALTIME
    status=0
    (cd "$work" && timeout --kill-after=10 "$COMPARE_TIMEOUT" "${environment[@]}" \
      "$COMPARE_TX" "$input" --engine "$engine" --balances \
      </dev/null >"$work/tx.out" 2>"$work/tx.err") || status=$?
    tx_seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
    mv "$work/tx.out" "$name.transactions.csv"
    clean_paths <"$work/tx.err" >"$name.transactions.stderr"
    echo "$status" >"$name.transactions.exit"
  fi
  # One short line per run: appended whole, so the two workers do not mix.
  printf '%s\t%s\t%s\t%s\n' "$label" "$engine_name" "$convert_seconds" "$tx_seconds" \
    >>"$COMPARE_OUT/_meta/timings.tsv"
}

# The paths that differ between runs or checkouts, replaced by names;
# the longest first so that a folder inside another is named for itself.
clean_paths() {
  COMPARE_WORK="$work" perl -pe '
    BEGIN {
      @pairs = sort { length($b->[0]) <=> length($a->[0]) }
        grep { $_->[0] ne "" }
        ([$ENV{COMPARE_WORK}, "<work>"], [$ENV{COMPARE_OUT}, "<out>"],
         [$ENV{COMPARE_LONG}, "<long>"], [$ENV{COMPARE_CORPUS}, "<corpus>"],
         [$ENV{COMPARE_REPO}, "<repo>"]);
    }
    for my $p (@pairs) { s/\Q$p->[0]\E/$p->[1]/g }'
}

# Makes the long statement of PAGES pages in the cache folder unless it is
# there; a lock keeps two runs from writing it at once.
long_statement() {
  local pages="$1" dir="$2"
  local pdf="$dir/long-$pages-pages.pdf"
  (
    flock 9
    if [ ! -s "$pdf" ]; then
      echo "making $pdf" >&2
      /usr/bin/python3 "$here/tests/data/pdf/make_long_statement.py" "$pages" "$pdf"
    fi
  ) 9>"$dir/.lock"
  printf '%s' "$pdf"
}

cmd_run() {
  [ $# -eq 2 ] || usage
  local build out
  build=$(realpath -e "$1") || die "no build folder $1"
  out=$(realpath -m "$2")
  local bin tx
  bin=$(find_program_in "$build" ledgerlift) || true
  [ -n "$bin" ] || die "no ledgerlift program in $build (build the target ledgerlift first)"
  tx=$(find_program_in "$build" ledgerlift-transactions) || true

  # A folder of an earlier run is replaced; any other folder is left alone.
  if [ -d "$out" ] && [ -n "$(ls -A "$out")" ]; then
    [ -f "$out/_meta/run-info.txt" ] || die "$out is not empty and not an earlier run's output; choose another folder"
    rm -rf "$out"
  fi
  mkdir -p "$out/_meta"

  local long_dir="${LEDGERLIFT_LONG_DIR:-$(dirname "$out")/long-statements}"
  mkdir -p "$long_dir"
  long_dir=$(realpath "$long_dir")
  local corpus="$here/../shared/corpus"
  if [ -d "$corpus" ]; then corpus=$(realpath "$corpus"); else corpus=; fi

  local faketime_used=no
  if command -v faketime >/dev/null; then
    faketime_used=yes
  else
    echo "compare-outputs: faketime is not installed (apt-get install faketime): the real date is used," >&2
    echo "  so dates printed without a year depend on the day of the run" >&2
  fi

  # The inputs: label, then path, one per line, in a fixed order.
  local list="$out/_meta/inputs.list"
  : >"$list"
  local f
  if [ -n "$corpus" ]; then
    while IFS= read -r -d '' f; do
      printf '%s\t%s\n' "$(label_of "corpus/${f#"$corpus"/}")" "$f" >>"$list"
    done < <(find "$corpus" -type f -iname '*.pdf' -print0 | LC_ALL=C sort -z)
  else
    echo "compare-outputs: no ../shared/corpus beside the checkout; skipping it" >&2
  fi
  while IFS= read -r -d '' f; do
    printf '%s\t%s\n' "$(label_of "${f#"$here"/}")" "$f" >>"$list"
  done < <(find "$here/tests/data" "$here/samples" -type f -iname '*.pdf' -print0 | LC_ALL=C sort -z)
  local pages pdf
  for pages in "${long_pages[@]}"; do
    pdf=$(long_statement "$pages" "$long_dir")
    printf '%s\t%s\n' "long__long-$pages-pages" "$pdf" >>"$list"
  done
  local duplicates
  duplicates=$(cut -f1 "$list" | sort | uniq -d)
  [ -z "$duplicates" ] || die "two inputs have the same label: $duplicates"

  # What the inputs were, compared like the outputs.
  local label path
  while IFS=$'\t' read -r label path; do
    printf '%s\t%s\n' "$label" "$(sha256sum <"$path" | cut -d' ' -f1)"
  done <"$list" >"$out/inputs.tsv"

  local source_dir commit=unknown
  source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  if [ -n "$source_dir" ]; then
    commit=$(git -C "$source_dir" describe --always --dirty 2>/dev/null || echo unknown)
  fi
  local inputs jobs
  inputs=$(wc -l <"$list")
  jobs=${LEDGERLIFT_COMPARE_JOBS:-2}
  {
    echo "started: $(date -u '+%Y-%m-%d %H:%M:%S UTC')"
    echo "program: $bin"
    echo "transactions tool: ${tx:-none}"
    echo "build source: ${source_dir:-unknown} at $commit"
    echo "inputs: $inputs ($(grep -c '^corpus__' "$list" || true) from the corpus), engines: 2, parallel runs: $jobs"
    echo "long statements: $long_dir"
    echo "date: $([ "$faketime_used" = yes ] && echo "faked, $fake_date UTC" || echo "real (no faketime)")"
  } >"$out/_meta/run-info.txt"

  echo "converting $inputs inputs with 2 engines into $out ($jobs at a time)" >&2
  local started=$EPOCHREALTIME
  export COMPARE_BIN="$bin" COMPARE_TX="$tx" COMPARE_OUT="$out" COMPARE_LONG="$long_dir"
  export COMPARE_CORPUS="$corpus" COMPARE_REPO="$here" COMPARE_FAKETIME="$faketime_used"
  export COMPARE_TIMEOUT="${LEDGERLIFT_COMPARE_TIMEOUT:-900}"
  # The long statements first, so that the slowest runs do not come last
  # with one worker idle; the order of the runs does not change any output.
  { grep '^long__' "$list" || true; grep -v '^long__' "$list" || true; } |
    while IFS=$'\t' read -r label path; do
      printf '%s\0%s\0%s\0' "$label" "$path" 0 "$label" "$path" 1
    done | xargs -0 -n 3 -P "$jobs" bash "$self" _one

  local seconds
  seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  LC_ALL=C sort -o "$out/_meta/timings.tsv" "$out/_meta/timings.tsv"
  echo "finished in $seconds s" >>"$out/_meta/run-info.txt"
  local failed
  failed=$(grep -L '^[05]$' "$out"/*.exit | wc -l)
  echo "done: $inputs inputs, $((inputs * 2)) conversions in $seconds s;" \
    "$failed runs (conversions and listings) ended with a code other than 0 or 5, see *.exit; timings in $out/_meta/timings.tsv" >&2
}

cmd_diff() {
  [ $# -eq 2 ] || usage
  local a="$1" b="$2"
  [ -d "$a" ] || die "no folder $a"
  [ -d "$b" ] || die "no folder $b"
  local same=0 differ=0 only_a=0 only_b=0 f
  while IFS= read -r -d '' f; do
    if [ ! -e "$b/$f" ]; then
      echo "only in $a: $f"
      only_a=$((only_a + 1))
    elif cmp -s "$a/$f" "$b/$f"; then
      same=$((same + 1))
    else
      echo "differs: $f"
      differ=$((differ + 1))
    fi
  done < <(cd "$a" && find . -path ./_meta -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z)
  while IFS= read -r -d '' f; do
    if [ ! -e "$a/$f" ]; then
      echo "only in $b: $f"
      only_b=$((only_b + 1))
    fi
  done < <(cd "$b" && find . -path ./_meta -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z)
  echo "$((same + differ)) files in both: $same the same, $differ differ; $only_a only in $a, $only_b only in $b"
  [ $((differ + only_a + only_b)) -eq 0 ]
}

case "${1:-}" in
  run) shift; cmd_run "$@" ;;
  diff) shift; cmd_diff "$@" ;;
  _one) shift; run_one "$@" ;;
  *) usage ;;
esac
