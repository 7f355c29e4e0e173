#!/usr/bin/env bash
# Installs what is missing and builds everything into $BUILD_DIR (default build/), with the
# Wine template prefix that tests and the stand-in device are cloned from. Arguments go to the
# build: `--target device` builds only the suite and the stand-in device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/deps.sh"
"$root/scripts/fetch-sources.sh"
. "$root/scripts/wine-env.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" "$@"
wine_make_template "$build/wine-template"
