#!/usr/bin/env bash
# Builds Ledgerlift from scratch (packages included) and runs the tests: every
# unit test, then the accuracy check over the statement corpus beside the
# repository (../shared/corpus), which reports "skipped" when it is absent
# and fails only when accuracy falls below tests/corpus/baseline.tsv.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
build=${LEDGERLIFT_BUILD_DIR:-$here/build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -L unit
ctest --test-dir "$build" --output-on-failure -L corpus
