#!/usr/bin/env bash
# A sandbox on a given display with a wineserver that ends after the last program (the
# way run.sh brings one up for a user): the program started in it, the way the setup
# program starts the product (by a program that ends at once), shows its window on that
# display; `sandbox.sh wait` is still waiting while it runs and returns once its window
# is closed. Then the same sandbox brought up the ordinary way gets an Xvfb of its own
# and a persistent wineserver, for which `wait` refuses at once instead of hanging, and
# the display it was given earlier is left running.
#
#   session_test.sh SCRIPTS_DIR SANDBOX_DIR PRODUCT_EXE
set -uo pipefail
scripts=$1
sandbox=$2
product=$3

sb() { bash "$scripts/sandbox.sh" "$sandbox" "$@"; }
source "$(dirname "$0")/../support/checks.sh"

work=$(mktemp -d)
wait_pid=""
# The "user's" display: an Xvfb of the test's own.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >/dev/null 2>&1 &
user_xvfb=$!
n=""
read -r -t 30 n <"$work/displayfd"
user_display=:$n
# The sandbox holds nothing to look at afterwards; a prefix is large.
trap 'sb down >/dev/null 2>&1; [ -n "$wait_pid" ] && kill "$wait_pid" 2>/dev/null; kill "$user_xvfb"; rm -rf "$work" "$sandbox"' EXIT
[ -n "$n" ] || { echo "FAIL: the test's Xvfb did not start"; exit 1; }

if [ -d "$sandbox" ]; then sb down >/dev/null 2>&1; fi
rm -rf "$sandbox"
TARVELO_DISPLAY=$user_display TARVELO_PERSISTENT_SERVER=0 sb up
check_eq "the sandbox names the display it was given" "$(cut -d' ' -f1 "$sandbox/display")" \
  "$user_display"
mkdir -p "$sandbox/prefix/drive_c/session"
cp "$product" "$sandbox/prefix/drive_c/session/Tarvelo.exe"

on_user_display() { DISPLAY=$user_display "$@"; }
product_window() { on_user_display xdotool search --onlyvisible --name '^Tarvelo.exe$' 2>/dev/null | head -1; }
product_shown() { [ -n "$(product_window)" ]; }
product_gone() { [ -z "$(product_window)" ]; }
waiting() { kill -0 "$wait_pid" 2>/dev/null; }

# cmd's "start" returns as soon as the program runs, as the setup program ends after it
# has started the product.
sb exec wine cmd /c start "" 'C:\session\Tarvelo.exe' >/dev/null 2>&1
check "the started program's window shows on the given display" wait_until 60 product_shown

sb wait &
wait_pid=$!
# Another program run to its end in the sandbox meanwhile: a wait that followed only what
# was started last, or nothing at all, has returned by now.
sb exec wine cmd /c exit 0 >/dev/null 2>&1
check "wait waits while the started program runs" waiting
check "the started program still runs" product_shown

# Closed as a user closes it, with its title bar's close button.
if win=$(product_window) && [ -n "$win" ]; then
  eval "$(on_user_display xdotool getwindowgeometry --shell "$win")"
  on_user_display xdotool mousemove --sync $((X + WIDTH - 12)) $((Y + 11)) click 1
  if ! wait_until 10 product_gone; then
    echo "note: the click on the close button was lost; closing the window from Windows"
    sb exec wine taskkill /im Tarvelo.exe >/dev/null 2>&1
  fi
fi
check "the program's window is closed" wait_until 30 product_gone
if wait_until 60 sh -c "! kill -0 $wait_pid 2>/dev/null"; then
  wait "$wait_pid"
  check_eq "wait returns once the program has ended, with code 0" "$?" 0
else
  fail "wait returns once the program has ended"
fi
wait_pid=""

# The ordinary way: an Xvfb of its own, a persistent wineserver.
sb up >/dev/null 2>&1
read -r own_display own_xvfb <"$sandbox/display"
check "brought up the ordinary way, it has an Xvfb of its own" \
  sh -c "[ '$own_display' != '$user_display' ] && kill -0 '$own_xvfb' 2>/dev/null"
check "the display it was given before still runs" kill -0 "$user_xvfb"
timeout 60 bash "$scripts/sandbox.sh" "$sandbox" wait >/dev/null 2>&1
check_eq "wait refuses a persistent wineserver at once" "$?" 2

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
