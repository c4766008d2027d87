#!/usr/bin/env bash
# The setup program against what another program of the same user may have put in its
# way, each scenario in the same fresh sandbox (its own, beside the other tests'), from a
# clean state:
#   1. a foreign "Tarvelo_setup.zip" in the temporary folder, held open by a Windows
#      program: the failure message, exit code 1, nothing unpacked, registered or started;
#   2. the same archive left stale (not held): replaced by the installer's own, which is
#      what gets installed;
#   3. links to files elsewhere planted as D:\Tarvelo\Nallexqd.dat and Zandor.ini: replaced
#      as links, what they point to untouched;
#   4. D:\Tarvelo itself a link to a folder elsewhere: the failure message, exit code 1,
#      nothing written into that folder;
#   5. a temporary folder longer than MAX_PATH, set through HKCU\Environment: the failure
#      message, exit code 1, the user's file of the archive's name in the installer's own
#      folder untouched;
#   6. the failure message up (the install folder a link, as in 4): the installer window
#      takes no input, and neither the frame's close button pressed with the mouse, nor
#      WM_CLOSE or SC_CLOSE sent by another program, nor its X window destroyed from
#      outside closes it; the message answered with Alt+F4, the exit code is 1.
# Screenshots go to SHOTS.
#
#   hostile_e2e.sh SETUP_EXE HOLD_FILE_EXE SANDBOX_DIR SHOTS_DIR SCRIPTS_DIR PROBE_EXE
set -uo pipefail

setup_exe=$1
hold_exe=$2
sandbox=$3
shots=$4
scripts=$5
probe_exe=$6

source "$(dirname "$0")/e2e_common.sh"
fresh_sandbox
prefix=$sandbox/prefix
drive_d=$sandbox/drive-d
users=$prefix/drive_c/users/$(id -un)
for name in Desktop Documents Downloads Music Pictures Videos; do
  if [ -L "$users/$name" ]; then rm -f "$users/$name"; mkdir -p "$users/$name"; fi
done

mkdir -p "$prefix/drive_c/setup" "$shots"
cp "$setup_exe" "$prefix/drive_c/setup/TarveloSetup.exe"
cp "$hold_exe" "$prefix/drive_c/setup/hold_file.exe"
cp "$probe_exe" "$prefix/drive_c/setup/e2e_probe.exe"
probe() { sb exec wine 'C:\setup\e2e_probe.exe' "$@" 2>/dev/null | tr -d '\r'; }
title='Morvani加速器安装'
uninstall_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelo加速器'

# The temporary folder as Wine gives it to a program, on the Linux side.
win_temp=$(sb exec wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
temp_dir=$prefix/drive_c/$(printf '%s' "${win_temp#C:\\}" | tr '\\' '/')
mkdir -p "$temp_dir"
check "the temporary folder lies on C: ($win_temp)" test "${win_temp:0:3}" = 'C:\'

shot() { xwd -root -silent | convert xwd:- "$shots/hostile-$1.png"; }


start_setup() {
  sb exec wine 'C:\setup\TarveloSetup.exe' >/dev/null 2>&1 &
  setup_pid=$!
  win=$(find_window "$title" 200) || { fail "the installer window opens"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  win_x=$X win_y=$Y
  sleep 0.5
  return 0
}

setup_ended() { ! kill -0 "$setup_pid" 2>/dev/null; }

# The failure message has no title: a visible window without a name that is neither the
# installer's own nor the screen's root. Prints the ids of those that are up.
root_window=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -1)
failure_message_ids() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    [ "$id" = "$win" ] || [ "$id" = "$root_window" ] && continue
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "" ] && echo "$id"
  done
}
# Waits for the failure message up to 20 s and prints its id.
failure_message() {
  local id
  for _ in $(seq 200); do
    id=$(failure_message_ids | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    setup_ended && return 1
    sleep 0.1
  done
  return 1
}

# Waits for the failure message up to 20 s and answers it as a person would, with a click
# on its button (centred near its bottom) or, where that is lost on a face Wine left
# unpainted, with Enter; true once the setup program has ended after that.
answer_failure_message() {  # answer_failure_message SHOT-NAME
  local id shown=""
  for _ in $(seq 200); do
    setup_ended && { [ -n "$shown" ]; return; }
    for id in $(failure_message_ids); do
      if [ -z "$shown" ]; then
        shown=1
        sleep 0.5
        shot "$1-message"
      fi
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
      xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 26)) click 1 2>/dev/null
      sleep 0.5
      setup_ended && return 0
      xdotool windowfocus "$id" 2>/dev/null
      xdotool key Return 2>/dev/null
      sleep 0.5
    done
    sleep 0.1
  done
  return 1
}

