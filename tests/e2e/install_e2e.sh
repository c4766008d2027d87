#!/usr/bin/env bash
# The setup program as a user meets it, in a fresh sandbox of its own under Xvfb, driven
# with real mouse input:
#   1. it opens centred; "快速安装" without " 同意" only brings the prompt "提示";
#   2. with " 同意" ticked the bar moves and the page ends on "安装完成"; the finish button
#      hides the window, the shortcut program makes its links, the product runs, the
#      hand-over INI and the archive are gone, and the exit code is 0;
#   3. a second run over the first install does the same;
#   4. the close button pressed during the install ends the program with code 0.
# Screenshots of every step go to SHOTS.
#
#   install_e2e.sh SETUP_EXE SANDBOX_DIR SHOTS_DIR SCRIPTS_DIR
set -uo pipefail

setup_exe=$1
sandbox=$2
shots=$3
scripts=$4

sb() { bash "$scripts/sandbox.sh" "$sandbox" "$@"; }

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# A fresh sandbox every time.
if [ -d "$sandbox" ]; then sb down; fi
rm -rf "$sandbox"
sb up >/dev/null 2>&1
trap 'sb down' EXIT
export DISPLAY=$(cut -d' ' -f1 "$sandbox/display")
prefix=$sandbox/prefix
users=$prefix/drive_c/users/$(id -un)

# Wine links the user's shell folders to the Linux home; the shortcut program must write
# its desktop link into the sandbox, never into this machine's home.
for name in Desktop Documents Downloads Music Pictures Videos; do
  if [ -L "$users/$name" ]; then rm -f "$users/$name"; mkdir -p "$users/$name"; fi
done
check "the desktop folder lies inside the sandbox" test ! -L "$users/Desktop"

