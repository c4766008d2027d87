#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12, idempotently. Once it has
# run on a machine it runs no package manager and needs no network there again, in this
# clone or any other.
#
# The target's zlib comes from Debian's mingw-w64 port; minizip is built from the sources
# of Debian's zlib package, fetched once into a cache outside every checkout,
# ${XDG_CACHE_HOME:-~/.cache}/tarvelo-setup/zlib, where the build looks for them (the CMake
# setting ZLIB_SOURCE_DIR points it elsewhere).
#
# When another package manager holds apt's or dpkg's lock, it waits for it, up to
# TARVELO_LOCK_WAIT seconds (300), and then lets apt say what holds it.
#
# For its own tests: TARVELO_SETUP_ROOT is a folder that stands for / where the apt sources
# and the package managers' lock files are looked for (the machine's own when unset).
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive
root=${TARVELO_SETUP_ROOT:-}
lock_wait=${TARVELO_LOCK_WAIT:-300}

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

# The build's default for ZLIB_SOURCE_DIR (cmake/third_party.cmake) is the same folder.
cache=${XDG_CACHE_HOME:-${HOME:?}/.cache}/tarvelo-setup
zlib_sources=$cache/zlib

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# lock_holder FILE prints the id of the process holding a lock on FILE; nothing when none
# does. dpkg and apt take fcntl locks, which the kernel lists in /proc/locks by device and
# inode ("1: POSIX ADVISORY WRITE 1234 fe:00:408225 0 EOF"; a waiter's line has "->"
# after the number). Only the inode is compared: in a container the list names the
# device of the file's lower layer, not the one stat reports.
lock_holder() {
  local inode
  inode=$(stat -c %i "$1" 2>/dev/null) || return 0
  awk -v inode="$inode" '$2 != "->" { n = split($6, id, ":"); if (id[n] == inode) { print $5; exit } }' \
    /proc/locks
}

# wait_for_locks FILE... returns once no other process holds a lock on any FILE, or after
# lock_wait seconds; apt then reports the holder itself.
wait_for_locks() {
  local deadline=$((SECONDS + lock_wait)) said="" file holder busy
  while :; do
    busy=""
    for file in "$@"; do
      holder=$(lock_holder "$file")
      if [ -n "$holder" ]; then
        busy=$file
        break
      fi
    done
    [ -z "$busy" ] && return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "setup: $busy is still held after ${lock_wait}s; going on" >&2
      return 0
    fi
    if [ "$said" != "$busy" ]; then
      echo "setup: waiting for another package manager" \
        "($(cat "/proc/$holder/comm" 2>/dev/null || echo "?"), process $holder) to release $busy" \
        "(up to ${lock_wait}s)"
      said=$busy
    fi
    sleep 1
  done
}

# apt-get update takes only the lists' lock, which DPkg::Lock::Timeout does not cover.
apt_update() {
  wait_for_locks "$root/var/lib/apt/lists/lock"
  as_root apt-get update -q
  updated=1
}

# An install takes dpkg's frontend lock and its own, then the downloads' lock. The
# timeout covers the dpkg locks that another manager may take between our wait and apt's.
apt_install() {
  wait_for_locks "$root/var/lib/dpkg/lock-frontend" "$root/var/lib/dpkg/lock" \
    "$root/var/cache/apt/archives/lock"
  as_root apt-get install -y -q --no-install-recommends -o "DPkg::Lock::Timeout=$lock_wait" "$@"
}

# A source-package entry, made from the machine's own apt sources, so that no mirror's
# host name is written anywhere by us. Returns 1 when it has just been made (apt's lists
# lack its sources until an update).
ensure_deb_src() {
  local dir=$root/etc/apt/sources.list.d
  local list=$dir/setup-deb-src.sources
  [ -f "$list" ] && return 0
  if [ -f "$dir/debian.sources" ]; then
    # deb822: copy each stanza, turning "Types: deb" into "Types: deb-src".
    sed -e 's/^Types:.*/Types: deb-src/' "$dir/debian.sources" | as_root tee "$list" >/dev/null
  elif [ -f "$root/etc/apt/sources.list" ]; then
    grep -E '^deb ' "$root/etc/apt/sources.list" | sed -e 's/^deb /deb-src /' |
      as_root tee "$dir/setup-deb-src.list" >/dev/null
    as_root touch "$list"
  fi
  return 1
}

have_zlib_sources() { [ -f "$zlib_sources/contrib/minizip/unzip.c" ]; }

# fetch_zlib_sources DIR downloads and unpacks the zlib source package into DIR/src.
fetch_zlib_sources() {
  # The security suite serves no sources; the main suite's zlib holds the same minizip.
  (cd "$1" && { apt-get source -q --download-only -t bookworm zlib >/dev/null 2>&1 ||
    apt-get source -q --download-only zlib; }) &&
    (cd "$1" && dpkg-source -q -x --no-check ./zlib_*.dsc src >/dev/null)
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

updated=0
need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi
[ ${#missing[@]} -gt 0 ] && need_update=1
if ! have_zlib_sources; then
  ensure_deb_src || need_update=1
fi

[ "$need_update" -eq 1 ] && apt_update
[ ${#missing[@]} -gt 0 ] && apt_install "${missing[@]}"

if ! have_zlib_sources; then
  mkdir -p "$cache"
  (
    # Clones set up side by side fetch once: the second finds the first one's sources.
    flock 9
    if ! have_zlib_sources; then
      tmp=$(mktemp -d "$cache/fetch.XXXXXX")
      trap 'rm -rf "$tmp"' EXIT
      if ! fetch_zlib_sources "$tmp"; then
        # apt's lists may predate the source entry; one update, then once more.
        [ "$updated" -eq 0 ] || exit 1
        apt_update
        rm -rf "${tmp:?}"/*
        fetch_zlib_sources "$tmp"
      fi
      rm -rf "$zlib_sources"
      mv "$tmp/src" "$zlib_sources"
    fi
  ) 9>"$cache/.lock"
fi
echo "setup: packages and sources are in place"
