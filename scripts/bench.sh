#!/usr/bin/env bash
# Builds everything, then runs the paint benchmarks under Wine, each in a throwaway prefix
# cloned from the template, and prints their tables of costs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/launcher_paint_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/dialer_paint_bench.exe"
