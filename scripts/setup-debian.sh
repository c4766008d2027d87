#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12, idempotently.
# The target's zlib comes from Debian's mingw-w64 port; minizip is built from the
# sources of Debian's zlib package, fetched into third_party/ (never committed).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
export DEBIAN_FRONTEND=noninteractive

packages=(
  cmake ninja-build dpkg-dev g++ zlib1g-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  mingw-w64-i686-dev libz-mingw-w64-dev
  googletest
  wine wine32
  xvfb xdotool x11-apps imagemagick
  fonts-wqy-microhei locales
  python3
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# A source-package entry, made from the machine's own apt sources, so that no mirror's
# host name is written anywhere by us.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/setup-deb-src.sources
  [ -f "$list" ] && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # deb822: copy each stanza, turning "Types: deb" into "Types: deb-src".
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/setup-deb-src.list >/dev/null
    as_root touch "$list"
  fi
  return 1
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi
ensure_deb_src || need_update=1
[ ${#missing[@]} -gt 0 ] && need_update=1
minizip_dir="$here/third_party/zlib"
[ -f "$minizip_dir/contrib/minizip/unzip.c" ] || need_update=1

if [ "$need_update" -eq 1 ]; then
  as_root apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$minizip_dir/contrib/minizip/unzip.c" ]; then
  tmp=$(mktemp -d)
  # The security suite serves no sources; the main suite's zlib holds the same minizip.
  (cd "$tmp" && apt-get source -q --download-only -t bookworm zlib >/dev/null 2>&1 ||
      (cd "$tmp" && apt-get source -q --download-only zlib))
  (cd "$tmp" && dpkg-source -q -x --no-check ./zlib_*.dsc src >/dev/null)
  mkdir -p "$here/third_party"
  rm -rf "$minizip_dir"
  mv "$tmp/src" "$minizip_dir"
  rm -rf "$tmp"
fi
echo "setup: packages and sources are in place"
