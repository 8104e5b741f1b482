#!/bin/sh
# Prints each Arduino example's flash and RAM as arduino-builder reports
# them (program storage: text and data; dynamic memory: data and bss), for
# the Uno and the Mega (and the hello sketch on the Uno with
# -mcall-prologues), beside the same program from `make avr` (flash and
# static RAM by the same sums, from avr-size) and the difference: the
# Arduino core's own cost (init, the millis() clock, HardwareSerial and its
# buffers, the SPI library, pin lookup) less the bare AVR port's own start,
# USART, SPI and timer code it replaces. A Markdown table.
#
# Usage: tools/arduino/sizes.sh [HOSTBUILD]   (after make arduino and make avr)
set -eu
host=${1:-build}
out=$host/arduino
printf '| example | board | flash (arduino-builder) | RAM (arduino-builder) | `make avr` flash | `make avr` RAM | core: flash | core: RAM |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|\n'
for board in uno uno-prologues mega; do
  for size in "$out/$board"/*.size; do
    [ -f "$size" ] || { echo "sizes.sh: no $out/$board/*.size (make arduino)" >&2; exit 1; }
    name=$(basename "$size" .size)
    program=$(echo "$name" | tr A-Z a-z)
    flash=$(sed -n 's/^Sketch uses \([0-9]*\) bytes.*/\1/p' "$size")
    ram=$(sed -n 's/^Global variables use \([0-9]*\) bytes.*/\1/p' "$size")
    elf=$host/avr/$program.elf
    avrFlash=- avrRam=- coreFlash=- coreRam=-
    if [ -f "$elf" ]; then
      set -- $(avr-size "$elf" | awk 'NR == 2 { print $1 + $2, $2 + $3 }')
      # Only the image built for the same part compares.
      mcu=$(strings -n 8 -a "$elf" | grep -m1 -x 'atmega[0-9p]*' || true)
      if { [ "$board" = uno ] && [ "$mcu" = atmega328p ]; } || { [ "$board" = mega ] && [ "$mcu" = atmega2560 ]; }; then
        avrFlash=$1 avrRam=$2
        coreFlash=$((flash - avrFlash)) coreRam=$((ram - avrRam))
      fi
    fi
    shown=$board
    [ "$board" = uno-prologues ] && shown="uno, \`-mcall-prologues\`"
    printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$shown" "$flash" "$ram" "$avrFlash" "$avrRam" \
      "$coreFlash" "$coreRam"
  done
done
