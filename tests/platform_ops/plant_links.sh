#!/usr/bin/env bash
# Plants folder links for the tree-removal tests inside the sandbox's drive D: (argument:
# the Linux path of that drive's folder). A Windows program cannot make them under Wine,
# where CreateSymbolicLinkW succeeds without creating anything.
set -euo pipefail
base="$1/ops-links"
rm -rf "$base"  # removes links as links, never what they point to
mkdir -p "$base/precious/inner" "$base/precious-too" "$base/tree/sub/deeper" \
         "$base/elsewhere/inner/深层" "$base/empty-target"
for file in precious/keep.txt precious/inner/deep.txt precious-too/keep.txt \
            elsewhere/inner/file.txt elsewhere/inner/深层/file.txt; do
  echo keep >"$base/$file"
done
echo gone >"$base/tree/sub/deeper/file.txt"
echo gone >"$base/tree/top.txt"
ln -s ../../precious "$base/tree/sub/link"       # a link deep inside the tree
ln -s ../precious-too "$base/tree/link-at-top"   # one right below the folder removed
ln -s ../../empty-target "$base/tree/sub/empty"  # Wine's RemoveDirectoryA takes an empty target
ln -s ../precious/keep.txt "$base/tree/file-link.txt"  # Wine's DeleteFileA takes a file's target
ln -s elsewhere "$base/linked"                   # a folder above the path is a link
ln -s elsewhere "$base/link-itself"              # the path itself is a link
