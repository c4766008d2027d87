#!/usr/bin/env bash
# Plants, from the Linux side, folder links on the way to an install folder inside the
# sandbox's drive D: (argument: the Linux path of that drive's folder). A Windows program
# cannot make them under Wine.
#   D:\Program Files (x86) -> D:\pf-elsewhere     a folder above a fixed place
#   D:\picked-link -> D:\picked-target            a folder the user picked
set -euo pipefail
drive_d=$1
rm -rf "$drive_d/Program Files (x86)" "$drive_d/picked-link"  # links go as links
rm -rf "$drive_d/pf-elsewhere" "$drive_d/picked-target"
mkdir -p "$drive_d/pf-elsewhere/Tarvelo" "$drive_d/picked-target"
echo "[kept]" >"$drive_d/pf-elsewhere/Tarvelo/Zandor.ini"
echo kept >"$drive_d/pf-elsewhere/kept.txt"
ln -s pf-elsewhere "$drive_d/Program Files (x86)"
ln -s picked-target "$drive_d/picked-link"
