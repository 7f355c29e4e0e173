#!/usr/bin/env bash
# The emulator that ctest runs every test program with:
#   wine-test.sh --template DIR PROGRAM [ARGS...]
# Each run gets a throwaway prefix cloned from the template, with its own wineserver,
# so tests can run in parallel and never see each other's registry or files.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

template=${MOVARIN_WINE_TEMPLATE:-}
if [ "${1:-}" = "--template" ]; then template=$2; shift 2; fi
[ -n "$template" ] || { echo "wine-test.sh: no template prefix given" >&2; exit 2; }
wine_make_template "$template"

export WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/movarin-wine.XXXXXX")
rmdir "$WINEPREFIX"
wine_clone_prefix "$template" "$WINEPREFIX"
export MOVARIN_TEST_PREFIX=$WINEPREFIX
# Wine names a server's folder after its prefix's inode, which a prefix made after this one is
# removed may get again while this prefix's server is still ending: a test would then talk to
# the other's dying server. So the prefix goes only once its server has ended (cleanup), and
# the server's folder lies in a private TMPDIR (where Wine keeps it unless /run/user/<uid>
# exists).
serverroot=$(mktemp -d "${TMPDIR:-/tmp}/movarin-wineserver.XXXXXX")
export TMPDIR=$serverroot

cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1
  "$WINESERVER" -w >/dev/null 2>&1
  rm -rf "$WINEPREFIX" "$serverroot"
}
trap 'cleanup; exit 124' TERM INT
# A persistent server for the run; the prefix's own services start before the test so they
# do not hold the test's output pipe open after it ends.
"$WINESERVER" -p
# MOVARIN_PHONE_SCREEN=WxH@DPI runs the program on a phone with that screen (ctest runs the
# dialog tests once more so, at 480x640@192). It is given before the program starts: Wine
# takes a program's density when it starts.
if [[ ${MOVARIN_PHONE_SCREEN:-} =~ ^([0-9]+)x([0-9]+)@([0-9]+)$ ]]; then
  wine_phone_screen "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}" ||
    { echo "wine-test.sh: could not give the phone the screen $MOVARIN_PHONE_SCREEN" >&2; cleanup; exit 2; }
else
  "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null
fi

"$WINE" "$@"
rc=$?
# A program that ends before it prints anything leaves only this line to go by.
[ "$rc" -eq 0 ] || echo "wine-test.sh: $(basename "$1") ended with status $rc" >&2
cleanup
exit $rc
