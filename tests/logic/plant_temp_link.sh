#!/usr/bin/env bash
# Plants, from the Linux side, a folder link for a temporary folder on the sandbox's drive
# D: D:\logic-temp-link -> D:\logic-temp-real. Windows programs cannot make such a link
# under Wine.
set -euo pipefail
drive_d=$1
mkdir -p "$drive_d/logic-temp-real"
ln -sfn "$drive_d/logic-temp-real" "$drive_d/logic-temp-link"
