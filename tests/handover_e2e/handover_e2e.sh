#!/usr/bin/env bash
# The hand-over as a user meets it while another program of the same user meddles, in a
# fresh sandbox of its own under Xvfb, the built setup program driven with real mouse
# input. Each run installs to D:\Tarvelo and presses "安装完成":
#   1. nothing planted: the user's three links are made;
#   2. a planted MorvaniZandor.ini held open by its planter: no links at all, nothing the
#      planted file names is made, the product still starts;
#   3. a program that rewrites the INI, or swaps in its own, whenever it exists: the
#      user's links are made, the planted ones never;
#   4. Programs\Tarvelo加速器 planted as a folder link to the all-users start-up folder: no
#      link lands there, the product still starts;
#   5. a 240-character temporary folder, where the program file's path does not fit:
#      nothing is written or started elsewhere (the installer's folder, the drive's root,
#      the Windows folder), the product still starts.
# Every run ends with exit code 0. Screenshots go to SHOTS.
#
#   handover_e2e.sh SETUP_EXE MEDDLER_EXE SANDBOX_DIR SHOTS_DIR SCRIPTS_DIR
set -uo pipefail

setup_exe=$1
meddler_exe=$2
sandbox=$(realpath -m "$3")
shots=$4
scripts=$5

source "$(dirname "$0")/../e2e/e2e_common.sh"
fresh_sandbox
prefix=$sandbox/prefix
user=$(id -un)
users=$prefix/drive_c/users/$user
check "the desktop folder lies inside the sandbox" test ! -L "$users/Desktop"

