#!/usr/bin/env bash
# The sandbox in which every Windows program of this project runs: a private 32-bit Wine
# prefix whose only drives are C: (its own) and D: (a folder beside it). The prefix's Z:
# drive, which maps the whole Linux root, is removed before anything runs, because the
# installer deletes folders on every drive and this machine may run as root.
#
#   sandbox.sh DIR init          create the prefix once (idempotent); with
#                                TARVELO_FONT_REPLACEMENTS=0 it has no font replacements
#   sandbox.sh DIR up            init, then start Xvfb and a persistent wineserver;
#                                TARVELO_DISPLAY=:N shows the windows on that display
#                                instead of an Xvfb of the sandbox's own, and
#                                TARVELO_PERSISTENT_SERVER=0 leaves the wineserver to end
#                                by itself once the last program started in it has ended
#   sandbox.sh DIR wait          wait until every program started in the sandbox has
#                                ended (only with TARVELO_PERSISTENT_SERVER=0 at up)
#   sandbox.sh DIR down          end this sandbox's wineserver and Xvfb
#   sandbox.sh DIR exec CMD...   run CMD with the sandbox's environment and display
set -euo pipefail

dir=$(mkdir -p "$1" && cd "$1" && pwd)
cmd=$2
shift 2

export WINEPREFIX="$dir/prefix"
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts, no menu entries or file associations on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
# Wine takes its ANSI code page from the locale: 936 for zh_CN, whatever glibc has installed.
# Only Wine gets it, so that the shell does not warn about a locale it lacks.
wine_env=(env LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8)
drive_d="$dir/drive-d"

# Wine also takes the code page of Linux file names from that locale: without it installed
# Wine still reports code page 936 but cannot create a file or folder with a Chinese name
# (ERROR_PATH_NOT_FOUND). Build the locale for the sandbox alone when the machine lacks it.
locale_dir="$dir/locale"
ensure_locale() {
  if [ ! -d "$locale_dir/zh_CN.UTF-8" ] && ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
    mkdir -p "$locale_dir"
    localedef -i zh_CN -f UTF-8 "$locale_dir/zh_CN.UTF-8" >/dev/null 2>&1 || true
  fi
  if [ -d "$locale_dir/zh_CN.UTF-8" ]; then
    wine_env+=(LOCPATH="$locale_dir")
  fi
}
ensure_locale

