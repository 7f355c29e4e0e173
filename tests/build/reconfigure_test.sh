#!/usr/bin/env bash
# reconfigure_test.sh SOURCE CMAKE: configures SOURCE into a fresh folder as scripts/build.sh
# does, lists every build command, configures again and lists them again. Any difference is a
# step that a second run of the main job would redo with nothing changed.
set -euo pipefail
source=$1
cmake=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/movarin-reconfigure.XXXXXX")
trap 'rm -rf "$work"' EXIT

configure() {
  "$cmake" -S "$source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log" >&2
    exit 1
  }
  ninja -C "$work/build" -t commands >"$work/$1"
}
configure first
configure second
if ! diff -u "$work/first" "$work/second" >"$work/diff"; then
  echo "the second configure changed these build commands:" >&2
  head -c 4000 "$work/diff" >&2
  exit 1
fi
echo "the second configure changed no build command ($(wc -l <"$work/first") commands)"
