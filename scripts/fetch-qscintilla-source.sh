#!/usr/bin/env bash
# Fetches the Debian source package of the installed edit control (QScintilla for Qt 6) through this machine's own
# package sources and unpacks it, Debian's patches applied, into the cache folder that the build looks in:
#   ${QUENLITH_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/quenlith}/qscintilla/source   (its version in .version)
# Nothing is fetched when that folder already holds the installed version. When the machine lists no source
# packages, a `deb-src` entry is made from each `deb` entry it has (same archive, suites and components).
# Exits non-zero when the source cannot be had; the build then uses the installed library.
set -euo pipefail

pkg=libqscintilla2-qt6-dev
version=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$pkg" 2>/dev/null) || {
  echo "fetch-qscintilla-source: $pkg is not installed" >&2; exit 1; }
cache="${QUENLITH_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quenlith}/qscintilla"
dest="$cache/source"
if [ -f "$dest/.version" ] && [ "$(cat "$dest/.version")" = "$version" ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# The `deb` entries of the machine's own lists, turned into `deb-src` entries: one-line lists and deb822 files.
deb_src_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in */quenlith-deb-src.list) continue ;; esac
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
  done > "$tmp/deb-src.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in */quenlith-deb-src.sources) continue ;; esac
    # One stanza per paragraph; an enabled stanza of type deb is repeated with the type deb-src.
    awk 'BEGIN { RS = ""; ORS = "" }
         /(^|\n)Types:[^\n]*[ \t]deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*[Nn]o/ {
           n = split($0, line, "\n")
           for (i = 1; i <= n; i++) {
             if (line[i] ~ /^Types:/) line[i] = "Types: deb-src"
             print line[i] "\n"
           }
           print "\n"
         }' "$f"
  done > "$tmp/deb-src.sources"
}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quenlith-qsci.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export DEBIAN_FRONTEND=noninteractive

if ! (cd "$tmp" && apt-get source --print-uris -qq "$version" >/dev/null 2>&1); then
  deb_src_entries
  if [ -s "$tmp/deb-src.list" ]; then
    $SUDO cp "$tmp/deb-src.list" /etc/apt/sources.list.d/quenlith-deb-src.list
  fi
  if [ -s "$tmp/deb-src.sources" ]; then
    $SUDO cp "$tmp/deb-src.sources" /etc/apt/sources.list.d/quenlith-deb-src.sources
  fi
  echo "fetch-qscintilla-source: reading the source package lists"
  $SUDO apt-get update -qq
fi

echo "fetch-qscintilla-source: fetching $version into $dest"
# apt-get source runs dpkg-source, which unpacks and applies Debian's own patches.
(cd "$tmp" && apt-get source -qq "$version" >"$tmp/apt.log" 2>&1) || {
  cat "$tmp/apt.log" >&2; exit 1; }
unpacked=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d -name "${version%%=*}-*" | head -n 1)
[ -n "$unpacked" ] && [ -d "$unpacked/src" ] || { echo "fetch-qscintilla-source: nothing unpacked" >&2; exit 1; }
printf '%s' "$version" > "$unpacked/.version"
mkdir -p "$cache"
rm -rf "$dest.old"
[ -e "$dest" ] && mv "$dest" "$dest.old"
mv "$unpacked" "$dest"
rm -rf "$dest.old"
