#!/usr/bin/env bash
# Builds the unit tests a second time with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer and runs them. Debug keeps the instrumented build
# short on a small machine; any sanitizer report fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup-deps.sh"
build=${LEDGERLIFT_ASAN_BUILD_DIR:-$here/build-asan}
cmake -S "$here" -B "$build" -G Ninja -DLEDGERLIFT_WERROR=ON \
  -DLEDGERLIFT_SANITIZE=ON -DLEDGERLIFT_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -L unit
