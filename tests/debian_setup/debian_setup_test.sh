#!/usr/bin/env bash
# One case of scripts/setup-debian.sh against stand-ins of the package managers, in a
# temporary folder that stands for the machine's / (TARVELO_SETUP_ROOT): its apt sources
# and lock files. The stand-ins of apt-get, apt, dpkg and dpkg-source record every call
# that would change the machine or fetch anything; dpkg-query and dpkg's architecture
# list answer as a machine with the given packages would. The minizip cache is a folder of
# the temporary one (XDG_CACHE_HOME). Nothing reaches the real package managers.
#
#   debian_setup_test.sh SOURCE_DIR CASE
#
# Cases:
#   ready                        everything installed, sources in the cache: no package
#                                manager runs and no source entry is made
#   fetch                        the cache empty, the source entry there: the sources are
#                                fetched into the cache, with no update and no install
#   fetch_with_new_source_entry  the cache empty, no source entry: one is made from the
#                                machine's sources, apt's lists are updated, then the fetch
#   fetch_with_stale_lists       the entry there but apt's lists older than it: the fetch
#                                fails, the lists are updated, the fetch succeeds
#   foreign_arch                 no i386 architecture: it is added and the lists updated
#   install_waits_for_dpkg_lock  a package missing while another process holds dpkg's
#                                frontend lock: set-up says it waits, and installs once
#                                the lock is free
#   update_waits_for_lists_lock  the same with apt's lists lock and the update
set -uo pipefail
src=$1
case=$2

work=$(mktemp -d)
holder_pid=""
cleanup() {
  [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/checks.sh"

# --- The machine the script sees ---------------------------------------------------------

root=$work/root
sources_dir=$root/etc/apt/sources.list.d
entry=$sources_dir/setup-deb-src.sources
mkdir -p "$sources_dir" "$root/var/lib/dpkg" "$root/var/lib/apt/lists" "$root/var/cache/apt/archives"
for lock in var/lib/dpkg/lock-frontend var/lib/dpkg/lock var/lib/apt/lists/lock \
  var/cache/apt/archives/lock; do
  : >"$root/$lock"
done
# The machine's own apt sources (a local folder stands for the mirror).
printf 'Types: deb\nURIs: file:/srv/debian\nSuites: bookworm\nComponents: main\n' \
  >"$sources_dir/debian.sources"

cache=$work/cache
zlib_cache=$cache/tarvelo-setup/zlib
fill_cache() {
  mkdir -p "$zlib_cache/contrib/minizip"
  echo "/* unzip */" >"$zlib_cache/contrib/minizip/unzip.c"
}
make_entry() { printf 'Types: deb-src\nURIs: file:/srv/debian\n' >"$entry"; }

# --- The stand-ins -----------------------------------------------------------------------

bin=$work/bin
mkdir -p "$bin"
calls=$work/calls    # one line per call that changes the machine or fetches: "TOOL VERB"
held=$work/held      # the locks a stand-in found held when it was called
# try_lock FILE: true when no other process holds a lock on FILE.
cat >"$work/try_lock.py" <<'EOF'
import fcntl, sys
with open(sys.argv[1], "r+") as f:
    try:
        fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        sys.exit(1)
EOF
cat >"$bin/apt-get" <<EOF
#!/usr/bin/env bash
verb=""
for a in "\$@"; do case "\$a" in -*) ;; *) verb=\$a; break ;; esac; done
echo "apt-get \$verb" >>"$calls"
free() { for f in "\$@"; do python3 "$work/try_lock.py" "$root/\$f" || echo "\$verb: \$f" >>"$held"; done; }
case "\$verb" in
  update) free var/lib/apt/lists/lock; touch "$work/updated" ;;
  install) free var/lib/dpkg/lock-frontend var/lib/dpkg/lock var/cache/apt/archives/lock ;;
  source)
    if [ -n "\${STUB_SOURCE_NEEDS_UPDATE:-}" ] && [ ! -e "$work/updated" ]; then
      echo "E: Unable to find a source package for zlib" >&2
      exit 100
    fi
    echo "Source: zlib" >zlib_1.2.13.dfsg-1.dsc ;;
