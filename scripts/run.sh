#!/usr/bin/env bash
# Builds the setup program and runs it in the sandbox, as a user would start it from
# their Downloads folder. DISPLAY is used when set (a desktop Linux shows the window);
# otherwise the sandbox's Xvfb display is used. The sandbox stays up until every program
# started in it has ended: the product that the installer starts at its finish runs on
# until its window is closed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/build.sh
sandbox="$here/build/run-sandbox"
sb() { bash scripts/sandbox.sh "$sandbox" "$@"; }
trap 'sb down' EXIT
# A wineserver that ends by itself after the last program is what `sb wait` waits for;
# a run cut short before (Ctrl+C, a closed terminal) may have left the sandbox up.
sb down
TARVELO_DISPLAY=${DISPLAY:-} TARVELO_PERSISTENT_SERVER=0 sb up
# On a desktop, the desktop's window manager manages Wine's windows, as a user expects of
# a program's windows; the bare Xvfb has no manager, and there Wine manages them itself.
managed=N
[ -n "${DISPLAY:-}" ] && managed=Y
sb exec wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f \
  >/dev/null 2>&1 || true
downloads="$sandbox/prefix/drive_c/users/Public/Downloads"
mkdir -p "$downloads"
cp build/installer/TarveloSetup.exe "$downloads/"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY set: the window is on the sandbox's Xvfb display $(cut -d' ' -f1 "$sandbox/display")"
  echo "(xdotool and xwd reach it there); end it with its close button or Ctrl+C."
fi
set +e
sb exec wine 'C:\users\Public\Downloads\TarveloSetup.exe'
code=$?
set -e
echo "TarveloSetup.exe ended with exit code $code"
echo "Waiting for the programs it started to end (close the product's window, or Ctrl+C)."
sb wait
exit $code
