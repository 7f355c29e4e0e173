#!/usr/bin/env bash
# The main job: builds the suite and installs it onto the stand-in device, a Wine prefix of
# its own in build/device, as onto a phone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"

device=$build/device
if [ ! -d "$device" ]; then
  wine_clone_prefix "$build/wine-template" "$device"
fi
export WINEPREFIX=$device
"$WINESERVER" -p
trap '"$WINESERVER" -k >/dev/null 2>&1 || true' EXIT
"$WINE" reg add 'HKLM\Software\StandIn\Device' /v PlatformType /d "${PLATFORM:-Smartphone}" /f >/dev/null

# The device's own libraries and programs, where the phone keeps them.
cp "$build"/bin/{BthUtil,phone,CoreDll}.dll "$device/drive_c/windows/system32/"
cp "$build"/bin/{ctlpnl,tmail,fexplore,cprog}.exe "$build"/bin/cplmain.cpl "$device/drive_c/windows/"
# The phone's home screen as it comes from the shop (scheme, sliding-panel home, Today items),
# once: later runs keep what the suite's installers made of it.
if [ ! -f "$device/.home-installed" ]; then
  "$WINE" reg import "Z:$(echo "$build/bin/device_home/home.reg" | tr / '\\')" >/dev/null 2>&1
  cp -r "$build/bin/device_home/drive_c/." "$device/drive_c/"
  touch "$device/.home-installed"
fi

# The desktop library and the details openers come first: the panels registered after
# Homeframe count as parts of the desktop product. The openers lie in the install folder,
# which every product finds through "InstallFolder" of its install key. An opener whose panel
# is not built yet is left out.
install_dir="$device/drive_c/Program Files/Movarin"
install_folder='C:\Program Files\Movarin'
mkdir -p "$install_dir"
for file in Homeframe.dll Tilerun.exe Callrun.exe Procrun.exe Framerun.exe; do
  if [ -f "$build/bin/$file" ]; then cp "$build/bin/$file" "$install_dir/"; fi
done
for key in 'MovarinDesktop\Desktop' 'MovarinDialer\Dialer' 'MovarinTaskManager\TaskManager'; do
  "$WINE" reg add "HKCU\\Software\\$key" /v InstallFolder /d "$install_folder" /f >/dev/null
done
"$WINE" regsvr32 /s "$install_folder\\Homeframe.dll" </dev/null

# The launcher, installed as a phone's installer would: its files in the install folder, the
# folder in the install key, then its registration, which writes the first item list and puts
# the panel on the home screen (as a Smartphone) and among the Today items (as a Pocket PC).
install_dir="$device/drive_c/Program Files/Movarin"
mkdir -p "$install_dir"
cp "$build/bin/Tilegrid.dll" "$install_dir/"
install_folder='C:\Program Files\Movarin'
"$WINE" reg add 'HKCU\Software\MovarinLauncher\Launcher' /v InstallFolder /d "$install_folder" /f >/dev/null
for platform in PocketPC Smartphone; do
  "$WINE" reg add 'HKLM\Software\StandIn\Device' /v PlatformType /d "$platform" /f >/dev/null
  "$WINE" regsvr32 /s "$install_folder\\Tilegrid.dll" </dev/null
done
"$WINE" reg add 'HKLM\Software\StandIn\Device' /v PlatformType /d "${PLATFORM:-Smartphone}" /f >/dev/null

# The task manager beside the launcher: the task services (Procwatch) and the panel
# (Procboard) in the install folder, the folder and the version file in the task manager's
# install key, Procwatch registered, then Procboard as a Pocket PC and as a Smartphone, one
# place after the launcher ("PluginIndex").
cp "$build"/bin/{Procwatch,Procboard}.dll "$install_dir/"
printf '1.0 stand-in\r\n' >"$install_dir/MovarinTaskManagerVersion.bin"
"$WINE" reg add 'HKCU\Software\MovarinTaskManager\TaskManager' /v InstallFolder /d "$install_folder" /f >/dev/null
"$WINE" reg add 'HKCU\Software\Movarin\TaskManager' /v PluginIndex /t REG_DWORD /d 5 /f >/dev/null
"$WINE" regsvr32 /s "$install_folder\\Procwatch.dll" </dev/null
for platform in PocketPC Smartphone; do
  "$WINE" reg add 'HKLM\Software\StandIn\Device' /v PlatformType /d "$platform" /f >/dev/null
  "$WINE" regsvr32 /s "$install_folder\\Procboard.dll" </dev/null
done
"$WINE" reg add 'HKLM\Software\StandIn\Device' /v PlatformType /d "${PLATFORM:-Smartphone}" /f >/dev/null
# Three of the device's windowed programs running while the screens are shown, one of them
# known by a shortcut of the Start Menu; they are ended once the pictures are taken.
cp "$build"/bin/{pword,pnotes}.exe "$device/drive_c/windows/"
mkdir -p "$device/drive_c/windows/Start Menu/Programs"
printf '22#"\\Windows\\pnotes.exe"' >"$device/drive_c/windows/Start Menu/Programs/Notes.lnk"
programs=()
for program in 'pword.exe Letter' 'pword.exe Report' 'pnotes.exe Shopping'; do
  set -- $program
  "$WINE" "C:\\windows\\$1" "$2" </dev/null >/dev/null 2>&1 &
  programs+=($!)
done
sleep 2

# The phone's screens with what is installed on it: the Smartphone home screen and the
# Pocket PC Today screen, each written to a picture after a short run.
screens=$build/screens
mkdir -p "$screens"
"$WINE" "$build/bin/homehost.exe" --png "Z:$(echo "$screens/home.png" | tr / '\\')" --run-ms "${RUN_MS:-6500}" </dev/null
"$WINE" "$build/bin/todayhost.exe" --png "Z:$(echo "$screens/today.png" | tr / '\\')" --run-ms "${RUN_MS:-6500}" </dev/null
kill "${programs[@]}" 2>/dev/null || true
wait "${programs[@]}" 2>/dev/null || true

echo "stand-in device in $device (platform ${PLATFORM:-Smartphone}); screens in $screens"
