#!/usr/bin/env bash
# Plants, from the Linux side, a symbolic link inside an earlier-install folder on the
# sandbox's drive D: D:\Tarvelo加速器\link -> D:\logic-link-target, which holds kept.txt.
# Windows programs cannot make such a link under Wine.
set -euo pipefail
drive_d=$1
mkdir -p "$drive_d/Tarvelo加速器" "$drive_d/logic-link-target"
printf 'kept\n' >"$drive_d/logic-link-target/kept.txt"
ln -sfn "$drive_d/logic-link-target" "$drive_d/Tarvelo加速器/link"
