#!/usr/bin/env bash
# Builds the setup program and runs it in the sandbox, as a user would start it from
# their Downloads folder. DISPLAY is used when set (a desktop Linux shows the window);
# otherwise the sandbox's Xvfb display is used.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/build.sh
sandbox="$here/build/run-sandbox"
user_display=${DISPLAY:-}
trap 'bash scripts/sandbox.sh "$sandbox" down' EXIT
bash scripts/sandbox.sh "$sandbox" up
downloads="$sandbox/prefix/drive_c/users/Public/Downloads"
mkdir -p "$downloads"
cp build/installer/TarveloSetup.exe "$downloads/"
if [ -n "$user_display" ]; then
  export DISPLAY="$user_display"
else
  echo "No DISPLAY set: the window is on the sandbox's Xvfb display $(cut -d' ' -f1 "$sandbox/display")"
  echo "(xdotool and xwd reach it there); end it with its close button or Ctrl+C."
fi
set +e
bash scripts/sandbox.sh "$sandbox" exec wine 'C:\users\Public\Downloads\TarveloSetup.exe'
code=$?
echo "TarveloSetup.exe ended with exit code $code"
exit $code
