#!/bin/sh
# Prints each Linux framebuffer program's size in HOSTBUILD/linuxfb: its code
# (the C library is linked in statically and is most of it), initialised
# data and BSS, and the file a board gets once the symbols are stripped.
#
# Usage: tools/linuxfbboard/sizes.sh [HOSTBUILD]
set -eu
host=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%-10s %10s %8s %8s %15s\n' program code data BSS "stripped file"
found=0
for p in "$host"/linuxfb/*; do
  [ -f "$p" ] && [ -x "$p" ] || continue
  found=1
  n=$(basename "$p")
  strip -o "$tmp/$n" "$p"
  size "$p" | awk -v n="$n" -v f="$(wc -c < "$tmp/$n")" \
    'NR == 2 { printf "%-10s %10d %8d %8d %15d\n", n, $1, $2, $3, f }'
done
[ $found = 1 ] || { echo "sizes.sh: no programs in $host/linuxfb (make linuxfb)" >&2; exit 1; }
