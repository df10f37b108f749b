#!/usr/bin/env bash
# Fails when a file includes a header its layer may not use:
#  - Qt Widgets anywhere outside src/gui/;
#  - Qt GUI (QGuiApplication, the clipboard) outside src/gui/ and the
#    program's entry in src/cli/, which must create the application object
#    before it knows whether a display is there;
#  - MuPDF outside src/pdfparser/engines/mupdf/, Poppler outside
#    src/pdfparser/engines/poppler/ (their .cpp files only);
#  - bank numbers compared outside the bank profile table.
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

mupdf=$(grep -rnE "${include}mupdf/" \
  src tools tests fuzz 2>/dev/null | grep -vE '^src/pdfparser/engines/mupdf/[^/]*\.cpp:')
if [ -n "$mupdf" ]; then
  echo "MuPDF headers outside src/pdfparser/engines/mupdf/*.cpp:"; echo "$mupdf"; status=1
fi
poppler=$(grep -rnE "${include}(poppler/|poppler-|cpp/poppler)" \
  src tools tests fuzz 2>/dev/null | grep -vE '^src/pdfparser/engines/poppler/[^/]*\.cpp:')
if [ -n "$poppler" ]; then
  echo "Poppler headers outside src/pdfparser/engines/poppler/*.cpp:"; echo "$poppler"; status=1
fi
# Bank knowledge lives in one table (pdfparser/knowledge/bankprofile.*):
# elsewhere a rule asks the bank's profile, never compares bank numbers.
banknumbers=$(grep -rnE "BankCode[[:space:]]*[!=]=[[:space:]]*[0-9]|BankIs[[:space:]]*\(|TBank[(]?[[:space:]]*[0-9]" \
  src 2>/dev/null | grep -vE '^src/pdfparser/knowledge/bankprofile\.(h|cpp):')
if [ -n "$banknumbers" ]; then
  echo "Bank numbers outside the bank profile table:"; echo "$banknumbers"; status=1
fi
[ $status -eq 0 ] && echo "layer includes: ok"
exit $status
