#!/usr/bin/env bash
# Third-party sources that have no mingw package are taken from Debian's source packages
# into third_party/ (not committed):
#   zlib   its contrib/minizip unzip and zip sources, built by cmake/Minizip.cmake.
# Source entries are derived from the machine's own Debian package entries, so no host is
# named here; nothing is touched when the sources are already unpacked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest=$root/third_party

have_minizip() { compgen -G "$dest/zlib-*/contrib/minizip/unzip.c" >/dev/null; }
have_minizip && exit 0

apt_dir=/etc/apt/sources.list.d
own_list=$apt_dir/movarin-deb-src.sources
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "fetch-sources: unknown Debian release" >&2; exit 1; }

# Files apt reads: sources.list and *.list / *.sources in sources.list.d.
apt_files() {
  [ -f /etc/apt/sources.list ] && echo /etc/apt/sources.list
  compgen -G "$apt_dir/*.list" || true
  compgen -G "$apt_dir/*.sources" || true
}

has_deb_src() {
  local f
  for f in $(apt_files); do
    grep -qE '^[[:space:]]*(deb-src[[:space:]]|Types:.*\<deb-src\>)' "$f" && return 0
  done
  return 1
}

# The deb entries of this release's suites (codename, codename-updates, codename-security...),
# rewritten as deb-src entries in the deb822 form.
derive_deb_src() {
  local f
  for f in $(apt_files); do
    case $f in
      "$own_list") ;;
      *.sources)
        awk -v rel="$codename" '
          function flush(  i) {
            if (isdeb && enabled && suites != "") {
              print "Types: deb-src"
              for (i = 1; i <= n; i++) print lines[i]
              print ""
            }
            isdeb = 0; enabled = 1; suites = ""; n = 0
          }
          BEGIN { flush() }
          /^[[:space:]]*$/ { flush(); next }
          /^[[:space:]]*#/ { next }
          $1 == "Types:" { for (i = 2; i <= NF; i++) if ($i == "deb") isdeb = 1; next }
          $1 == "Suites:" {
            for (i = 2; i <= NF; i++)
              if ($i == rel || index($i, rel "-") == 1) suites = suites " " $i
            lines[++n] = "Suites:" suites; next
          }
          {
            if ($1 == "Enabled:" && tolower($2) == "no") enabled = 0
            lines[++n] = $0
          }
          END { flush() }' "$f"
        ;;
      *)
        awk -v rel="$codename" '
          $1 == "deb" {
            # deb [options] URI suite components...
            i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            suite = $(i + 1)
            if (suite != rel && index(suite, rel "-") != 1) next
            opts = ""
            if (i > 2) for (j = 2; j < i; j++) opts = opts " " $j
            gsub(/^ *\[ *| *\] *$/, "", opts)
            print "Types: deb-src"; print "URIs: " $i; print "Suites: " suite
            comps = ""; for (j = i + 2; j <= NF; j++) comps = comps " " $j
            print "Components:" comps
            if (opts ~ /signed-by=/) { sub(/.*signed-by=/, "", opts); sub(/ .*/, "", opts); print "Signed-By: " opts }
            print ""
          }' "$f"
        ;;
    esac
  done
}

mkdir -p "$dest"
(
  # One fetch at a time on this machine: apt's lists and our source entry are shared.
  flock 9
  have_minizip && exit 0

  added=0
  if ! has_deb_src; then
    entries=$(derive_deb_src)
    [ -n "$entries" ] || { echo "fetch-sources: no Debian package entries for $codename" >&2; exit 1; }
    tmp=$(mktemp "$apt_dir/.movarin-deb-src.XXXXXX")
    printf '%s\n' "$entries" >"$tmp"
    chmod 644 "$tmp"
    mv "$tmp" "$own_list"
    added=1
  fi
  # An entry of ours whose lists never arrived (an interrupted run) needs the update too.
  if [ "$added" = 1 ] || { [ -f "$own_list" ] && [ -z "$(apt-cache showsrc zlib 2>/dev/null)" ]; }; then
    apt-get update -qq
  fi

  work=$(mktemp -d "$dest/.fetch.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # The newest version may be listed by a suite that serves no sources; the release's own
  # suite always does.
  (cd "$work" && { apt-get source -qq -o APT::Sandbox::User=root zlib >/dev/null 2>&1 ||
                   apt-get source -qq -o APT::Sandbox::User=root "zlib/$codename" >/dev/null; })
  src=$(compgen -G "$work/zlib-*/" | head -n1)
  [ -n "$src" ] && [ -f "$src/contrib/minizip/unzip.c" ] || {
    echo "fetch-sources: the zlib source package has no contrib/minizip" >&2; exit 1; }
  rm -rf "$dest/$(basename "$src")"
  mv "$src" "$dest/"
) 9>"$dest/.fetch.lock"
