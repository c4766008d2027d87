# The checks a test script makes, each printed as it is made: "ok: [Ns] ..." or
# "FAIL: [Ns] ...", N the seconds since the script began. `failures` counts the failed
# ones; the script ends with its own summary of them. Also the wait on a condition that a
# check comes after.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: [${SECONDS}s] $what"; else fail "[${SECONDS}s] $what"; fi
}
check_eq() {  # check_eq DESCRIPTION GOT EXPECTED
  if [ "$2" = "$3" ]; then
    echo "ok: [${SECONDS}s] $1"
  else
    fail "[${SECONDS}s] $1"
    echo "  got:      $2"
    echo "  expected: $3"
  fi
}

# Polls COMMAND every tenth of a second until it succeeds; false after SECONDS. The bound
# only keeps a hang from lasting to ctest's timeout.
wait_until() {  # wait_until SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}
