#!/usr/bin/env bash
# The main job after its build (scripts/run.sh builds, then runs this): makes the stand-in
# device from the build's Wine template, once, installs the suite onto it as the phone's
# installers would and pictures its home and Today screens. DEVICE names the device's folder
# (build/device), SCREENS the pictures' (build/screens).
#
# It prints what a person should act on and nothing else: each step that fails says what
# failed, shows what the failing command printed, and what to do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
device=${DEVICE:-$build/device}
screens=${SCREENS:-$build/screens}
platform=${PLATFORM:-Smartphone}

# fail WHAT ADVICE: ends the job with what failed and what to do.
fail() {
  echo "run.sh: $1" >&2
  echo "run.sh: $2" >&2
  exit 1
}

# quiet WHAT ADVICE COMMAND...: runs a step whose output matters only when it fails. The
# output goes to a file, not a pipe: the Wine server and the services a step starts keep
# their output handles long after the step.
step_log=$device-step.log
quiet() {
  local what=$1 advice=$2 status=0
  shift 2
  "$@" >"$step_log" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "run.sh: $what failed (exit status $status)" >&2
    tail -n 20 "$step_log" | sed 's/^/  | /' >&2
    echo "run.sh: $advice" >&2
    exit 1
  fi
}

# register FILE [AS]: registers a library of the install folder with regsvr32, as the phone's
# installer does. regsvr32 itself says only that it failed; a library that cannot do its part
# prints why on the step's output, which a failure shows.
register() {
  local file=$1 as=${2:-}
  quiet "registering $file${as:+ as a $as would} (regsvr32)" \
    "the reason the library gave, if any, is above: mend what it names, then run scripts/run.sh again" \
    "$WINE" regsvr32 /s "$install_folder\\$file"
}

# The device's scratch folder, where files of this machine are handed to its programs: the
# device has no drive of this machine's.
scratch=$device/drive_c/windows/temp

# device_reg_import FILE: a registry file of this machine imported into the device.
device_reg_import() {
  cp "$1" "$scratch/import.reg" && "$WINE" reg import 'C:\windows\temp\import.reg'
  local status=$?
  rm -f "$scratch/import.reg"
  return $status
}

. "$root/scripts/wine-env.sh"

again="remove $device (the stand-in device) and run scripts/run.sh again"
mkdir -p "$(dirname "$device")"

# The device, made whole or not at all: a clone that was cut short is never taken for one (a
# device that has its home screen was made whole by an earlier version of this job).
if [ ! -f "$device/.device-ready" ] && [ ! -f "$device/.home-installed" ]; then
  rm -rf "$device" "$device.tmp"
  quiet "making the stand-in device from $build/wine-template" \
    "check the free space of $build, remove $build/wine-template and run scripts/run.sh again" \
    wine_clone_prefix "$build/wine-template" "$device.tmp"
  touch "$device.tmp/.device-ready"
  mv "$device.tmp" "$device"
fi
export WINEPREFIX=$device
# The device's programs start in its own drive: no folder of this machine is theirs.
cd "$device/drive_c"
quiet "starting the Wine server of $device" \
  "end what still runs on this device (WINEPREFIX=$device $WINESERVER -k), then run scripts/run.sh again" \
  "$WINESERVER" -p
trap '"$WINESERVER" -k >/dev/null 2>&1 || true' EXIT
# The device's own services come up before anything is installed.
quiet "starting the stand-in device" "$again" "$WINE" cmd /c exit
# What the device's programs see from now on: the density of its screen ("Dpi" of its
# "Display", 96 unless set), its own special folders, "My Documents" the phone's, and a shell
# that opens web addresses in the device's browser and nothing with a program of this machine.
quiet "giving the device's programs the density of its screen" "$again" wine_device_dpi
quiet "giving the device its own folders" "$again" wine_own_folders
quiet "giving the device its own drives" "$again" wine_own_drives
quiet "giving the device's shell its own associations" "$again" wine_own_associations
mkdir -p "$scratch"

set_platform() {
  quiet "setting the device's platform to $1" "$again" \
    "$WINE" reg add 'HKLM\Software\StandIn\Device' /v PlatformType /d "$1" /f
}
set_platform "$platform"

