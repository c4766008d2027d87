#!/usr/bin/env bash
# Plants, from the Linux side, file links for the fresh-file tests inside the sandbox's
# drive D: (argument: the Linux path of that drive's folder). Under Wine a Windows program
# cannot make them, and a link to a file looks like a plain file to it.
set -euo pipefail
base="$1/fresh-links"
rm -rf "$base"  # removes links as links, never what they point to
mkdir -p "$base/elsewhere" "$base/in-place"
echo precious >"$base/elsewhere/precious.dat"
ln -s ../elsewhere/precious.dat "$base/in-place/Nallexqd.dat"  # a link to a file
ln -s ../elsewhere/missing.zip "$base/in-place/dangling.zip"    # a link to nothing yet

# For the unpack: a file link and a folder link inside a target folder, and a target folder
# that is itself a link; all of them point into elsewhere-folder, which must stay as it is.
mkdir -p "$base/elsewhere-folder" "$base/unpack/target"
echo "precious ini" >"$base/elsewhere-folder/Zandor.ini"
echo "precious exe" >"$base/elsewhere-folder/Tarvelo.exe"
ln -s ../../elsewhere/precious.dat "$base/unpack/target/Nallexqd.dat"
ln -s ../../elsewhere-folder "$base/unpack/target/sub"
ln -s ../elsewhere-folder "$base/unpack/linked-target"
