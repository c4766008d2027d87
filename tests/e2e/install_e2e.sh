#!/usr/bin/env bash
# The setup program as a user meets it, in a fresh sandbox of its own under Xvfb, driven
# with real mouse input. Every scenario starts from a clean state (no links, no uninstall
# entry, no install folder, nothing of ours in Wine's temporary folder) unless it says
# what it keeps:
#   1. a first install: it opens centred on the options page; "快速安装" shows the progress
#      page, then "安装完成"; every installed file equals the carried archive's entry, the
#      uninstall entry holds exactly its five values; the finish button hides the window,
#      the links point at the product with the install folder as working folder, the
#      product runs, the temporary files are gone and the exit code is 0;
#   2. a second install over the first, whose product still runs and whose folder holds a
#      stray file: the old product is ended, the folder is replaced whole, the same checks;
#   3. the close button pressed while the progress page shows: code 0 and nothing of the
#      completion (no uninstall entry, no data file, no links, no product started);
#   4. " 同意" unticked: "快速安装" brings the prompt "提示" and nothing starts; the close
#      button then ends the program with code 0.
# Pages are told apart by pixel regions of the installer's own window (its drawing, not a
# full-screen dump). Screenshots of every step go to SHOTS.
#
#   install_e2e.sh SETUP_EXE SANDBOX_DIR SHOTS_DIR SCRIPTS_DIR PROBE_EXE PAYLOAD_ZIP ICON CLEANUP_LIST
set -uo pipefail

setup_exe=$1
sandbox=$2
shots=$3
scripts=$4
probe_exe=$5
payload_zip=$6
icon_file=$7
cleanup_file=$8

source "$(dirname "$0")/e2e_common.sh"

# A fresh sandbox every time.
if [ -d "$sandbox" ]; then sb down; fi
rm -rf "$sandbox"
sb up >/dev/null 2>&1
work=$(mktemp -d)
trap 'sb down; rm -rf "$work"' EXIT
export DISPLAY=$(cut -d' ' -f1 "$sandbox/display")
prefix=$sandbox/prefix
drive_d=$sandbox/drive-d