registered() {
  sb exec wine reg query "$uninstall_key" >/dev/null 2>&1
}
product_running() { running_here 'Tarvelo\Tarvelo.exe'; }

quick_x=$((9 + 189 + 80)) quick_y=$((165 + 31 + 16))
close_x=537 close_y=17

# A clean state: no install, no archive, no uninstall entry.
clean() {
  rm -rf "$drive_d/Tarvelo" "$drive_d/outside" "$temp_dir/Tarvelo_setup.zip"
  sb exec wine reg delete "$uninstall_key" /f >/dev/null 2>&1
  mkdir -p "$drive_d/outside"
}

# A well-formed archive of somebody else's making.
foreign_zip() {
  python3 - "$1" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("Tarvelo.exe", "MZ foreign program")
    z.writestr("Zandor.ini", "[foreign]")
PY
}

# Runs the setup to the failure message: quick install, the message, exit code 1.
expect_failed_run() {  # expect_failed_run NAME
  local p=$1
  start_setup || return 1
  click $quick_x $quick_y
  check "$p: the failure message is shown and answered" answer_failure_message "$p"
  wait_for_setup 30
  shot "$p-after"
  check "$p: the setup program ends with exit code 1 ($code)" test "$code" = 1
  if registered; then fail "$p: nothing registered"; else echo "ok: $p: nothing registered"; fi
  if product_running; then fail "$p: nothing started"; else echo "ok: $p: nothing started"; fi
  check "$p: the installer's own archive is gone" test ! -e "$temp_dir/Tarvelo_setup.zip" -o -n "${keep_archive:-}"
}

# Runs the setup until the product's files are in place, then closes it (exit code 0).
expect_installed_run() {  # expect_installed_run NAME
  local p=$1
  start_setup || return 1
  click $quick_x $quick_y
  for _ in $(seq 200); do
    registered && break
    setup_ended && break
    sleep 0.1
  done
  sleep 1
  shot "$p-finished"
  check "$p: the product is registered" registered
  xdotool mousemove --sync $((win_x + close_x)) $((win_y + close_y)) click 1
  wait_for_setup 30
  check "$p: closed, the setup program ends with code 0 ($code)" test "$code" = 0
}

# 1. A foreign archive held open by another program.
if scenario 1; then
  clean
  foreign_zip "$temp_dir/Tarvelo_setup.zip"
  planted=$(md5sum <"$temp_dir/Tarvelo_setup.zip")
  sb exec wine 'C:\setup\hold_file.exe' "$win_temp\\Tarvelo_setup.zip" >/dev/null 2>&1 &
  holder=$!
  sleep 1
  check "held: the holder program runs" kill -0 "$holder"
  keep_archive=1 expect_failed_run held
  check "held: nothing unpacked" test ! -e "$drive_d/Tarvelo/Tarvelo.exe"
  check "held: the foreign archive is left as it was" test "$(md5sum <"$temp_dir/Tarvelo_setup.zip")" = "$planted"
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
fi

# 2. The same archive left stale by an earlier run, held by nobody.
if scenario 2; then
  clean
  foreign_zip "$temp_dir/Tarvelo_setup.zip"
  expect_installed_run stale
  check "stale: the installer's own Tarvelo.exe is installed" sh -c \
    "test -s '$drive_d/Tarvelo/Tarvelo.exe' && ! grep -q 'MZ foreign' '$drive_d/Tarvelo/Tarvelo.exe'"
  check "stale: no foreign Zandor.ini" sh -c "! grep -qF '[foreign]' '$drive_d/Tarvelo/Zandor.ini'"
fi

# 3. Links to files elsewhere in the install folder.
if scenario 3; then
  clean
  mkdir -p "$drive_d/Tarvelo"
  echo precious >"$drive_d/outside/precious.dat"
  echo "[kept]" >"$drive_d/outside/kept.ini"
  ln -s ../outside/precious.dat "$drive_d/Tarvelo/Nallexqd.dat"
  ln -s ../outside/kept.ini "$drive_d/Tarvelo/Zandor.ini"
  expect_installed_run file-links
  check "file links: what Nallexqd.dat pointed to is untouched" test "$(cat "$drive_d/outside/precious.dat")" = precious
  check "file links: what Zandor.ini pointed to is untouched" test "$(cat "$drive_d/outside/kept.ini")" = "[kept]"
  check "file links: Nallexqd.dat is a file of the install now" sh -c "test -f '$drive_d/Tarvelo/Nallexqd.dat' && test ! -L '$drive_d/Tarvelo/Nallexqd.dat'"
  check "file links: Zandor.ini is a file of the install now" sh -c "test -f '$drive_d/Tarvelo/Zandor.ini' && test ! -L '$drive_d/Tarvelo/Zandor.ini'"
