#!/usr/bin/env bash
# reproducible_archive.sh PACKER BUILT_ARCHIVE TIME ENTRIES...
# Packs the same entries twice, a second apart and with the inputs' file times changed in
# between, and expects both archives and the build's own to be the same bytes.
set -euo pipefail
packer=$1 built=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$packer" "$work/first.zip" "$@"
sleep 1
# The inputs' file times must not reach the archive: copy them with new times and pack those.
args=("$1")
shift
while [ $# -gt 0 ]; do
  cp "$2" "$work/$1"
  touch "$work/$1"
  args+=("$1" "$work/$1" "$3" "$4")
  shift 4
done
(cd /tmp && "$packer" "$work/second.zip" "${args[@]}")
cmp "$work/first.zip" "$work/second.zip"
cmp "$work/first.zip" "$built"
echo "archive reproducible: $(stat -c %s "$built") bytes"
