#!/usr/bin/env bash
# Builds everything and runs every test in the build's sandbox (Wine prefix + Xvfb).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/build.sh
sandbox="$here/build/sandbox"
trap 'bash scripts/sandbox.sh "$sandbox" down' EXIT
bash scripts/sandbox.sh "$sandbox" up
# One test at a time: the tests share the sandbox's drives, processes, registry and the
# mouse on its display, and the installer's tests delete folders and end processes by name.
ctest --preset default "$@"
