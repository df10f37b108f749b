#!/usr/bin/env bash
# Builds Ledgerlift and runs it on the bundled sample statement.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
build=${LEDGERLIFT_BUILD_DIR:-$here/build}
sample="$here/samples/sample-statement.pdf"
out="${TMPDIR:-/tmp}/ledgerlift-sample.csv"
rm -f "$out"
"$build/src/ledgerlift" "$sample" "$out"
if [ -f "$out" ]; then cat "$out"; fi
