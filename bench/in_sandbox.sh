#!/usr/bin/env bash
# Runs a benchmark in a sandbox of its own: brings it up, runs each command in turn through
# the build's wine-run, and takes it down again, whatever the commands gave.
#
#   in_sandbox.sh SANDBOX_DIR WINE_RUN PROGRAM [ARGS...] [--then PROGRAM [ARGS...]]...
#
# The programs run from the sandbox's drive C:, so give them by absolute paths.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sandbox=$(mkdir -p "$1" && cd "$1" && pwd)
wine_run=$(realpath "$2")
shift 2
# The sandbox is the benchmarks' own: whatever an earlier run left up is ended first, so
# that each run starts from the same quiet state.
bash "$here/scripts/sandbox.sh" "$sandbox" down
if ! bash "$here/scripts/sandbox.sh" "$sandbox" up; then
  echo "benchmark: the sandbox $sandbox did not come up; nothing was measured" >&2
  exit 1
fi
trap 'bash "$here/scripts/sandbox.sh" "$sandbox" down' EXIT
export TARVELO_SANDBOX=$sandbox
# From a folder of drive C:, so that Wine starts each program there rather than in a
# Linux folder no drive reaches.
cd "$sandbox/prefix/drive_c" || exit 1
command=()
run() {
  [ ${#command[@]} -eq 0 ] && return 0
  "$wine_run" "${command[@]}"
  local code=$?
  if [ $code -ne 0 ]; then
    echo "benchmark: ${command[0]##*/} ended with code $code" >&2
    exit $code
  fi
  command=()
}
for arg in "$@"; do
  if [ "$arg" = --then ]; then
    run
  else
    command+=("$arg")
  fi
done
run
