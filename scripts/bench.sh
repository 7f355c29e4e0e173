#!/usr/bin/env bash
# Builds everything, then runs each benchmark of bench/ (one line per benchmark below) under
# Wine in a throwaway prefix cloned from the template, and prints its table of costs.
# Every program runs, also after one that failed; the script ends non-zero when any failed,
# that is when any figure could not be measured, and names those programs last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

benchmarks=(
  task_services_bench
  launcher_paint_bench
  taskmgr_bench
  taskmgr_answer_bench
  taskmgr_writes_bench
  taskmgr_options_bench
  dialer_paint_bench
  dialer_details_bench
  launcher_browse_bench
  dialer_picker_bench
  htmlview_bench
  launcher_details_bench
  launcher_home_bench
  launcher_radios_bench
  launcher_pack_bench
)

"$root/scripts/build.sh"
failed=()
for name in "${benchmarks[@]}"; do
  status=0
  "$root/scripts/wine-test.sh" --template "$build/wine-template" "$build/bin/$name.exe" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "bench.sh: $name ended with status $status" >&2
    failed+=("$name")
  fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "bench.sh: not every figure was measured; failed: ${failed[*]}" >&2
  exit 1
fi
