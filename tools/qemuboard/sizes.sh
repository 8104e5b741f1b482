#!/bin/sh
# Prints flash (code, constants, .data image) and RAM (.data, .bss with the
# frame buffer, both stacks) of each Cortex-M firmware given.
printf '%-12s %10s %10s\n' firmware flash RAM
for elf in "$@"; do
  arm-none-eabi-size "$elf" | awk -v n="$(basename "$elf" .elf)" \
    'NR == 2 { printf "%-12s %10d %10d\n", n, $1 + $2, $2 + $3 }'
done
