#!/usr/bin/env bash
# The sandbox in which every Windows program of this project runs: a private 32-bit Wine
# prefix whose only drives are C: (its own) and D: (a folder beside it). The prefix's Z:
# drive, which maps the whole Linux root, is removed before anything runs, because the
# installer deletes folders on every drive and this machine may run as root.
#
#   sandbox.sh DIR init          create the prefix once (idempotent)
#   sandbox.sh DIR up            init, then start Xvfb and a persistent wineserver
#   sandbox.sh DIR down          end this sandbox's wineserver and Xvfb
#   sandbox.sh DIR exec CMD...   run CMD with the sandbox's environment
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

remove_root_drive() {
  # Never leave a drive that reaches the Linux root, whatever wineboot has recreated.
  local dev
  for dev in "$WINEPREFIX"/dosdevices/*; do
    [ -L "$dev" ] || continue
    case "$(basename "$dev")" in
      c:|d:) ;;
      ?:|?::) rm -f "$dev" ;;
    esac
  done
  mkdir -p "$drive_d"
  ln -sfn "$drive_d" "$WINEPREFIX/dosdevices/d:"
  # Wine links the user's Desktop, Documents, Downloads ... to the Linux home folder; in
  # the sandbox they are folders of the prefix, so nothing a test makes lands in $HOME.
  local folder
  for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then
      rm -f "$folder"
      mkdir -p "$folder"
    fi
  done
}

init() {
  if [ ! -f "$dir/.ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    remove_root_drive
    # The window's fonts: draw 微软雅黑 and 宋体 with the CJK font that Debian provides.
    local key='HKCU\Software\Wine\Fonts\Replacements'
    for face in "微软雅黑" "Microsoft YaHei" "宋体" "SimSun"; do
      "${wine_env[@]}" wine reg add "$key" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    wineserver -w
    touch "$dir/.ready"
  fi
  remove_root_drive
}

display_file="$dir/display"

up() {
  init
  if [ -f "$display_file" ] && kill -0 "$(cut -d' ' -f2 "$display_file")" 2>/dev/null; then
    :
  else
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
  fi
  export DISPLAY=$(cut -d' ' -f1 "$display_file")
  wineserver -p
  # Start Wine's own services (and its desktop process) now, detached from our output:
  # a service started by the first test would inherit that test's output pipe and keep
  # ctest waiting for it long after the test has ended.
  "${wine_env[@]}" wineboot </dev/null >/dev/null 2>&1 || true
  "${wine_env[@]}" wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

down() {
  wineserver -k 2>/dev/null || true
  if [ -f "$display_file" ]; then
    kill "$(cut -d' ' -f2 "$display_file")" 2>/dev/null || true
    rm -f "$display_file"
  fi
}

case "$cmd" in
  init) init ;;
  up) up ;;
  down) down ;;
  exec)
    init
    [ -f "$display_file" ] && export DISPLAY=$(cut -d' ' -f1 "$display_file")
    exec "${wine_env[@]}" "$@"
    ;;
  *) echo "usage: sandbox.sh DIR init|up|down|exec CMD..." >&2; exit 2 ;;
esac
