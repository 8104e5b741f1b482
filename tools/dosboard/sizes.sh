#!/bin/sh
# The DOS programs' sizes: each .COM file, and how much of its 64 KB segment
# the image and its BSS take before the stack (from NAME.elf's __bss_end).
#   tools/dosboard/sizes.sh HOST_BUILD_DIR   (after make dos)
set -u
dos=${1:?host build directory}/dos
printf '%-14s %12s %22s\n' "program" "file (bytes)" "segment used (bytes)"
for f in "$dos"/*.COM; do
  [ -f "$f" ] || { echo "sizes.sh: no programs in $dos (make dos)" >&2; exit 1; }
  base=$(basename "$f" .COM | tr A-Z a-z)
  end=$(nm "$dos/$base.elf" 2>/dev/null | sed -n 's/^\([0-9a-f]*\) . __bss_end$/\1/p')
  printf '%-14s %12d %22d\n' "$(basename "$f")" "$(wc -c <"$f")" "$((0x${end:-0}))"
done
