#!/usr/bin/env bash
# Builds the Debian package and checks it (the third command of README):
#
#     bash scripts/package.sh
#
# Installs the packaging tools with apt-get, builds the program when build/
# (LEDGERLIFT_BUILD_DIR) has no build yet, then makes the .deb with CPack
# into build/package/ and checks it: its file list, lintian (no error may
# remain; warnings are printed and explained in README), the AppStream
# metainfo (appstreamcli validate), the desktop entry (desktop-file-validate),
# and an install with dpkg into a throw-away root folder, whose program must
# answer --version and whose desktop entry must register for PDF files.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup-deps.sh" dpkg-dev fakeroot file lintian appstream desktop-file-utils
build=${LEDGERLIFT_BUILD_DIR:-$here/build}
if [ ! -f "$build/build.ninja" ]; then
  bash "$here/scripts/build.sh"
fi
cmake --build "$build" --target ledgerlift ledgerlift_package_data
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
deb=$(ls "$build"/package/ledgerlift_*.deb)
echo "package: $deb"
dpkg-deb -I "$deb" | sed -n '/Package:/,$p'
dpkg-deb -c "$deb"

lintian --fail-on error --display-info "$deb"

appstreamcli validate --no-net "$build/data/io.github.ledgerlift.Ledgerlift.metainfo.xml"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The dependencies are the host's own libraries, not installed into the
# throw-away root: checked by lintian and dpkg-shlibdeps instead.
if ! dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$root/dpkg.log" 2>&1; then
  cat "$root/dpkg.log"
  exit 1
fi
desktop-file-validate "$root/usr/share/applications/ledgerlift.desktop"
grep -q '^Exec=/usr/bin/ledgerlift' "$root/usr/share/applications/ledgerlift.desktop"
update-desktop-database "$root/usr/share/applications"
grep -q '^application/pdf=.*ledgerlift.desktop' "$root/usr/share/applications/mimeinfo.cache"
test -f "$root/usr/share/man/man1/ledgerlift.1.gz"
test -f "$root/usr/share/bash-completion/completions/ledgerlift"
QT_QPA_PLATFORM=offscreen HOME="$root" "$root/usr/bin/ledgerlift" --version
echo "package: checks passed"