esac
exit 0
EOF
cat >"$bin/dpkg-source" <<EOF
#!/usr/bin/env bash
echo "dpkg-source" >>"$calls"
# The last argument is the folder to unpack into.
dir=\${!#}
mkdir -p "\$dir/contrib/minizip"
echo "/* unzip */" >"\$dir/contrib/minizip/unzip.c"
EOF
cat >"$bin/dpkg" <<EOF
#!/usr/bin/env bash
if [ "\$1" = --print-foreign-architectures ]; then
  [ -n "\${STUB_NO_I386:-}" ] || echo i386
  exit 0
fi
echo "dpkg \$*" >>"$calls"
EOF
cat >"$bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
# dpkg-query -W -f='${Status}' PACKAGE
package=${!#}
if [[ " ${STUB_MISSING:-} " == *" $package "* ]]; then
  echo "dpkg-query: no packages found matching $package" >&2
  exit 1
fi
printf 'install ok installed'
EOF
cat >"$bin/apt" <<EOF
#!/usr/bin/env bash
echo "apt \$*" >>"$calls"
exit 1
EOF
# Not root: the script asks sudo, which here only runs the command.
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$bin/sudo"
chmod +x "$bin"/*

checkout_state() { git -C "$src" status --porcelain --ignored 2>/dev/null; }
before=$(checkout_state)

run_setup() {
  env PATH="$bin:$PATH" XDG_CACHE_HOME="$cache" TARVELO_SETUP_ROOT="$root" \
    bash "$src/scripts/setup-debian.sh" >"$work/out" 2>&1
}

# Runs set-up while another process holds the lock on $1; the holder lets go once set-up
# has said that it waits (or has ended without saying so).
run_setup_with_lock_held() {
  local lock=$root/$1
  python3 - "$lock" "$work/holding" "$work/release" <<'EOF' &
import fcntl, os, sys, time
with open(sys.argv[1], "r+") as f:
    fcntl.lockf(f, fcntl.LOCK_EX)
    open(sys.argv[2], "w").close()
    # Bounded, so that a case cut short never leaves the lock held for long.
    deadline = time.time() + 120
    while not os.path.exists(sys.argv[3]) and time.time() < deadline:
        time.sleep(0.05)
EOF
  holder_pid=$!
  until [ -e "$work/holding" ]; do sleep 0.05; done
  run_setup &
  local setup_pid=$!
  until grep -q "waiting for another package manager" "$work/out" 2>/dev/null ||
    ! kill -0 "$setup_pid" 2>/dev/null; do
    sleep 0.1
  done
  waited_line=$(grep "waiting for another package manager" "$work/out")
  touch "$work/release"
  wait "$holder_pid"
  holder=$holder_pid
  holder_pid=""
  wait "$setup_pid"
  code=$?
}

# --- The case ----------------------------------------------------------------------------

verbs() { paste -sd' ' "$calls" 2>/dev/null; }
cached() { [ -f "$zlib_cache/contrib/minizip/unzip.c" ]; }

code=""
case "$case" in
  ready)
    fill_cache
    run_setup
    code=$?
    check_eq "no package manager runs" "$(verbs)" ""
    check "no source entry is made" test ! -e "$entry"
    ;;
  fetch)
    make_entry
    run_setup
    code=$?
    check_eq "the sources are fetched, nothing else" "$(verbs)" "apt-get source dpkg-source"
    check "the cache holds minizip's sources" cached
    check_eq "the cache holds nothing else" "$(find "$cache/tarvelo-setup" -mindepth 1 -maxdepth 1 -not -name .lock -printf '%f\n')" zlib
    ;;
  fetch_with_new_source_entry)
    run_setup
    code=$?
    check_eq "the lists are updated before the fetch" "$(verbs)" \
      "apt-get update apt-get source dpkg-source"
    check_eq "the entry is the machine's sources as source entries" "$(cat "$entry" 2>/dev/null)" \
      "$(printf 'Types: deb-src\nURIs: file:/srv/debian\nSuites: bookworm\nComponents: main')"
    check "the cache holds minizip's sources" cached
    ;;
  fetch_with_stale_lists)
    make_entry
    STUB_SOURCE_NEEDS_UPDATE=1 run_setup
    code=$?
    check "the lists are updated after the failed fetch" grep -qx "apt-get update" "$calls"
    check_eq "the fetch after the update unpacks the sources" \
      "$(tail -n 3 "$calls" | paste -sd' ')" "apt-get update apt-get source dpkg-source"
    check "the cache holds minizip's sources" cached
    ;;
  foreign_arch)
    fill_cache
    STUB_NO_I386=1 run_setup
    code=$?
    check_eq "i386 is added and the lists updated" "$(verbs)" \
      "dpkg --add-architecture i386 apt-get update"
    ;;
  install_waits_for_dpkg_lock | update_waits_for_lists_lock)
    fill_cache
    lock=var/lib/dpkg/lock-frontend
    [ "$case" = update_waits_for_lists_lock ] && lock=var/lib/apt/lists/lock
    export STUB_MISSING="xdotool"
    run_setup_with_lock_held "$lock"
    check "set-up says it waits for the lock's holder" \
      grep -q "python3, process $holder) to release $root/$lock" <<<"$waited_line"
    check_eq "no package manager ran while the lock was held" "$(cat "$work/held" 2>/dev/null)" ""
    check_eq "the lists are updated and the missing package installed" "$(verbs)" \
      "apt-get update apt-get install"
    ;;
  *)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac

check_eq "set-up succeeds" "$code" 0
check "set-up says it is done" grep -q "setup: packages and sources are in place" "$work/out"
check_eq "nothing is written into the checkout" "$(checkout_state)" "$before"
if [ "$failures" -ne 0 ]; then
  echo "--- set-up's output:"
  cat "$work/out"
fi
[ "$failures" -eq 0 ]
