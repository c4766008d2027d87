# What the end-to-end scripts share; sourced once their arguments have set `sandbox`
# (a folder of the build) and `scripts` (the project's scripts folder).
#
# A script may run all of its numbered scenarios or only some: E2E_SCENARIOS lists the
# numbers to run (empty: all). Every scenario starts from a clean state of its own, so
# ctest runs each in a sandbox of its own, side by side.

sb() { bash "$scripts/sandbox.sh" "$sandbox" "$@"; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# scenario N: true when this run takes scenario N.
scenario() { [ -z "${E2E_SCENARIOS:-}" ] || [[ " $E2E_SCENARIOS " == *" $1 "* ]]; }

# A new sandbox at $sandbox, up, taken down when the script ends; DISPLAY is its own.
fresh_sandbox() {
  if [ -d "$sandbox" ]; then sb down; fi
  rm -rf "$sandbox"
  sb up >/dev/null 2>&1
  trap 'sb down' EXIT
  export DISPLAY=$(cut -d' ' -f1 "$sandbox/display")
}

find_window() {  # find_window NAME TENTHS: prints the id of a visible window named NAME
  local id=""
  for _ in $(seq "${2:-100}"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits for the Linux process PID (one this script started, "sb exec wine ...") to end and
# sets `code` to its exit code; after SECONDS, `code` is "timeout" and the result false.
wait_for_exit() {  # wait_for_exit PID SECONDS
  code=timeout
  wait_until "$2" sh -c "! kill -0 $1 2>/dev/null" || return 1
  wait "$1"
  code=$?
  return 0
}

# wait_for_exit for the setup program started last ($setup_pid), 60 s at the most unless
# SECONDS says.
wait_for_setup() {  # wait_for_setup [SECONDS]
  wait_for_exit "$setup_pid" "${1:-60}"
}

# running_here TEXT: true while a program of this sandbox (other sandboxes may run the same
# programs meanwhile) has TEXT in its command line.
running_here() {
  local pid own_prefix
  own_prefix="WINEPREFIX=$(cd "$sandbox" && pwd)/prefix"
  for pid in $(ps -eo pid,args | grep -F "$1" | grep -v grep | awk '{print $1}'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "$own_prefix" && return 0
  done
  return 1
}

click() {  # click X Y: inside the window found last (win_x, win_y)
  xdotool mousemove --sync $((win_x + $1)) $((win_y + $2)) click 1
  sleep 0.3
}

# The script's last line: the count, and its exit code.
report() {
  echo "$failures failure(s); screenshots in $shots"
  [ "$failures" = 0 ]
}
