#!/bin/sh
# Prints flash (code, constants, .data image) and RAM (.data, .bss with the
# frame buffer, both stacks) of each Cortex-M firmware in HOSTBUILD/cortexm.
#
# Usage: tools/cortexmboard/sizes.sh [HOSTBUILD]
set -eu
host=${1:-build}
printf '%-12s %10s %10s\n' firmware flash RAM
for elf in "$host"/cortexm/*.elf; do
  [ -f "$elf" ] || { echo "sizes.sh: no firmware in $host/cortexm (make cortexm)" >&2; exit 1; }
  arm-none-eabi-size "$elf" | awk -v n="$(basename "$elf" .elf)" \
    'NR == 2 { printf "%-12s %10d %10d\n", n, $1 + $2, $2 + $3 }'
done
