#!/bin/sh
# Prints the bytes each web page loads (NAME.js, NAME.wasm and NAME.data
# where there is one), raw and gzip -9 (each file compressed on its own),
# from HOSTBUILD/web.
#
# Usage: tools/webboard/sizes.sh [HOSTBUILD]
set -eu
host=${1:-build}
printf '%-10s %9s %9s %9s %9s %10s\n' program js wasm data total "total gzip"
for js in "$host"/web/*.js; do
  [ -f "$js" ] || { echo "sizes.sh: no pages in $host/web (make web)" >&2; exit 1; }
  n=$(basename "$js" .js)
  d="$host/web/$n"
  j=$(wc -c < "$d.js"); w=$(wc -c < "$d.wasm"); a=0
  [ -f "$d.data" ] && a=$(wc -c < "$d.data")
  z=$(($(gzip -9c "$d.js" | wc -c) + $(gzip -9c "$d.wasm" | wc -c)))
  [ -f "$d.data" ] && z=$((z + $(gzip -9c "$d.data" | wc -c)))
  printf '%-10s %9d %9d %9d %9d %10d\n' "$n" "$j" "$w" "$a" $((j + w + a)) "$z"
done
