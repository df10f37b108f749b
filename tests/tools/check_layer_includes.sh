#!/usr/bin/env bash
# Fails when a file includes a header its layer may not use:
#  - QtWidgets (or QtGui) outside src/gui/ and the program's entry in src/cli/,
#  - MuPDF or Poppler outside src/pdfparser/engines/.
set -u
root=${1:-.}
cd "$root" || exit 2
status=0

widgets=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](QtWidgets|QtGui|Q(Application|Widget|MainWindow|Dialog|MessageBox|Clipboard|PushButton|Label|TreeView|TableView|FileDialog|GuiApplication))\b' \
  src tools 2>/dev/null | grep -vE '^src/(gui|cli)/')
if [ -n "$widgets" ]; then
  echo "GUI headers outside src/gui/:"; echo "$widgets"; status=1
fi

engines=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](mupdf/|poppler/|poppler-|cpp/poppler)' \
  src tools tests 2>/dev/null | grep -vE '^src/pdfparser/engines/')
if [ -n "$engines" ]; then
  echo "PDF engine headers outside src/pdfparser/engines/:"; echo "$engines"; status=1
fi
[ $status -eq 0 ] && echo "layer includes: ok"
exit $status