mkdir -p "$prefix/drive_c/setup" "$shots"
rm -f "$shots"/*.png
cp "$setup_exe" "$prefix/drive_c/setup/TarveloSetup.exe"
cp "$probe_exe" "$prefix/drive_c/setup/e2e_probe.exe"

probe() { sb exec wine 'C:\setup\e2e_probe.exe' "$@" 2>/dev/null | tr -d '\r'; }
# A path of the sandbox's drives as this machine sees it.
linux_path() {
  local p=${1//\\//}
  case "$p" in
    [Cc]:/*) echo "$prefix/drive_c/${p:3}" ;;
    [Dd]:/*) echo "$drive_d/${p:3}" ;;
    *) echo "/nonexistent/$p" ;;
  esac
}

# Wine's own folders, as Wine reports them: the temporary folder its registry names, the
# desktop and the programs menu of the shell.
temp_win=$(probe temp)
desktop_win=$(probe folder 16)   # CSIDL_DESKTOPDIRECTORY
programs_win=$(probe folder 2)   # CSIDL_PROGRAMS
temp_dir=$(linux_path "$temp_win")
desktop_dir=$(linux_path "$desktop_win")
programs_dir=$(linux_path "$programs_win")
check "Wine's temporary folder exists ($temp_win)" test -d "$temp_dir"
check "the desktop folder lies inside the sandbox ($desktop_win)" \
  sh -c "test -d '$desktop_dir' && test ! -L '$desktop_dir'"
check "the programs menu exists ($programs_win)" test -d "$programs_dir"

# The carried archive's entries, unpacked here as the reference.
mkdir -p "$work/expected"
unzip -q "$payload_zip" -d "$work/expected"

title='Morvani加速器安装'
uninstall_key='SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelo加速器'
menu_dir=$programs_dir/Tarvelo加速器
desktop_link=$desktop_dir/Tarvelo加速器.lnk
install=$drive_d/Tarvelo

# --- The installer's window -------------------------------------------------------------

# Waits for a visible window named exactly $1 (at most $2 seconds, not tenths as the
# shared one); prints its id.
find_window() {
  local id="" deadline=$((SECONDS + ${2:-30}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
window_gone() { ! xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; }

# The window's own pixels.
grab() { xwd -id "$win" -silent 2>/dev/null >"$work/window.xwd"; }
shot() { grab && convert "xwd:$work/window.xwd" "$shots/$1.png"; }
# Mean blue of a region of the last grab, 0-255: the skin's buttons are bright blue
# (#3fb6ff to #1a6fe0), the bar's track nearly black (#050d22 to #0c1c40), the page
# background a dark blue in between.
blue() {
  convert "xwd:$work/window.xwd" -crop "$1" +repage -format '%[fx:int(255*mean.b)]' info: 2>/dev/null
}
# The page the window shows, from two bands of window pixels: one across the quick-install
# button of the options page, between the progress page's status text and its bar
# (210,213 136x3), and one across the lower part of the finish button (210,250 136x5).
# Neither band meets anything else of either page.
page() {
  grab || { echo none; return; }
  local quick finish
  quick=$(blue 136x3+210+213)
  finish=$(blue 136x5+210+250)
  if [ "${quick:-0}" -gt 180 ] && [ "${finish:-255}" -lt 120 ]; then
    echo options
  elif [ "${quick:-255}" -lt 120 ] && [ "${finish:-255}" -lt 120 ]; then
    echo progress
  elif [ "${quick:-255}" -lt 120 ] && [ "${finish:-0}" -gt 180 ]; then
    echo finished
  else
    echo "other($quick/$finish)"
  fi
}
# How far the bar's fill reaches along the track (65,216 450x10), in percent of the
# track, in the last grab: the fill is light blue, the track nearly black.
bar_reach() {
  convert "xwd:$work/window.xwd" -crop 440x1+70+221 +repage -channel B -separate \
    -threshold 50% -format '%[fx:int(100*mean)]' info: 2>/dev/null
}
# The status label's pixels (154,186 248x26) as a digest.
status_pixels() {
  convert "xwd:$work/window.xwd" -crop 248x26+154+186 +repage rgb:- 2>/dev/null | md5sum
}

# Clicks at window coordinates of the installer window.
click() { xdotool mousemove --sync $((win_x + $1)) $((win_y + $2)) click 1; }

start_setup() {
  sb exec wine 'C:\setup\TarveloSetup.exe' >/dev/null 2>&1 &
  setup_pid=$!
  win=$(find_window "$title" 60) || { fail "the installer window opens"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  win_x=$X win_y=$Y win_size="$WIDTH x $HEIGHT"
  # Painted: the options page drawn, whatever the machine's speed.
  wait_until 30 is_page options
  return 0
}
is_page() { [ "$(page)" = "$1" ]; }

# A setup program that did not end in time is ended, so that the next run starts clean.
end_setup() {
  probe end TarveloSetup.exe >/dev/null
  wait "$setup_pid" 2>/dev/null
}

# Places on the window, at the controls' centres (the options page lies at 9,165, the
# progress page, once shown, at 9,130).
agree_x=$((9 + 343 + 8)) agree_y=$((165 + 148 + 13))
quick_x=$((9 + 189 + 80)) quick_y=$((165 + 31 + 16))
finish_x=$((9 + 189 + 80)) finish_y=$((130 + 96 + 16))
close_x=537 close_y=17

# --- What the machine holds -------------------------------------------------------------

# The ids of the sandbox's processes running D:\Tarvelo\Tarvelo.exe (Windows ids: ps would
# also see the other sandboxes of the machine).
product_pids() { probe running Tarvelo.exe | grep -F ' D:\Tarvelo\Tarvelo.exe' | cut -d' ' -f1 | sort; }
product_running() { [ -n "$(product_pids)" ]; }
product_stopped() { [ -z "$(product_pids)" ]; }
uninstall_entry_absent() { [ -z "$(probe names "$uninstall_key")" ]; }

clean_state() {  # clean_state [keep-install]
  [ "${1:-}" = keep-install ] || probe end Tarvelo.exe >/dev/null
  probe end Tarvelo_Shortcut.exe >/dev/null
  rm -rf "$menu_dir"
  rm -f "$desktop_link"
  sb exec wine reg delete "HKLM\\$uninstall_key" /f >/dev/null 2>&1
  [ "${1:-}" = keep-install ] || rm -rf "$install"
  rm -f "$temp_dir/Tarvelo_setup.zip" "$temp_dir/MorvaniZandor.ini" "$temp_dir/Tarvelo_Shortcut.exe"
  local left=""
  [ -e "$menu_dir" ] && left+=" menu-links"
  [ -e "$desktop_link" ] && left+=" desktop-link"
  uninstall_entry_absent || left+=" uninstall-entry"
  [ "${1:-}" = keep-install ] || { [ -e "$install" ] && left+=" install-folder"; }
  [ -e "$temp_dir/Tarvelo_setup.zip" ] && left+=" archive"
  [ -e "$temp_dir/MorvaniZandor.ini" ] && left+=" ini"
  [ "${1:-}" = keep-install ] || { product_running && left+=" product"; }
  check_eq "the scenario starts from a clean state" "${left:-clean}" clean
}

# The install folder holds exactly the archive's entries, each with the archive's bytes.
check_installed_files() {
  local p=$1 name bad=""
  check_eq "$p: the install folder holds exactly the archive's entries" \
    "$(cd "$install" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')" \
    "$(cd "$work/expected" && find . -mindepth 1 | sort | tr '\n' ' ')"
  for name in $(cd "$work/expected" && ls); do
    cmp -s "$work/expected/$name" "$install/$name" || bad+=" $name"
  done
  check_eq "$p: every installed file equals its entry" "${bad:-none differs}" "none differs"
  check "$p: the uninstaller's data file is the clean-up list" cmp -s "$cleanup_file" "$install/Nallexqd.dat"
}

# Exactly the five values, each of its type with its data.
check_uninstall_entry() {
  local p=$1
  check_eq "$p: the uninstall entry holds exactly five values" \
    "$(probe names "$uninstall_key" | tr '\n' ' ')" \
    "DisplayIcon DisplayName DisplayVersion Publisher UninstallString "
  local value_file="D:\\e2e-value" name type
  value() {  # value NAME -> "TYPE:DATA" (data of a text value)
    type=$(probe value "$uninstall_key" "$1" "$value_file")
    echo "$type:$(cat "$drive_d/e2e-value" 2>/dev/null)"
  }
  check_eq "$p: DisplayName" "$(value DisplayName)" "1:Tarvelo加速器"
  check_eq "$p: UninstallString, quoted" "$(value UninstallString)" '1:"D:\Tarvelo\Nallex.exe"'
  check_eq "$p: Publisher" "$(value Publisher)" "1:Ostrelle网络科技有限公司"
  check_eq "$p: DisplayVersion" "$(value DisplayVersion)" "1:1.0.0.0"
  type=$(probe value "$uninstall_key" DisplayIcon "$value_file")
  check_eq "$p: DisplayIcon is binary" "$type" 3
  check "$p: DisplayIcon holds the carried icon's bytes" cmp -s "$icon_file" "$drive_d/e2e-value"
  rm -f "$drive_d/e2e-value"
}

# link PATH -> "TARGET|WORKING FOLDER" as the shell reads the link back.
link_of() { probe link "$(echo "$1" | sed "s|^$prefix/drive_c/|C:/|; s|/|\\\\|g")" | paste -sd'|'; }

check_links() {
  local p=$1
  local product='D:\Tarvelo\Tarvelo.exe|D:\Tarvelo\' uninstaller='D:\Tarvelo\Nallex.exe|D:\Tarvelo\'
  wait_until 30 test -f "$menu_dir/卸载Tarvelo加速器.lnk"
  check_eq "$p: the Start-menu link" "$(link_of "$menu_dir/Tarvelo加速器.lnk")" "$product"
  check_eq "$p: the uninstaller's link" "$(link_of "$menu_dir/卸载Tarvelo加速器.lnk")" "$uninstaller"
  check_eq "$p: the desktop link" "$(link_of "$desktop_link")" "$product"
  check_eq "$p: the menu folder holds the two links only" "$(ls "$menu_dir" | tr '\n' ' ')" \
    "Tarvelo加速器.lnk 卸载Tarvelo加速器.lnk "
}

# One install from the click on "快速安装" to the end of the finish.
install_run() {  # install_run STEP-PREFIX
  local p=$1
  start_setup || return
  check_eq "$p: the window is 557x357, centred on the 1280x1024 screen" \
    "$win_size @ $win_x,$win_y" "557 x 357 @ 361,333"
  check_eq "$p: it opens on the options page" "$(page)" options
  shot "$p-1-opened"

  # " 同意" starts ticked. Every page the window shows until the finished one, in order.
  click $quick_x $quick_y
  local seen=options now progress_status="" reach=""
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    now=$(page)
    # A grab taken while the window copies its new picture in may mix two pages; it says
    # nothing about the order of the pages and is left out.
    case "$now" in
      options | progress | finished) ;;
      *)
        echo "note: $p: a grab between pages: $now"
        sleep 0.05
        continue
        ;;
    esac
    [ "$now" = progress ] && reach+=" $(bar_reach)"
    if [ "$now" != "${seen##* }" ]; then
      seen+=" $now"
      if [ "$now" = progress ]; then
        progress_status=$(status_pixels)
        cp "$work/window.xwd" "$work/progress.xwd"
      fi
    fi
    [ "$now" = finished ] && break
    sleep 0.05
  done
  [ -f "$work/progress.xwd" ] && convert "xwd:$work/progress.xwd" "$shots/$p-2-progress.png"
  rm -f "$work/progress.xwd"
  shot "$p-3-finished"
  echo "note: $p: the bar's reach on the progress page, as sampled (%):$reach"
  check_eq "$p: the pages shown: options, progress, finished" "$seen" "options progress finished"
  if [ "${seen##* }" != finished ]; then
    # Nothing further of this run can be checked; end the program here.
    probe end TarveloSetup.exe >/dev/null
    wait "$setup_pid" 2>/dev/null
    return
  fi
  check "$p: the status text changes from the progress page's" \
    test -n "$progress_status" -a "$(status_pixels)" != "$progress_status"
  check_installed_files "$p"
  check_uninstall_entry "$p"
  # The worker deletes the archive once the unpack has let go of it.
  check "$p: the archive is gone after the unpack" wait_until 30 test ! -e "$temp_dir/Tarvelo_setup.zip"

  click $finish_x $finish_y
  wait_for_setup || end_setup
  check_eq "$p: the setup program ends with code 0" "$code" 0
  check "$p: the window is gone" window_gone
  check_links "$p"
  check "$p: the product runs" wait_until 30 product_running
  check "$p: the hand-over INI is gone" test ! -e "$temp_dir/MorvaniZandor.ini"
  check "$p: the archive is gone" test ! -e "$temp_dir/Tarvelo_setup.zip"
  xwd -root -silent | convert xwd:- "$shots/$p-4-after-finish.png"
}

# --- The scenarios ----------------------------------------------------------------------

clean_state
install_run run1

# Over the first install: its product still runs, its folder holds a file of no install.
first_product=$(product_pids)
check "run2: the first install's product runs" test -n "$first_product"
echo stray >"$install/stray.txt"
mkdir -p "$install/sub" && echo stray >"$install/sub/deeper.txt"
clean_state keep-install
install_run run2
first_ended() { [ -z "$(comm -12 <(echo "$first_product") <(product_pids))" ]; }
check "run2: the first install's product was ended" first_ended

# Closed with the frame's close button while the progress page shows.
clean_state
if start_setup; then
  click $quick_x $quick_y
  if wait_until 60 is_page progress; then
    shot "close-1-installing"
    click $close_x $close_y
    wait_for_setup || end_setup
    check_eq "closed mid-install: the setup program ends with code 0" "$code" 0
    check "closed mid-install: the window is gone" window_gone
    # Nothing of the completion happened: the close came before the unpack reached 100 %.
    check "closed mid-install: no uninstall entry" uninstall_entry_absent
    check "closed mid-install: no uninstaller's data file" test ! -e "$install/Nallexqd.dat"
    check "closed mid-install: no hand-over INI" test ! -e "$temp_dir/MorvaniZandor.ini"
    check "closed mid-install: no links" test ! -e "$menu_dir" -a ! -e "$desktop_link"
    check "closed mid-install: the product was not started" product_stopped
  else
    fail "closed mid-install: the progress page shows after 快速安装 (saw $(page))"
  fi
fi

# " 同意" unticked: "快速安装" brings the prompt "提示" and nothing starts.
clean_state
if start_setup; then
  click $agree_x $agree_y
  shot "prompt-1-unticked"
  click $quick_x $quick_y
  if prompt=$(find_window '提示' 30); then
    echo "ok: 快速安装 without 同意 brings the prompt 提示"
    xwd -root -silent | convert xwd:- "$shots/prompt-2-shown.png"
    # Under Wine on a bare Xvfb a message box lying wholly over another window keeps a
    # black face (its pixels never reach the X window; seen with any plain window under
    # it), so the screenshot shows a black box. It still takes input: press its button as
    # a person would, centred near the bottom, and if that is lost on the unpainted face,
    # its default button with Enter.
    prompt_gone() { ! xdotool search --onlyvisible --name '^提示$' >/dev/null 2>&1; }
    eval "$(xdotool getwindowgeometry --shell "$prompt")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 26)) click 1
    if ! wait_until 5 prompt_gone; then
      echo "note: the click on the unpainted box was lost; pressing Enter"
      xdotool windowfocus "$prompt" 2>/dev/null
      xdotool key Return
    fi
    check "the prompt closes from its button" wait_until 10 prompt_gone
  else
    fail "快速安装 without 同意 brings the prompt 提示"
  fi
  check_eq "the options page stays" "$(page)" options
  shot "prompt-3-dismissed"
  check "nothing installed without the agreement" test ! -e "$install"
  check "no temporary archive without the agreement" test ! -e "$temp_dir/Tarvelo_setup.zip"
  check "no uninstall entry without the agreement" uninstall_entry_absent
  click $close_x $close_y
  wait_for_setup || end_setup
  check_eq "the close button then ends the program with code 0" "$code" 0
fi

report
