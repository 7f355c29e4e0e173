#!/usr/bin/env bash
# Builds everything, then runs each benchmark of bench/ (one line per benchmark below) under
# Wine in a throwaway prefix cloned from the template, and prints its table of costs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/task_services_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/launcher_paint_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/taskmgr_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/taskmgr_options_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/dialer_paint_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/dialer_details_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/launcher_browse_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/htmlview_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/launcher_details_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/launcher_home_bench.exe"
"$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/launcher_radios_bench.exe"
