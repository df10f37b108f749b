#!/usr/bin/env bash
# Builds the unit tests a second time with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (the instrumented build of instrumented-build.sh,
# which the fuzz programs share) and runs them; any sanitizer report fails
# the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LEDGERLIFT_ASAN_BUILD_DIR:-$here/build-asan}
bash "$here/scripts/instrumented-build.sh" "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -L unit
