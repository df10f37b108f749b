#!/usr/bin/env bash
# README's run command: installs the packages Ledgerlift needs, builds the
# program and runs it on the bundled sample statement. With a display it
# opens the window with the statement loaded; without one it converts the
# statement without a window and prints the result.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LEDGERLIFT_BUILD_DIR:-$here/build}
sample="$here/samples/sample-statement.pdf"

bash "$here/scripts/setup-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DLEDGERLIFT_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target ledgerlift
program="$build/src/ledgerlift"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Opening the window with $sample"
  status=0
  "$program" "$sample" || status=$?
  # 4: no window to open after all; convert instead.
  [ "$status" -ne 4 ] && exit "$status"
fi

out=$(mktemp --suffix=.csv "${TMPDIR:-/tmp}/ledgerlift-sample-XXXXXX")
trap 'rm -f "$out"' EXIT
echo "Converting $sample"
# Regular CSV with ISO dates for this run, whatever the stored settings say.
"$program" --target "Regular CSV" --date-format YYYY-MM-DD "$sample" "$out"
echo
cat "$out"