# remove_root_drive PREFIX DRIVE_D
remove_root_drive() {
  # Never leave a drive that reaches the Linux root, whatever wineboot has recreated.
  local prefix=$1 drive=$2 dev
  for dev in "$prefix"/dosdevices/*; do
    [ -L "$dev" ] || continue
    case "$(basename "$dev")" in
      c:|d:) ;;
      ?:|?::) rm -f "$dev" ;;
    esac
  done
  mkdir -p "$drive"
  ln -sfn "$drive" "$prefix/dosdevices/d:"
  # Wine links the user's Desktop, Documents, Downloads ... to the Linux home folder; in
  # the sandbox they are folders of the prefix, so nothing a test makes lands in $HOME.
  local folder
  for folder in "$prefix"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then
      rm -f "$folder"
      mkdir -p "$folder"
    fi
  done
}

# A new prefix takes Wine about 20 s; a copy of a finished one about half a second. Every
# sandbox of a build tree is copied from two templates made once: "plain", Wine as it
# comes apart from the sandbox's rules, and "fonts", the same with the window's faces
# replaced by the CJK font Debian provides.
# Raised whenever what a template holds changes, so that older sandboxes are made anew.
template_version=2
template_root=${TARVELO_SANDBOX_TEMPLATE:-$(cd "$(dirname "$0")/.." && pwd)/build/sandbox-template}

# wine_in PREFIX CMD... runs CMD with Wine on that prefix, its output dropped.
wine_in() {
  local prefix=$1
  shift
  WINEPREFIX="$prefix" "${wine_env[@]}" "$@" </dev/null >/dev/null 2>&1 || true
}

make_templates() {
  local plain="$template_root/plain" fonts="$template_root/fonts"
  [ "$(cat "$template_root/.ready" 2>/dev/null)" = "$template_version" ] && return 0
  rm -rf "$plain" "$fonts"
  mkdir -p "$plain/prefix"
  wine_in "$plain/prefix" wineboot -i
  WINEPREFIX="$plain/prefix" wineserver -w
  remove_root_drive "$plain/prefix" "$plain/drive-d"
  # Without a window manager (a bare Xvfb) Wine waits about 2 s for one on every destroy
  # of a top-level window; unmanaged windows need no answer from it.
  wine_in "$plain/prefix" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
  WINEPREFIX="$plain/prefix" wineserver -w
  cp -a "$plain" "$fonts"
  local key='HKCU\Software\Wine\Fonts\Replacements' face
  for face in "微软雅黑" "Microsoft YaHei" "宋体" "SimSun"; do
    wine_in "$fonts/prefix" wine reg add "$key" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f
  done
  WINEPREFIX="$fonts/prefix" wineserver -w
  echo "$template_version" >"$template_root/.ready"
}

init() {
  # The kind is fixed when the sandbox is made; a later call that does not ask for one
  # keeps what is there.
  local kind=fonts ready
  ready=$(cat "$dir/.ready" 2>/dev/null || true)
  if [ -z "${TARVELO_FONT_REPLACEMENTS:-}" ] && [ "${ready#* }" = "$template_version" ]; then
    kind=${ready%% *}
  fi
  [ "${TARVELO_FONT_REPLACEMENTS:-1}" = 0 ] && kind=plain
  if [ "$ready" != "$kind $template_version" ]; then
    mkdir -p "$template_root"
    # Sandboxes of one build start side by side: one of them makes the templates.
    (
      flock 9
      make_templates
    ) 9>"$template_root/.lock"
    rm -rf "$WINEPREFIX"
    cp -a "$template_root/$kind/prefix" "$WINEPREFIX"
    echo "$kind $template_version" >"$dir/.ready"
  fi
  remove_root_drive "$WINEPREFIX" "$drive_d"
}

# "DISPLAY PID": the display the sandbox's windows go to, with the id of the Xvfb the
# sandbox started for it, or "-" for a display it was given.
display_file="$dir/display"
# "persistent" or "transient": the kind of wineserver the sandbox was brought up with.
server_file="$dir/server"

start_xvfb() {
  # Xvfb picks a free display itself and writes its number once it listens: a probe of
  # free numbers here could hand one number to two sandboxes started side by side.
  local fifo="$dir/displayfd" n=""
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  local pid=$!
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ]; then
    echo "sandbox: Xvfb did not start" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  echo ":$n $pid" >"$display_file"
}

up() {
  init
  local want=${TARVELO_DISPLAY:-} server=persistent shown="" xvfb=""
  [ "${TARVELO_PERSISTENT_SERVER:-1}" = 0 ] && server=transient
  [ -f "$display_file" ] && read -r shown xvfb <"$display_file"
  if [ -n "$shown" ]; then
    # Up already: kept as it is when it is what is asked for. Otherwise what runs in it
    # belongs to the other display or server, and goes with them.
    local same=1
    [ "$(cat "$server_file" 2>/dev/null)" = "$server" ] || same=0
    if [ -n "$want" ]; then
      [ "$shown $xvfb" = "$want -" ] || same=0
    elif [ "$xvfb" = - ] || ! kill -0 "$xvfb" 2>/dev/null; then
      same=0
    fi
    if [ "$same" = 0 ]; then
      down
      shown=""
    fi
  fi
  if [ -z "$shown" ]; then
    echo "$server" >"$server_file"
    if [ -n "$want" ]; then echo "$want -" >"$display_file"; else start_xvfb; fi
  fi
  export DISPLAY=$(cut -d' ' -f1 "$display_file")
  # A transient wineserver is started by the first program and ends after the last one;
  # there is nothing to keep warm for it.
  [ "$server" = persistent ] || return 0
  # Detached from our output, like the services below: ctest waits for every holder of a
  # test's output pipe.
  wineserver -p </dev/null >/dev/null 2>&1 || true  # already persistent when the sandbox is up
  # Start Wine's own services (and its desktop process) now, detached from our output:
  # a service started by the first test would inherit that test's output pipe and keep
  # ctest waiting for it long after the test has ended.
  "${wine_env[@]}" wineboot </dev/null >/dev/null 2>&1 || true
  "${wine_env[@]}" wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

down() {
  wineserver -k 2>/dev/null || true
  if [ -f "$display_file" ]; then
    local shown xvfb
    read -r shown xvfb <"$display_file"
    # A display the sandbox was given is not ours to end.
    [ "$xvfb" = - ] || kill "$xvfb" 2>/dev/null || true
    rm -f "$display_file"
  fi
  rm -f "$server_file"
}

# Wine's services are system processes: a wineserver that is not persistent ends them and
# itself once every other program has ended, which is exactly "nothing of ours runs".
wait_programs() {
  if [ "$(cat "$server_file" 2>/dev/null)" != transient ]; then
    echo "sandbox: wait needs a sandbox brought up with TARVELO_PERSISTENT_SERVER=0" \
      "(a persistent wineserver never ends)" >&2
    exit 2
  fi
  wineserver -w
}

case "$cmd" in
  init) init ;;
  up) up ;;
  down) down ;;
  wait) wait_programs ;;
  exec)
    init
    [ -f "$display_file" ] && export DISPLAY=$(cut -d' ' -f1 "$display_file")
    exec "${wine_env[@]}" "$@"
    ;;
  *) echo "usage: sandbox.sh DIR init|up|wait|down|exec CMD..." >&2; exit 2 ;;
esac
