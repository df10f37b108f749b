#!/usr/bin/env bash
# Installs every Debian package Ledgerlift needs to build, test and benchmark,
# and the packages named as arguments (scripts/package.sh names the tools
# that build and check the Debian package). Safe to run again: apt-get skips
# what is already there, and the package index is refreshed only once per
# machine (or when a package is missing).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libmupdf-dev libopenjp2-7-dev libjbig2dec0-dev libgumbo-dev libmujs-dev
  libharfbuzz-dev libjpeg-dev libfreetype-dev
  libpoppler-cpp-dev libpoppler-private-dev
  libtesseract-dev libleptonica-dev tesseract-ocr-osd
  tesseract-ocr-eng tesseract-ocr-deu tesseract-ocr-fra tesseract-ocr-spa
  tesseract-ocr-ita tesseract-ocr-por tesseract-ocr-nld tesseract-ocr-pol
  libxlsxwriter-dev libgsf-1-dev
  libcurl4-openssl-dev libzip-dev libsodium-dev libsimpleini-dev
  libcpp-httplib-dev libmimalloc-dev
  libsqlite3-dev
  ofx python3-ofxparse libfinance-qif-perl aqbanking-tools hledger beancount
  python3-reportlab python3-openpyxl python3-xlrd python3-pil
  mupdf-tools poppler-utils python3-pdfminer
  xvfb xauth
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
stamp=/var/lib/apt/periodic/ledgerlift-update-stamp
if [ ! -f "$stamp" ] || [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v lock)" ]; then
  $SUDO apt-get update
  $SUDO mkdir -p "$(dirname "$stamp")" && $SUDO touch "$stamp"
fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
