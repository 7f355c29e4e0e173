# Sourced by the scripts: how this project runs Wine.
# The 64-bit loader is run directly; 32-bit programs cannot run on these machines.
export WINE=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
# No mono or gecko installers and no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# What a template made now holds; one made by an older version of this file is made again.
wine_template_version=4

# wine_make_template DIR: a fresh prefix with the null graphics driver, Wine's fonts, the
# device's own folders (wine_own_folders) and its shell's own associations
# (wine_own_associations). Built in a scratch folder and renamed, so that
# parallel callers never see half a prefix.
wine_make_template() {
  local dir=$1
  [ "$(cat "$dir/.ready" 2>/dev/null)" = "$wine_template_version" ] && return 0
  mkdir -p "$(dirname "$dir")"
  (
    flock 9
    [ "$(cat "$dir/.ready" 2>/dev/null)" = "$wine_template_version" ] && exit 0
    local tmp attempt
    for attempt in 1 2; do
      tmp=$(mktemp -d "$dir.tmp.XXXXXX")
      # wineboot's own exit status is not reliable under load: the prefix is judged by
      # what it left behind.
      { WINEPREFIX=$tmp "$WINE" wineboot -i
        WINEPREFIX=$tmp "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
        WINEPREFIX=$tmp wine_own_folders
        WINEPREFIX=$tmp wine_own_associations
        WINEPREFIX=$tmp "$WINESERVER" -w; } >"$dir.log" 2>&1 </dev/null || true
      if [ -f "$tmp/system.reg" ] && grep -q '"Graphics"="null"' "$tmp/user.reg" &&
        grep -q '"Personal"="C:\\\\My Documents"' "$tmp/user.reg" &&
        grep -q 'C:\\\\windows\\\\iexplore.exe' "$tmp/system.reg" &&
        ! grep -qi '^@=.*winebrowser' "$tmp/system.reg"; then
        mkdir -p "$tmp/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/* "$tmp/drive_c/windows/Fonts/"
        echo "$wine_template_version" >"$tmp/.ready"
        rm -rf "$dir"
        mv "$tmp" "$dir"
        exit 0
      fi
      WINEPREFIX=$tmp "$WINESERVER" -k >/dev/null 2>&1 || true
      rm -rf "$tmp"
    done
    echo "wine: could not create the template prefix $dir (see $dir.log)" >&2
    exit 1
  ) 9>"$dir.lock"
}

