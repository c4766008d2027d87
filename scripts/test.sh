#!/usr/bin/env bash
# Builds everything and runs every test under Wine. Each group of tests has a sandbox of
# its own (a Wine prefix + Xvfb, see tests/CMakeLists.txt), brought up and down by ctest;
# the groups run side by side. The build's shared sandbox only lists the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/build.sh
sandbox="$here/build/sandbox"
stop_all() {
  # Whatever a test run left up (a run cut short skips its cleanup tests); run.sh's
  # sandbox is not the tests': the product a user started there may still be open.
  local prefix
  find "$here/build" -maxdepth 4 -type d -name prefix -not -path '*/sandbox-template/*' \
    -not -path "$here/build/run-sandbox/*" |
    while read -r prefix; do bash scripts/sandbox.sh "$(dirname "$prefix")" down; done
  return 0
}
trap stop_all EXIT
bash scripts/sandbox.sh "$sandbox" up
ctest --preset default -j "$(nproc)" "$@"