mkdir -p "$prefix/drive_c/setup" "$shots"
rm -f "$shots"/*.png
cp "$setup_exe" "$prefix/drive_c/setup/TarveloSetup.exe"
temp_dir=$users/AppData/Local/Temp
programs_dir="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
title='Morvani加速器安装'

shot() { xwd -root -silent | convert xwd:- "$shots/$1.png"; }

# Waits up to $2 tenths of a second for a visible window named exactly $1; prints its id.
find_window() {
  local id=""
  for _ in $(seq "${2:-100}"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Clicks at window coordinates of the installer window.
click() {
  xdotool mousemove --sync $((win_x + $1)) $((win_y + $2)) click 1
  sleep 0.3
}

start_setup() {
  sb exec wine 'C:\setup\TarveloSetup.exe' >/dev/null 2>&1 &
  setup_pid=$!
  win=$(find_window "$title" 200) || { fail "the installer window opens"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  win_x=$X win_y=$Y
  return 0
}

# Waits for the setup program to end and sets `code` to its exit code (or "timeout").
wait_for_setup() {
  code=timeout
  for _ in $(seq 300); do
    if ! kill -0 "$setup_pid" 2>/dev/null; then
      wait "$setup_pid"
      code=$?
      return
    fi
    sleep 0.1
  done
}

product_running() { ps -eo args | grep -F 'D:\Tarvelo\Tarvelo.exe' | grep -vq grep; }

# Agreement box and buttons, at their centres (the options page lies at 9,165, the
# progress page, once shown, at 9,130).
agree_x=$((9 + 343 + 8)) agree_y=$((165 + 148 + 13))
quick_x=$((9 + 189 + 80)) quick_y=$((165 + 31 + 16))
finish_x=$((9 + 189 + 80)) finish_y=$((130 + 96 + 16))
close_x=537 close_y=17

install_run() {  # install_run STEP-PREFIX
  local p=$1
  start_setup || return
  check "$p: the window is 557x357, centred on the 1280x1024 screen" \
    test "$WIDTH x $HEIGHT @ $win_x,$win_y" = "557 x 357 @ 361,333"
  sleep 0.5
  shot "$p-1-opened"

  # " 同意" starts ticked.
  shot "$p-4-agreed"
  # The bar's place before the click, on its way (raw screen dumps, as fast as they come),
  # then the finished page. The window repaints within a few milliseconds of the click, so
  # the state before it is dumped first rather than left to the first dump's timing.
  local raw=$shots/raw
  rm -rf "$raw"
  mkdir -p "$raw"
  xwd -root -silent >"$raw/before.xwd"
  click $quick_x $quick_y
  for n in $(seq -w 0 29); do
    xwd -root -silent >"$raw/$n.xwd"
  done
  sleep 1
  shot "$p-6-finished"
  local bars=""
  for f in "$raw"/*.xwd; do
    n=$(basename "$f" .xwd)
    convert "xwd:$f" "$shots/$p-5-progress-$n.png"
    bars+=$(convert "xwd:$f" -crop 450x10+$((win_x + 65))+$((win_y + 216)) +repage rgb:- | md5sum)$'\n'
  done
  rm -rf "$raw"
  check "$p: the bar moves (several bar states seen)" test "$(printf '%s' "$bars" | sort -u | grep -c .)" -ge 3
  check "$p: the product's files are in D:\\Tarvelo" test -f "$sandbox/drive-d/Tarvelo/Tarvelo.exe"
  check "$p: the archive is gone after the unpack" test ! -e "$temp_dir/Tarvelo_setup.zip"

  click $finish_x $finish_y
  wait_for_setup
  sleep 1
  shot "$p-7-after-finish"
  check "$p: the setup program ends with code 0" test "$code" = 0
  check "$p: the window is gone" sh -c "! xdotool search --onlyvisible --name '^$title\$' >/dev/null 2>&1"
  check "$p: the Start-menu link" test -f "$programs_dir/Tarvelo加速器/Tarvelo加速器.lnk"
  check "$p: the uninstaller's link" test -f "$programs_dir/Tarvelo加速器/卸载Tarvelo加速器.lnk"
  check "$p: the desktop link" test -f "$users/Desktop/Tarvelo加速器.lnk"
  check "$p: the product runs" product_running
  check "$p: the hand-over INI is gone" test ! -e "$temp_dir/MorvaniZandor.ini"
  check "$p: the archive is gone" test ! -e "$temp_dir/Tarvelo_setup.zip"
  check "$p: the uninstall entry names the quoted uninstaller" sh -c \
    "bash '$scripts/sandbox.sh' '$sandbox' exec wine reg query 'HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvelo加速器' /v UninstallString 2>/dev/null | grep -qF '\"D:\\Tarvelo\\Nallex.exe\"'"
}

install_run run1
install_run run2

# Closed with the frame's close button while the install runs.
if start_setup; then
  sleep 0.5
  click $quick_x $quick_y
  shot "close-1-installing"
  xdotool mousemove --sync $((win_x + close_x)) $((win_y + close_y)) click 1
  wait_for_setup
  shot "close-2-after"
  check "closed mid-install: the setup program ends with code 0" test "$code" = 0
  check "closed mid-install: no hand-over INI" test ! -e "$temp_dir/MorvaniZandor.ini"
fi

# " 同意" unticked: "快速安装" brings the prompt "提示" and nothing starts.
if start_setup; then
  sleep 0.5
  rm -rf "$sandbox/drive-d/Tarvelo"
  click $agree_x $agree_y
  shot "prompt-1-unticked"
  click $quick_x $quick_y
  if prompt=$(find_window '提示' 50); then
    echo "ok: 快速安装 without 同意 brings the prompt 提示"
    sleep 1
    shot "prompt-2-shown"
    # Under Wine on a bare Xvfb a message box lying wholly over another window keeps a
    # black face (its pixels never reach the X window; seen with any plain window under
    # it), so the screenshot shows a black box. It still takes input: press its button as
    # a person would, centred near the bottom, and if that is lost on the unpainted face,
    # its default button with Enter.
    prompt_gone() {
      local _
      for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^提示$' >/dev/null 2>&1 || return 0
        sleep 0.1
      done
      return 1
    }
    eval "$(xdotool getwindowgeometry --shell "$prompt")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 26)) click 1
    if ! prompt_gone; then
      echo "note: the click on the unpainted box was lost; pressing Enter"
      xdotool windowfocus "$prompt" 2>/dev/null
      xdotool key Return
    fi
    shot "prompt-3-dismissed"
    check "the prompt closes from its button" prompt_gone
  else
    fail "快速安装 without 同意 brings the prompt 提示"
  fi
  sleep 1
  check "nothing installed without the agreement" test ! -e "$sandbox/drive-d/Tarvelo"
  check "the options page stays: no temporary archive" test ! -e "$temp_dir/Tarvelo_setup.zip"
fi

echo "$failures failure(s); screenshots in $shots"
[ "$failures" = 0 ]
