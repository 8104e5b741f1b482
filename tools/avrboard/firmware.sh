#!/bin/sh
# Builds the AVR firmwares with avr-gcc and copies them to HOSTBUILD/avr:
# widgets, panel1, panel2, panel3 and the test firmware avrcheck for the
# ATmega328P, showcase for the ATmega2560. The PC build HOSTBUILD must be
# built first (its vlkit-fontgen and fonts make each program's glyph tables).
#
# Usage: tools/avrboard/firmware.sh [HOSTBUILD] [JOBS]
set -eu
host=${1:-build}
jobs=${2:-2}
if [ ! -x "$host/bin/vlkit-fontgen" ] || [ ! -f "$host/bin/FNT/HZK16" ]; then
  echo "firmware.sh: build the PC port in '$host' first (make build)" >&2
  exit 1
fi
hostabs=$(cd "$host" && pwd)

# build_part PART PROGRAMS TESTFIRMWARE
build_part() {
  dir=build-avr-$1
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/avr-gcc.cmake -DVLKIT_PORT=AVR -DVLKIT_MCU="$1" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLKIT_FONTGEN="$hostabs/bin/vlkit-fontgen" \
    -DVLKIT_FONT_DIR="$hostabs/bin/FNT" -DVLKIT_PROGRAMS="$2" -DVLKIT_AVR_TEST_FIRMWARE="$3" >/dev/null
  cmake --build "$dir" -j "$jobs"
}
build_part atmega328p "widgets;panel1;panel2;panel3" ON
build_part atmega2560 "showcase" OFF

mkdir -p "$host/avr"
for p in widgets panel1 panel2 panel3 avrcheck; do
  cp build-avr-atmega328p/bin/$p.elf build-avr-atmega328p/bin/$p.hex "$host/avr/"
done
cp build-avr-atmega2560/bin/showcase.elf build-avr-atmega2560/bin/showcase.hex "$host/avr/"
