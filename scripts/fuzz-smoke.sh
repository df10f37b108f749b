#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, ASan + UBSan) and runs each one for a
# short time on its seed corpus: a quick check that nothing in the seeds or
# close to them crashes, hangs or trips a sanitizer. Longer local runs:
#   LEDGERLIFT_FUZZ_SECONDS=600 scripts/fuzz-smoke.sh pdf_mupdf
# Found inputs are saved under <build>/fuzz-artifacts/<target>/; copy each
# into fuzz/regressions/<target>/ once the fault is fixed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup-deps.sh"
build=${LEDGERLIFT_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${LEDGERLIFT_FUZZ_SECONDS:-20}
# -O1 is the usual fuzzing level: quick to build, still fast to run.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DLEDGERLIFT_FUZZ=ON -DLEDGERLIFT_SANITIZE=ON -DLEDGERLIFT_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(amount date datesearch match payee languagefile settingsfile versionfile pdf_mupdf pdf_poppler)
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
failed=()
for t in "${targets[@]}"; do
  # New inputs go to a corpus of this build; the seed folders are only read.
  corpus="$build/fuzz-corpus/$t"
  artifacts="$build/fuzz-artifacts/$t/"
  mkdir -p "$corpus" "$artifacts"
  # shellcheck disable=SC2046
  if ! "$build/fuzz/fuzz_$t" "$corpus" $(seeds_of "$t") \
      -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -max_len=65536 \
      $(dict_of "$t") -artifact_prefix="$artifacts" -print_final_stats=1 >"$build/fuzz-$t.log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$build/fuzz-$t.log"
  fi
  echo "fuzz_$t: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$build/fuzz-$t.log" | tail -n 1)"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/fuzz-artifacts/)" >&2
  exit 1
fi