# The device's own libraries and programs, where the phone keeps them, and the phone's own
# home-screen plug-ins and contact store registered as its ROM has them.
system32=$device/drive_c/windows/system32
quiet "copying the device's libraries" "$again" \
  cp "$build"/bin/{BthUtil,phone,CoreDll,ril,pimstore,homeplugins,tmailutl}.dll "$system32/"
quiet "copying the device's programs" "$again" \
  cp "$build"/bin/{ctlpnl,tmail,fexplore,cprog,iexplore,homehost,todayhost}.exe \
  "$build"/bin/cplmain.cpl "$device/drive_c/windows/"
quiet "registering the phone's home-screen plug-ins (homeplugins.dll)" "$again" \
  "$WINE" regsvr32 /s 'C:\windows\system32\homeplugins.dll'
quiet "registering the phone's contact store (pimstore.dll)" "$again" \
  "$WINE" regsvr32 /s 'C:\windows\system32\pimstore.dll'

# The phone's home screen as it comes from the shop (scheme, sliding-panel home, Today items,
# phone status), once: later runs keep what the suite's installers made of it.
if [ ! -f "$device/.home-installed" ]; then
  quiet "installing the phone's home screen (device_home/home.reg)" "$again" \
    device_reg_import "$build/bin/device_home/home.reg"
  quiet "copying the phone's home screen files" "$again" \
    cp -r "$build/bin/device_home/drive_c/." "$device/drive_c/"
  touch "$device/.home-installed"
fi

# The desktop library and the details openers come first: the panels registered after
# Homeframe count as parts of the desktop product ("ProductName" and "IsDesktop" in their
# keys). Every product finds the install folder, and the openers in it, through
# "InstallFolder" of its install key.
install_dir="$device/drive_c/Program Files/Movarin"
install_folder='C:\Program Files\Movarin'
quiet "making the install folder $install_dir" "$again" mkdir -p "$install_dir"
quiet "copying Homeframe.dll and the details openers into the device" "$again" \
  cp "$build"/bin/{Homeframe.dll,Tilerun.exe,Callrun.exe,Procrun.exe,Framerun.exe} "$install_dir/"
# The desktop's version file beside its library: its about page shows it, and so do the task
# manager's about page and expanded view once the desktop is installed.
printf '1.0\r\n' >"$install_dir/MovarinDesktopVersion.bin"
# The suite's click, which the launcher and the dialer play on a touch from the install folder.
quiet "copying the suite's click (Click.wav) into the device" "$again" \
  cp "$root/resources/sounds/Click.wav" "$install_dir/"
for key in 'MovarinDesktop\Desktop' 'MovarinLauncher\Launcher' 'MovarinDialer\Dialer' \
  'MovarinTaskManager\TaskManager'; do
  quiet "storing the install folder in HKCU\\Software\\$key" "$again" \
    "$WINE" reg add "HKCU\\Software\\$key" /v InstallFolder /d "$install_folder" /f
done
register Homeframe.dll

# The task services (Procwatch) next: the task manager's panel, registered below, reads the
# running programs through them.
quiet "copying Procwatch.dll into the device" "$again" cp "$build/bin/Procwatch.dll" "$install_dir/"
register Procwatch.dll

# The launcher, installed as a phone's installer would: its library in the install folder
# (stored in its install key above), then its registration, which writes the first item list
# and puts the panel on the home screen (as a Smartphone) and among the Today items (as a
# Pocket PC).
quiet "copying Tilegrid.dll into the device" "$again" cp "$build/bin/Tilegrid.dll" "$install_dir/"
# Its standard images beside it. The launcher caches the pack's index in std.zdx on first use
# and trusts it, so a pack installed anew goes without the index of the one it replaces.
quiet "copying the launcher's standard images (std.tgl) into the device" "$again" \
  cp "$root/resources/launcher/std.tgl" "$install_dir/"
rm -f "$install_dir/std.zdx"
for as in PocketPC Smartphone; do
  set_platform "$as"
  register Tilegrid.dll "$as"
