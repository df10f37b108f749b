#!/usr/bin/env bash
# Configures and builds the one instrumented build that the sanitizer unit
# run (test-sanitizers.sh) and the fuzz programs (fuzz-smoke.sh) share:
# clang with AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage feedback. One build instead of two keeps CI short;
# the coverage counters cost the unit tests little.
#
#   scripts/instrumented-build.sh BUILD_DIR [TARGET...]
#
# Without targets everything is built (unit tests, tools, fuzz programs).
# -O1 is the usual level for both: quick to build, still fast to run;
# assertions stay on (Debug) so that a broken invariant stops a run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: instrumented-build.sh BUILD_DIR [TARGET...]}
shift
bash "$here/scripts/setup-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DLEDGERLIFT_WERROR=ON -DLEDGERLIFT_SANITIZE=ON -DLEDGERLIFT_FUZZ=ON -DLEDGERLIFT_BENCHMARKS=OFF >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
