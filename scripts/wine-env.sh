# Sourced by the scripts: how this project runs Wine.
# The 64-bit loader is run directly; 32-bit programs cannot run on these machines.
export WINE=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
# No mono or gecko installers and no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# wine_make_template DIR: a fresh prefix with the null graphics driver and Wine's fonts.
# Built in a scratch folder and renamed, so that parallel callers never see half a prefix.
wine_make_template() {
  local dir=$1
  [ -f "$dir/.ready" ] && return 0
  mkdir -p "$(dirname "$dir")"
  (
    flock 9
    [ -f "$dir/.ready" ] && exit 0
    local tmp attempt
    for attempt in 1 2; do
      tmp=$(mktemp -d "$dir.tmp.XXXXXX")
      # wineboot's own exit status is not reliable under load: the prefix is judged by
      # what it left behind.
      { WINEPREFIX=$tmp "$WINE" wineboot -i
        WINEPREFIX=$tmp "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
        WINEPREFIX=$tmp "$WINESERVER" -w; } >"$dir.log" 2>&1 </dev/null || true
      if [ -f "$tmp/system.reg" ] && grep -q '"Graphics"="null"' "$tmp/user.reg"; then
        mkdir -p "$tmp/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/* "$tmp/drive_c/windows/Fonts/"
        touch "$tmp/.ready"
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

# wine_clone_prefix TEMPLATE DIR: a private prefix in a few milliseconds. Program files are
# hard links; the registry files are copied because wineserver rewrites them in place.
wine_clone_prefix() {
  local template=$1 dir=$2
  cp -al "$template" "$dir"
  rm -f "$dir"/*.reg
  cp "$template"/*.reg "$dir"/
}
