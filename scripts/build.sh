#!/usr/bin/env bash
# Installs the Debian packages, configures and builds Ledgerlift into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup-deps.sh"
build=${LEDGERLIFT_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DLEDGERLIFT_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
