#!/usr/bin/env bash
# Takes the documentation's screenshots: the main window at its default size
# with three fixture statements loaded from ~/Statements of a throw-away
# home folder (so no path of the build machine shows), drawn on a virtual X
# display (xvfb-run, from scripts/setup-deps.sh): docs/screenshot.png in
# English and docs/screenshot-de.png in German.
#
#   scripts/screenshot.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/; the GUI tests are built there first.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"

cmake --build "$build" --target test_gui
# The file box shows the statement's path: a home folder that reads like
# anybody's. It must not exist yet, and goes again at the end.
home="${LEDGERLIFT_SCREENSHOT_HOME:-/home/demo}"
if [ -e "$home" ]; then
  echo "$home exists; set LEDGERLIFT_SCREENSHOT_HOME to a folder that does not" >&2
  exit 1
fi
mkdir -p "$home"
tmp="$(mktemp "$root/docs/.screenshot.XXXXXX.png")"
trap 'rm -f "$tmp"; rm -rf "$home"' EXIT
shoot() { # LANGUAGE OUTPUT
  # A fixed, plain look: the Fusion style and the default font at 96 dpi.
  HOME="$home" QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion QT_FONT_DPI=96 \
    LEDGERLIFT_SCREENSHOT="$tmp" LEDGERLIFT_SCREENSHOT_LANGUAGE="$1" \
    xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/tests/test_gui" --gtest_filter='MainWindowToolsTest.Screenshot'
  cp -f "$tmp" "$2"
  echo "wrote $2"
}
shoot en "$root/docs/screenshot.png"
shoot de "$root/docs/screenshot-de.png"
