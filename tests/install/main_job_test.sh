#!/usr/bin/env bash
# main_job_test.sh SOURCE BUILD: the main job after its build (scripts/device.sh) on a device of
# its own, a phone of 480x640 pixels at 192 dpi, and what a person finds on it afterwards: the
# density its programs see is its own; the desktop's version file lies in the install folder,
# where the about pages read it; and its special folders are its own, "My Documents" the
# phone's "\My Documents" with the phone's pictures, and no link anywhere in its drive leading
# out of the device, nor any of its drives; the launcher's standard images lie beside its
# library, and the suite's click lies in the install folder; its shell opens web addresses in
# the device's browser.
set -euo pipefail
source=$1
build=$2
. "$source/scripts/wine-env.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/movarin-main-job.XXXXXX")
device=$work/device
# The Wine server's folder lies in a private TMPDIR, as for every test (scripts/wine-test.sh).
export TMPDIR=$work
cleanup() {
  WINEPREFIX=$device "$WINESERVER" -k >/dev/null 2>&1 || true
  WINEPREFIX=$device "$WINESERVER" -w >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "main_job_test: $*" >&2
  failed=1
}

# The device as the job makes it, with the phone's screen set before the job runs, and made
# before its shell had associations of its own: web addresses go to winebrowser, as Wine makes
# a prefix.
wine_make_template "$build/wine-template"
wine_clone_prefix "$build/wine-template" "$device"
touch "$device/.device-ready"
export WINEPREFIX=$device
"$WINESERVER" -p
for value in ScreenWidth:480 ScreenHeight:640 Dpi:192; do
  "$WINE" reg add 'HKLM\Software\StandIn\Device\Display' /v "${value%:*}" /t REG_DWORD \
    /d "${value#*:}" /f >/dev/null 2>&1 </dev/null
done
"$WINE" reg add 'HKCR\http\shell\open\command' /ve \
  /d '"C:\windows\system32\winebrowser.exe" "%1"' /f >/dev/null 2>&1 </dev/null
"$WINESERVER" -k
"$WINESERVER" -w

# An index the launcher cached for a pack of an earlier install, which the new pack must not
# be read through.
mkdir -p "$device/drive_c/Program Files/Movarin"
printf 'stale' >"$device/drive_c/Program Files/Movarin/std.zdx"

BUILD_DIR=$build DEVICE=$device SCREENS=$work/screens RUN_MS=1000 "$source/scripts/device.sh" || {
  echo "main_job_test: the main job failed (its output is above)" >&2
  exit 1
}

"$WINESERVER" -p
# A value of the device's registry as its reg program prints it.
value() {
  { "$WINE" reg query "$1" /v "$2" 2>/dev/null </dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

dpi=$(value 'HKCU\Control Panel\Desktop' LogPixels)
[ "$dpi" = 0xc0 ] || fail "the device's programs see ${dpi:-no} density, not its 192 dpi"

folder=$(value 'HKCU\Software\MovarinDesktop\Desktop' InstallFolder)
[ "$folder" = 'C:\Program Files\Movarin' ] || fail "the desktop's install folder is '$folder'"
version="$device/drive_c/Program Files/Movarin/MovarinDesktopVersion.bin"
[ -n "$(tr -d ' \r\n' 2>/dev/null <"$version")" ] ||
  fail "the install folder holds no desktop version to show on the about pages"

# The launcher's standard images beside its library, as the suite's pack, and no index cached
# for another pack.
pack="$device/drive_c/Program Files/Movarin/std.tgl"
cmp -s "$pack" "$source/resources/launcher/std.tgl" ||
  fail "the install folder holds not the launcher's standard images (std.tgl) the suite makes"
# The launcher caches the new pack's index on its first paint; the earlier one is gone.
[ "$(cat "${pack%.tgl}.zdx" 2>/dev/null)" != stale ] ||
  fail "the index cached for an earlier pack is still beside std.tgl"

# The suite's click lies in the install folder, where the launcher and the dialer play it from.
click="$device/drive_c/Program Files/Movarin/Click.wav"
cmp -s "$click" "$source/resources/sounds/Click.wav" && [ "$(head -c 4 "$click")" = RIFF ] &&
  [ "$(dd if="$click" bs=1 skip=8 count=4 2>/dev/null)" = WAVE ] ||
  fail "the install folder holds not the suite's click (Click.wav): the touches are silent"

documents=$(value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' Personal)
[ "$documents" = 'C:\My Documents' ] || fail "the device's \"My Documents\" is '$documents'"
[ -f "$device/drive_c/My Documents/Contacts/anna.bmp" ] ||
  fail "the phone's pictures are not in its \"My Documents\""
# No link anywhere in the device's drive, however deep in the profile, leads out of it.
drive=$(readlink -f "$device/drive_c")
links=$(find "$drive" -type l | while IFS= read -r link; do
  case $(readlink -f "$link") in "$drive"/*) ;; *) echo "$link" ;; esac
done)
[ -z "$links" ] || fail "folders of the device lead out of it: $links"
# Nor does any drive: a path typed into a file dialog of the device (Z:\tmp\x.tgl) finds no
# file of this machine.
device_root=$(readlink -f "$device")
drives=$(for link in "$device"/dosdevices/?: "$device"/dosdevices/?::; do
  [ -L "$link" ] || continue
  case $(readlink -f "$link") in "$device_root"/*) ;; *) echo "${link##*/}" ;; esac
done)
[ -z "$drives" ] || fail "drives of the device lead to this machine's files: $drives"
"$WINE" cmd /c 'if exist Z:\tmp\ (exit 7) else (exit 0)' >/dev/null 2>&1 </dev/null ||
  fail "a program of the device reaches this machine's /tmp as Z:\tmp"
# Its shell opens a web address in the device's browser, and nothing with a program of this
# machine: no association runs winebrowser, which hands what it is given to this machine's.
"$WINE" start /wait 'http://example.invalid/main-job' >/dev/null 2>&1 </dev/null || true
opened=$("$WINE" reg query 'HKLM\Software\StandIn\Device\Programs\iexplore.exe' \
  2>/dev/null </dev/null || true)
grep -q 'http://example.invalid/main-job' <<<"$opened" ||
  fail "the device's shell did not open a web address in the device's browser"
classes=$("$WINE" reg query 'HKEY_CLASSES_ROOT' /s 2>/dev/null </dev/null || true)
! grep -qi winebrowser <<<"$classes" ||
  fail "associations of the device's shell lead to winebrowser, a program of this machine"
[ "$failed" -eq 0 ] || exit 1
echo "the main job left a device of its own density, version file, folders and browser"
