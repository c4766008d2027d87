#!/usr/bin/env bash
# A folder picked with "浏览" that another program swaps, from the Linux side, for a link to
# a folder standing for the system folder (C:\picked-system32): renamed away and a symbolic
# link put under its name. Linux-side renames ignore the hold that stops Windows programs,
# so the install itself must see that the name no longer leads to the folder picked: the
# failure message, exit code 1, nothing written through the link, nothing registered.
#   swap-at-start   swapped after the pick, before "快速安装": nothing runs at all (no
#                   worker, no earlier install deleted, no archive written)
#   swap-in-worker  swapped once the install worker has started
#
#   picked_swap.sh WINE_RUN SCENARIO    (TARVELO_SANDBOX names the group's sandbox)
set -uo pipefail
wine_run=$1
scenario=$2
drive_d=$TARVELO_SANDBOX/drive-d
drive_c=$TARVELO_SANDBOX/prefix/drive_c
pick_name=swapped-pick-$scenario
pick=$drive_d/$pick_name
system=$drive_c/picked-system32
work_name=picked-swap-$scenario
work=$drive_c/$work_name
earlier=$drive_d/Tarvelo加速器
uninstall_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelo加速器'

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
registered() { "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1; }
# Every entry below the folder and the folder itself, with its size and time of change.
listing() { find "$1" -printf '%P %y %s %T@\n' 2>&1 | sort; }

# A clean state: the picked folder plain, the system folder's stand-in with one file of
# its own, an earlier install at a fixed place, nothing registered.
rm -rf "$pick" "$pick-away" "$system" "$work" "$earlier"  # links go as links
mkdir -p "$pick" "$system" "$work/temp" "$earlier"
echo system >"$system/kept.dll"
echo earlier >"$earlier/kept.txt"
"$wine_run" reg delete "$uninstall_key" /f >/dev/null 2>&1
system_before=$(listing "$system")

"$wine_run" 'C:\test-programs\pick_install_driver.exe' "$scenario" "D:\\$pick_name" \
  "C:\\$work_name" >/dev/null 2>&1 &
driver=$!
for _ in $(seq 1200); do
  [ -e "$work/picked.txt" ] && break
  kill -0 "$driver" 2>/dev/null || break
  sleep 0.1
done
if [ -e "$work/picked.txt" ]; then
  mv "$pick" "$pick-away" && ln -s "$system" "$pick"
  check "the picked folder is swapped for a link" test -L "$pick"
  touch "$work/swapped.txt"
  wait "$driver"
  code=$?
else
  kill "$driver" 2>/dev/null
  wait "$driver"
  echo "FAIL: the driver never reached the swap (exit code $?)"
  exit 1
fi

check "the install fails with exit code 1 ($code)" test "$code" = 1
expected_box=$(printf '安装失败，请在官网询问客服具体原因\r\n8256\r\n\r\n' | iconv -f UTF-8 -t GBK | od -An -tx1)
check "the failure message, once, without a title" \
  test "$(od -An -tx1 <"$work/box.txt" 2>/dev/null)" = "$expected_box"
check "nothing written into the link's target" test "$(listing "$system")" = "$system_before"
check "nothing of the product in the folder renamed away" test ! -e "$pick-away/Tarvelo"
if registered; then echo "FAIL: nothing registered"; failures=$((failures + 1)); else echo "ok: nothing registered"; fi
if [ "$scenario" = swap-at-start ]; then
  check "no worker started" test ! -e "$work/worker.txt"
  check "no earlier install deleted" test -e "$earlier/kept.txt"
  check "no archive written" test -z "$(ls -A "$work/temp")"
else
  check "the worker had started" test -e "$work/worker.txt"
fi

rm -rf "$pick" "$pick-away" "$work" "$earlier"
echo "$failures failure(s)"
[ "$failures" = 0 ]
