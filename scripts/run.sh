#!/usr/bin/env bash
# The main job: builds the suite and installs it onto the stand-in device, a Wine prefix of
# its own in build/device, as onto a phone (scripts/device.sh, after the build). Run twice, it
# does the same twice: the device and its home screen are made once, the rest is installed
# again over what is there.
#
# It prints what a person should act on and nothing else: each step that fails says what
# failed, shows what the failing command printed, and what to do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

# The build's own output is kept in a log, shown only when it fails.
mkdir -p "$build"
build_log=$build/run-build.log
if ! "$root/scripts/build.sh" --target device >"$build_log" 2>&1 </dev/null; then
  tail -n 30 "$build_log" | sed 's/^/  | /' >&2
  echo "run.sh: the build failed (the end of its log is above; all of it in $build_log)" >&2
  echo "run.sh: fix what it names, then run scripts/run.sh again" >&2
  exit 1
fi
BUILD_DIR=$build exec "$root/scripts/device.sh"
