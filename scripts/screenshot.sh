#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window with a parsed fixture statement,
# drawn on a virtual X display (xvfb-run, from scripts/setup-deps.sh).
#
#   scripts/screenshot.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/; the GUI tests are built there first.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="$root/docs/screenshot.png"

cmake --build "$build" --target test_gui
tmp="$(mktemp "$root/docs/.screenshot.XXXXXX.png")"
trap 'rm -f "$tmp"' EXIT
# A fixed, plain look: the Fusion style and the default font at 96 dpi.
QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion QT_FONT_DPI=96 LEDGERLIFT_SCREENSHOT="$tmp" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tests/test_gui" --gtest_filter='MainWindowToolsTest.Screenshot'
mv -f "$tmp" "$out"
trap - EXIT
echo "wrote $out"
