#!/usr/bin/env bash
# The preset with a drive D: that is not a fixed disk, in a sandbox of its own: Wine gives
# D: as a CD-ROM drive once HKLM\Software\Wine\Drives "d:"="cdrom" is set and the
# sandbox's wineserver has been started again. Brings that sandbox up, runs the one test
# in it and takes it down again; its exit code and output are the test's.
#
#   cdrom_preset.sh SANDBOX_DIR SCRIPTS_DIR WINE_RUN TEST_EXE TEST_NAME
set -uo pipefail
sandbox=$1
scripts=$2
wine_run=$3
test_exe=$4
test_name=$5

sb() { bash "$scripts/sandbox.sh" "$sandbox" "$@"; }
trap 'sb down >/dev/null 2>&1' EXIT
sb up >/dev/null 2>&1 || { echo "the sandbox did not come up"; exit 1; }
sb exec wine reg add 'HKLM\Software\Wine\Drives' /v d: /t REG_SZ /d cdrom /f >/dev/null 2>&1
# Wine reads the drive types when its server starts.
sb exec wineserver -k
sb exec wineserver -w
sb up >/dev/null 2>&1 || { echo "the sandbox did not come up again"; exit 1; }
TARVELO_SANDBOX=$sandbox TARVELO_D_IS_CDROM=1 "$wine_run" "$test_exe" --gtest_filter="$test_name"
