#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"

cd "$build"
ctest -j "$(nproc)" --timeout 300 --output-on-failure "$@"