mkdir -p "$prefix/drive_c/setup" "$shots"
cp "$setup_exe" "$prefix/drive_c/setup/TarveloSetup.exe"
cp "$meddler_exe" "$prefix/drive_c/setup/meddler.exe"
# The temporary folder as Wine itself reports it, and where that lies on this side.
temp_win=$(sb exec wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
temp_dir=$(sb exec winepath -u "$temp_win" 2>/dev/null)
temp_dir=${temp_dir%/}
check "the temporary folder lies inside the sandbox ($temp_win)" test -d "$temp_dir" -a "${temp_dir#"$prefix"}" != "$temp_dir"
programs_dir="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
startup_dir="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp"
desktop_dir=$users/Desktop
title='Morvani加速器安装'

shot() { xwd -root -silent | convert xwd:- "$shots/$1.png"; }


product_running() { running_here 'D:\Tarvelo\Tarvelo.exe'; }
shortcut_program_ended() { ! running_here 'Tarvelo_Shortcut.exe'; }
no_planted_links() {
  [ -z "$(find "$prefix/drive_c" "$sandbox/drive-d" -iname 'Evil*' 2>/dev/null | head -1)" ] &&
    [ ! -e "$prefix/drive_c/windows/system32/Evil" ]
}
no_startup_links() { [ -z "$(find "$startup_dir" -name '*.lnk' 2>/dev/null | head -1)" ]; }
user_links() {
  test -f "$programs_dir/Tarvelo加速器/Tarvelo加速器.lnk" &&
    test -f "$programs_dir/Tarvelo加速器/卸载Tarvelo加速器.lnk" &&
    test -f "$desktop_dir/Tarvelo加速器.lnk"
}
no_user_links() {
  ! test -e "$desktop_dir/Tarvelo加速器.lnk" &&
    [ -z "$(find -L "$programs_dir" -name '*Tarvelo*.lnk' 2>/dev/null | head -1)" ]
}
# Clears what the previous run left: links, planted files, the running product.
reset_state() {
  rm -rf "$programs_dir/Tarvelo加速器" "$desktop_dir/Tarvelo加速器.lnk"
  rm -f "$temp_dir/MorvaniZandor.ini" "$temp_dir/MorvaniZandor.ini.meddler" \
    "$temp_dir/Tarvelo_Shortcut.exe"
  find "$startup_dir" -name '*.lnk' -delete 2>/dev/null
}

agree_x=$((9 + 343 + 8)) agree_y=$((165 + 148 + 13))
quick_x=$((9 + 189 + 80)) quick_y=$((165 + 31 + 16))
finish_x=$((9 + 189 + 80)) finish_y=$((130 + 96 + 16))

# Installs and waits on the finished page; `before_finish` runs just before the click.
install_and_finish() {  # install_and_finish NAME
  local p=$1
  sb exec wine 'C:\setup\TarveloSetup.exe' >/dev/null 2>&1 &
  local setup_pid=$!
  local win
  win=$(find_window "$title" 200) || { fail "$p: the installer window opens"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  win_x=$X win_y=$Y
  sleep 0.5
  click $quick_x $quick_y
  for _ in $(seq 300); do
    [ -f "$sandbox/drive-d/Tarvelo/Nallexqd.dat" ] && break
    sleep 0.1
  done
  sleep 1.5
  shot "$p-1-finished"
  before_finish
  click $finish_x $finish_y
  wait_for_setup 40
  # The shortcut program may outlive the setup program: the links it makes, and those it
  # must not make, are settled once it has ended.
  check "$p: the shortcut program has ended" wait_until 30 shortcut_program_ended
  shot "$p-2-after-finish"
  check "$p: the setup program ends with code 0" test "$code" = 0
  check "$p: the product runs" product_running
  check "$p: nothing the planted hand-over names is made" no_planted_links
  check "$p: no link in the all-users start-up folder" no_startup_links
  check "$p: the program file is gone" test ! -e "$temp_dir/Tarvelo_Shortcut.exe"
}

meddler_pid=""
start_meddler() {  # start_meddler MODE MS
  sb exec wine 'C:\setup\meddler.exe' "$1" "$temp_win\\MorvaniZandor.ini" "$2" >/dev/null 2>&1 &
  meddler_pid=$!
  for _ in $(seq 100); do
    [ -f "$temp_dir/MorvaniZandor.ini" ] && [ "$1" = hold ] && break
    sleep 0.1
  done
  sleep 0.5
}
end_meddler() {
  [ -n "$meddler_pid" ] && wait_for_exit "$meddler_pid" 60
  meddler_pid=""
}

# 1. Nothing planted.
if scenario 1; then
  reset_state
  before_finish() { :; }
  install_and_finish plain
  check "plain: the user's three links" user_links
fi

# 2. A planted INI, held open by its planter.
if scenario 2; then
  reset_state
  before_finish() {
    start_meddler hold 15000
    check "held: the planted file is there" test -f "$temp_dir/MorvaniZandor.ini"
  }
  install_and_finish held
  check "held: no links of the user's either" no_user_links
  end_meddler
fi

# 3. A program rewriting the INI whenever it exists.
if scenario 3; then
  reset_state
  before_finish() { start_meddler rewrite 12000; }
  install_and_finish rewritten
  end_meddler
  check "rewritten: the user's three links" user_links
fi

# 4. The programs menu's folder planted as a link to the all-users start-up folder.
if scenario 4; then
  reset_state
  mkdir -p "$startup_dir"
  ln -sfn "$startup_dir" "$programs_dir/Tarvelo加速器"
  before_finish() { :; }
  install_and_finish menu-link
  check "menu-link: the planted link is still a link" test -L "$programs_dir/Tarvelo加速器"
  rm -f "$programs_dir/Tarvelo加速器"
fi

# 5. A 240-character temporary folder.
if scenario 5; then
  reset_state
  long_name=$(printf 't%.0s' $(seq 237))
  long_win="D:\\$long_name"
  mkdir -p "$sandbox/drive-d/$long_name"
  for var in TEMP TMP; do
    sb exec wine reg add 'HKCU\Environment' /v $var /t REG_SZ /d "$long_win" /f >/dev/null 2>&1
  done
  check "long-temp: programs see the long temporary folder" sh -c \
    "bash '$scripts/sandbox.sh' '$sandbox' exec wine cmd /c echo %TMP% 2>/dev/null | tr -d '\r' | grep -qx 'D:.$long_name'"
  before_finish() { :; }
  install_and_finish long-temp
  check "long-temp: no links" no_user_links
  check "long-temp: nothing written in the installer's folder" \
    test ! -e "$prefix/drive_c/setup/Tarvelo_Shortcut.exe" -a ! -e "$prefix/drive_c/setup/MorvaniZandor.ini"
  check "long-temp: no INI in the Windows folder" test ! -e "$prefix/drive_c/windows/MorvaniZandor.ini"
  check "long-temp: nothing at the drive's root" test ! -e "$prefix/drive_c/Tarvelo_Shortcut.exe"
fi

report
