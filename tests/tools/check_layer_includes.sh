#!/usr/bin/env bash
# Fails when a file includes a header its layer may not use:
#  - Qt Widgets anywhere outside src/gui/;
#  - Qt GUI (QGuiApplication, the clipboard) outside src/gui/ and the
#    program's entry in src/cli/, which must create the application object
#    before it knows whether a display is there;
#  - MuPDF or Poppler outside src/pdfparser/engines/.
set -u
root=${1:-.}
cd "$root" || exit 2
status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

widgets=$(grep -rnE "${include}(QtWidgets|Q(Application|Widget|MainWindow|Dialog|MessageBox|PushButton|Label|TreeView|TableView|FileDialog))\b" \
  src tools 2>/dev/null | grep -vE '^src/gui/')
if [ -n "$widgets" ]; then
  echo "Qt Widgets headers outside src/gui/:"; echo "$widgets"; status=1
fi

gui=$(grep -rnE "${include}(QtGui|Q(GuiApplication|Clipboard))\b" \
  src tools 2>/dev/null | grep -vE '^src/(gui|cli)/')
if [ -n "$gui" ]; then
  echo "Qt GUI headers outside src/gui/ and src/cli/:"; echo "$gui"; status=1
fi

engines=$(grep -rnE "${include}(mupdf/|poppler/|poppler-|cpp/poppler)" \
  src tools tests fuzz 2>/dev/null | grep -vE '^src/pdfparser/engines/')
if [ -n "$engines" ]; then
  echo "PDF engine headers outside src/pdfparser/engines/:"; echo "$engines"; status=1
fi
[ $status -eq 0 ] && echo "layer includes: ok"
exit $status