# wine_own_folders: the special folders of the device in WINEPREFIX are its own. Wine links
# the profile's "Documents", "Desktop", "Pictures", "Templates" (deep in AppData) and the like
# to the home folder of whoever made the prefix: each link that leads out of the device's drive,
# however deep it lies, becomes a folder of the device. "My Documents" is the phone's
# "\My Documents".
wine_own_folders() {
  local drive link target
  drive=$(readlink -f "$WINEPREFIX/drive_c")
  find "$drive" -type l -print0 |
    while IFS= read -r -d '' link; do
      target=$(readlink -f "$link" || true)
      case $target in
        "$drive"/*) ;;
        *) rm -f "$link" && mkdir -p "$link" ;;
      esac
    done
  mkdir -p "$WINEPREFIX/drive_c/My Documents"
  {
    printf '[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders]\r\n'
    printf '"Personal"="C:\\\\My Documents"\r\n\r\n'
  } | wine_import_reg
}

# wine_own_associations: the shell of the prefix WINEPREFIX names opens nothing with a program
# of this machine. Wine's associations that run winebrowser (which hands what it is given to this
# machine's browser or mail program) go, whatever they are for; web addresses and web pages open
# in the device's own browser, \Windows\iexplore.exe, as on the phone.
wine_own_associations() {
  local listing key kind
  listing=$("$WINE" reg query 'HKEY_CLASSES_ROOT' /s 2>/dev/null </dev/null) || return 1
  listing=${listing//$'\r'/}
  {
    awk '/^HKEY_/ { key = $0; next }
         tolower($0) ~ /winebrowser/ && key ~ /\\command$/ { print key }' <<<"$listing" |
      sort -u | while IFS= read -r key; do
        printf '[-%s]\r\n\r\n' "${key%\\command}"
      done
    for kind in http https ftp htmlfile; do
      printf '[HKEY_CLASSES_ROOT\\%s\\shell\\open\\command]\r\n' "$kind"
      printf '@="\\"C:\\\\windows\\\\iexplore.exe\\" %%1"\r\n\r\n'
    done
  } | wine_import_reg
}

# wine_import_reg < LINES: registry lines (keys in brackets, then their values, as a .reg file
# has them) imported into the prefix WINEPREFIX names, by one run of its reg program. The file
# lies in the prefix's own drive, so that a prefix with no drive of this machine's takes it too.
wine_import_reg() {
  local temp file status=0
  temp=$WINEPREFIX/drive_c/windows/temp
  mkdir -p "$temp"
  file=$(mktemp "$temp/movarin-reg.XXXXXX")
  { printf 'Windows Registry Editor Version 5.00\r\n\r\n'; cat; printf '\r\n'; } >"$file"
  "$WINE" reg import "C:\\windows\\temp\\$(basename "$file")" >/dev/null 2>&1 </dev/null || status=$?
  rm -f "$file"
  return $status
}

# wine_own_drives: the prefix WINEPREFIX names keeps no drive of this machine: every drive
# letter that leads out of its own folder (Wine gives Z: to the machine's root) goes, so that
# no file dialog or path typed on the device reaches this machine's files.
wine_own_drives() {
  local own link target
  own=$(readlink -f "$WINEPREFIX")
  for link in "$WINEPREFIX"/dosdevices/?: "$WINEPREFIX"/dosdevices/?::; do
    [ -L "$link" ] || continue
    target=$(readlink -f "$link" || true)
    case $target in
      "$own"/*) ;;
      *) rm -f "$link" ;;
    esac
  done
}

# wine_dpi_lines DPI: the registry lines that give a prefix's programs that screen density.
# Wine reads it when a program starts: its fonts, dialog units and system metrics follow it,
# as a phone's do. Wine's raster system font exists at 96 dpi only and keeps that size at any
# other density; there the system font is a scalable one, so that it grows with the rest. Wine
# lays its font list out again (raster system font included) when a program starts at another
# density than the one its own "Fonts" key records, so that record is given too.
wine_dpi_lines() {
  local system=vgasys.fon
  [ "$1" -eq 96 ] || system=
  printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$1"
  printf '[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\r\n'
  printf '"LogPixels"=dword:%08x\r\n"FONTS.FON"="%s"\r\n\r\n' "$1" "$system"
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$1"
}

# wine_phone_screen WIDTH HEIGHT DPI: the device of the prefix WINEPREFIX names becomes a phone
# of that screen: its "Display" state, and the density its programs started from now on see.
wine_phone_screen() {
  {
    printf '[HKEY_LOCAL_MACHINE\\Software\\StandIn\\Device\\Display]\r\n'
    printf '"ScreenWidth"=dword:%08x\r\n"ScreenHeight"=dword:%08x\r\n' "$1" "$2"
    printf '"Dpi"=dword:%08x\r\n\r\n' "$3"
    wine_dpi_lines "$3"
  } | wine_import_reg
}

# wine_device_dpi: the programs of the device in WINEPREFIX see the density its "Display" state
# names from now on: "Dpi", or 96 when none is set or it is no phone's (outside 48 to 480).
wine_device_dpi() {
  local dpi
  dpi=$("$WINE" reg query 'HKLM\Software\StandIn\Device\Display' /v Dpi 2>/dev/null </dev/null |
    tr -d '\r' | awk '$1 == "Dpi" && $2 == "REG_DWORD" { print $3 }')
  dpi=$((${dpi:-96}))
  [ "$dpi" -ge 48 ] && [ "$dpi" -le 480 ] || dpi=96
  wine_dpi_lines "$dpi" | wine_import_reg
}

# wine_clone_prefix TEMPLATE DIR: a private prefix in a few milliseconds. Program files are
# hard links; the registry files are copied because wineserver rewrites them in place.
wine_clone_prefix() {
  local template=$1 dir=$2
  cp -al "$template" "$dir"
  rm -f "$dir"/*.reg
  cp "$template"/*.reg "$dir"/
}
