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

# The phone's screens with what is installed on it: the Smartphone home screen and the
# Pocket PC Today screen, each written to a picture after a short run.
screens=$build/screens
mkdir -p "$screens"
"$WINE" "$build/bin/homehost.exe" --png "Z:$(echo "$screens/home.png" | tr / '\\')" --run-ms "${RUN_MS:-1500}" </dev/null
"$WINE" "$build/bin/todayhost.exe" --png "Z:$(echo "$screens/today.png" | tr / '\\')" --run-ms "${RUN_MS:-1500}" </dev/null

echo "stand-in device in $device (platform ${PLATFORM:-Smartphone}); screens in $screens"