done
set_platform "$platform"

# The task manager beside the launcher: the panel (Procboard) in the install folder, the
# version file beside it, then Procboard registered as a Pocket PC and as a Smartphone, one
# place after the launcher ("PluginIndex").
quiet "copying Procboard.dll into the device" "$again" cp "$build/bin/Procboard.dll" "$install_dir/"
printf '1.0 stand-in\r\n' >"$install_dir/MovarinTaskManagerVersion.bin"
quiet "storing the task manager's place on the home screen" "$again" \
  "$WINE" reg add 'HKCU\Software\Movarin\TaskManager' /v PluginIndex /t REG_DWORD /d 5 /f
for as in PocketPC Smartphone; do
  set_platform "$as"
  register Procboard.dll "$as"
done
set_platform "$platform"

# The speed dialer beside the launcher. The phone's contacts (a few with photos) are seeded on
# the first run only, so that what a person changes in them stays; Callboard and its bitmaps go
# into the install folder (stored in the dialer's install key above), and Callboard is
# registered as a Pocket PC and as a Smartphone, right under the launcher ("PluginIndex"): the
# first registration imports the contacts that have pictures.
if [ ! -f "$device/.contacts-seeded" ]; then
  quiet "copying the phone's contact pictures" "$again" \
    mkdir -p "$device/drive_c/My Documents/Contacts"
  quiet "copying the phone's contact pictures" "$again" \
    cp "$root"/resources/dialer/contacts/*.bmp "$device/drive_c/My Documents/Contacts/"
  quiet "seeding the phone's contacts (demo_contacts.reg)" "$again" \
    device_reg_import "$root/resources/dialer/contacts/demo_contacts.reg"
  touch "$device/.contacts-seeded"
fi
quiet "copying Callboard.dll and the dialer's bitmaps into the device" "$again" \
  cp "$build/bin/Callboard.dll" "$root"/resources/dialer/*.bmp "$install_dir/"
quiet "storing the dialer's place on the home screen" "$again" \
  "$WINE" reg add 'HKCU\Software\Movarin\Dialer' /v PluginIndex /t REG_DWORD /d 5 /f
for as in PocketPC Smartphone; do
  set_platform "$as"
  register Callboard.dll "$as"
done
set_platform "$platform"

# Three of the device's windowed programs running while the screens are shown, one of them
# known by a shortcut of the Start Menu; they are ended once the pictures are taken.
quiet "copying the device's windowed programs" "$again" \
  cp "$build"/bin/{pword,pnotes}.exe "$device/drive_c/windows/"
mkdir -p "$device/drive_c/windows/Start Menu/Programs"
printf '22#"\\Windows\\pnotes.exe"' >"$device/drive_c/windows/Start Menu/Programs/Notes.lnk"
programs=()
for program in 'pword.exe Letter' 'pword.exe Report' 'pnotes.exe Shopping'; do
  set -- $program
  "$WINE" "C:\\windows\\$1" "$2" </dev/null >/dev/null 2>&1 &
  programs+=($!)
done
trap 'kill "${programs[@]}" 2>/dev/null || true; "$WINESERVER" -k >/dev/null 2>&1 || true' EXIT
sleep 2

# The phone's screens with what is installed on it: the Smartphone home screen and the
# Pocket PC Today screen, each written to a picture after a short run. What they print is
# for the reader.
mkdir -p "$screens"
for host in homehost todayhost; do
  picture=$screens/${host%host}.png
  status=0
  rm -f "$scratch/$host.png"
  "$WINE" "C:\\windows\\$host.exe" --png "C:\\windows\\temp\\$host.png" --run-ms "${RUN_MS:-6500}" \
    </dev/null || status=$?
  case $status in
    0) mv -f "$scratch/$host.png" "$picture" ;;
    3) fail "$host: a fault was raised while it ran (named above)" \
         "the library named there is at fault: mend it, then run scripts/run.sh again" ;;
    *) fail "$host ended with exit status $status (its messages are above)" \
         "check that $screens can be written; if the device is at fault, $again" ;;
  esac
done

echo "stand-in device in $device (platform $platform); screens in $screens"