fi

# 4. The install folder itself a link to a folder elsewhere.
if scenario 4; then
  clean
  echo "[kept]" >"$drive_d/outside/Zandor.ini"
  echo "MZ kept" >"$drive_d/outside/Tarvelo.exe"
  ln -s outside "$drive_d/Tarvelo"
  before=$(cd "$drive_d/outside" && ls -la --time-style=+%s . | md5sum)
  expect_failed_run folder-link
  check "folder link: the folder it points to is unchanged" test "$(cd "$drive_d/outside" && ls -la --time-style=+%s . | md5sum)" = "$before"
  check "folder link: its Zandor.ini is untouched" test "$(cat "$drive_d/outside/Zandor.ini")" = "[kept]"
  check "folder link: its Tarvelo.exe is untouched" test "$(cat "$drive_d/outside/Tarvelo.exe")" = "MZ kept"
  rm -f "$drive_d/Tarvelo"
fi

# 5. A temporary folder longer than MAX_PATH, through HKCU\Environment.
if scenario 5; then
  clean
  long='D:\'$(printf 't%.0s' $(seq 300))
  echo "the user's own file" >"$prefix/drive_c/setup/Tarvelo_setup.zip"
  sb exec wine reg add 'HKCU\Environment' /v TEMP /d "$long" /f >/dev/null 2>&1
  sb exec wine reg add 'HKCU\Environment' /v TMP /d "$long" /f >/dev/null 2>&1
  expect_failed_run long-temp
  check "long temp: nothing unpacked" test ! -e "$drive_d/Tarvelo/Tarvelo.exe"
  check "long temp: the user's file in the installer's folder is untouched" \
    test "$(cat "$prefix/drive_c/setup/Tarvelo_setup.zip")" = "the user's own file"
  sb exec wine reg add 'HKCU\Environment' /v TEMP /d "$win_temp" /f >/dev/null 2>&1
  sb exec wine reg add 'HKCU\Environment' /v TMP /d "$win_temp" /f >/dev/null 2>&1
fi

# 6. The failure message up: the installer window cannot be closed under it.
if scenario 6; then
  clean
  ln -s outside "$drive_d/Tarvelo"
  if start_setup; then
    click $quick_x $quick_y
    if box=$(failure_message); then
      sleep 0.5
      shot held-1-message
      check_state() {  # check_state DESCRIPTION: the window there, disabled, the message up
        check "held: $1: the installer window is there and takes no input" \
          test "$(probe window "$title")" = disabled
        check "held: $1: the message is still up, the program still runs" \
          sh -c "xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx '$box' && kill -0 $setup_pid"
      }
      check_state "with the message up"
      # The frame's close button, pressed and released with the real mouse. The message
      # belongs to the same thread, so its answer below is handled after this press: had
      # the press reached the frame, the program would have ended before that answer.
      xdotool mousemove --sync $((win_x + close_x)) $((win_y + close_y)) click 1
      # Another program's requests, each one handled by the time the probe reads the state.
      check "held: WM_CLOSE and SC_CLOSE sent by another program are refused" \
        test "$(probe close "$title" | paste -sd' ')" = "WM_CLOSE disabled SC_CLOSE disabled"
      check_state "after the close button and the requests"
      # The X window destroyed from outside, as a tool of the desktop may: Wine keeps the
      # window itself.
      xdotool windowclose "$win" 2>/dev/null
      check_state "after its X window was destroyed"
      # The message answered by the user, with Alt+F4 on the message: the only way out.
      xdotool windowfocus "$box" 2>/dev/null
      xdotool key alt+F4
      wait_for_setup 30
      shot held-2-after
      check "held: the program ends with exit code 1 once the message is answered ($code)" \
        test "$code" = 1
      # Should Alt+F4 have been lost, the message is answered the usual way for the rest.
      setup_ended || answer_failure_message held-left
    else
      fail "held: the failure message is shown"
    fi
  fi
  if registered; then fail "held: nothing registered"; else echo "ok: held: nothing registered"; fi
  rm -f "$drive_d/Tarvelo"
fi

report
