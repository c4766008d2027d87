#!/usr/bin/env bash
# Builds everything and runs every test in the build's sandbox (Wine prefix + Xvfb).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/build.sh
sandbox="$here/build/sandbox"
trap 'bash scripts/sandbox.sh "$sandbox" down' EXIT
bash scripts/sandbox.sh "$sandbox" up
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
ctest --preset default -j "$jobs" "$@"
