#!/usr/bin/env bash
# Builds the libFuzzer programs (the instrumented build of
# instrumented-build.sh: clang, ASan + UBSan) and runs each one for a short
# time on its seed corpus: a quick check that nothing in the seeds or close
# to them crashes, hangs or trips a sanitizer. As many targets run at once
# as there are cores (LEDGERLIFT_FUZZ_JOBS). Longer local runs, one target:
#   LEDGERLIFT_FUZZ_SECONDS=1500 scripts/fuzz-smoke.sh pdf_mupdf
# Extra libFuzzer options go in LEDGERLIFT_FUZZ_OPTIONS, for example long
# inputs for a text target:
#   LEDGERLIFT_FUZZ_OPTIONS="-len_control=0 -max_len=200000" scripts/fuzz-smoke.sh amount
# Found inputs are saved under <build>/fuzz-artifacts/<target>/; copy each
# into fuzz/regressions/<target>/ once the fault is fixed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LEDGERLIFT_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${LEDGERLIFT_FUZZ_SECONDS:-20}
jobs=${LEDGERLIFT_FUZZ_JOBS:-$(nproc)}
bash "$here/scripts/instrumented-build.sh" "$build" fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # The slow PDF targets first, so that the short ones fill in beside them.
  targets=(pdf_mupdf pdf_poppler amount date datesearch match payee languagefile settingsfile versionfile
    pdf_index)
fi

seeds_of() {
  case "$1" in
    pdf_*) echo "$here/tests/data/pdf $here/tests/data/statements $here/fuzz/regressions/$1" ;;
    *) echo "$here/fuzz/corpus/$1 $here/fuzz/regressions/$1" ;;
  esac
}

dict_of() {
  case "$1" in
    pdf_*) echo "-dict=$here/fuzz/dict/pdf.dict" ;;
  esac
}

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0

# One target; its log is <build>/fuzz-<target>.log, its status file says
# whether it failed.
run_target() {
  local t=$1
  # New inputs go to a folder of this build; the seed folders are only read.
  local corpus="$build/fuzz-corpus/$t"
  local artifacts="$build/fuzz-artifacts/$t/"
  mkdir -p "$corpus" "$artifacts"
  # shellcheck disable=SC2046,SC2086
  if "$build/fuzz/fuzz_$t" "$corpus" $(seeds_of "$t") \
      -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -max_len=65536 \
      $(dict_of "$t") ${LEDGERLIFT_FUZZ_OPTIONS:-} -artifact_prefix="$artifacts" -print_final_stats=1 \
      >"$build/fuzz-$t.log" 2>&1; then
    echo ok >"$build/fuzz-$t.status"
  else
    echo failed >"$build/fuzz-$t.status"
  fi
}

running=0
for t in "${targets[@]}"; do
  rm -f "$build/fuzz-$t.status"
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
for t in "${targets[@]}"; do
  if [ "$(cat "$build/fuzz-$t.status" 2>/dev/null)" != ok ]; then
    failed+=("$t")
    tail -n 60 "$build/fuzz-$t.log"
  fi
  # The final stats line: executions, coverage (cov) and features (ft).
  echo "fuzz_$t: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$build/fuzz-$t.log" | tail -n 1)"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/fuzz-artifacts/)" >&2
  exit 1
fi
