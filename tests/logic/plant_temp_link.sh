#!/usr/bin/env bash
# Plants, from the Linux side, a folder link for a temporary folder on the sandbox's drive
# D: D:\logic-temp-link -> D:\logic-temp-real. Windows programs cannot make such a link
# under Wine.
set -euo pipefail
drive_d=$1
mkdir -p "$drive_d/logic-temp-real"
ln -sfn "$drive_d/logic-temp-real" "$drive_d/logic-temp-link"
# And one whose target's name code page 936 cannot hold: D:\logic-temp-link-ko -> D:\logic-한.
mkdir -p "$drive_d/logic-한"
ln -sfn "$drive_d/logic-한" "$drive_d/logic-temp-link-ko"
