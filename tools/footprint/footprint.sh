#!/bin/sh
# footprint.sh - what the toolkit costs on microcontrollers. Compiles the
# toolkit (everything but the ports) and the ROM font layer for the
# ATmega328P, the ATmega2560 and a Cortex-M0 with -Os, prints text, data and
# bss per module and target, and links widgets and panel3 (each with its own
# glyph subset) against a do-nothing port to print each program's flash and
# static RAM. Fails on any warning in the toolkit's sources and on any heap,
# exception or RTTI symbol in a linked program. Then the ATmega328P images
# of the AVR port (make avr): the footprint fixture (fixture.cpp: a pop-up
# window, a button, a text box, a control manager, 8x16 ASCII text) and
# widgets, flash and RAM per module from their symbol tables (modules.awk),
# and what each device input source of the AVR port adds (devices.cpp),
# the stack peak of the fixture's first paint (bin/avrboard). Last, each
# target of tools/footprint/targets with its figure and by how much it is
# missed: the script exits 2 when one is missed, unless --report is given.
#
# Usage: tools/footprint/footprint.sh [--report] HOST_BUILD_DIR [OUT_DIR]
#   --report        print the misses but exit 0 (for the docs table and the
#                   build check, which do not check the figures)
#   HOST_BUILD_DIR  a PC build (for bin/vlkit-fontgen, bin/FNT and
#                   bin/avrboard; its avr/ folder for the AVR images)
set -eu

REPORT_ONLY=0
[ "${1:-}" = --report ] && { REPORT_ONLY=1; shift; }
HOST_BUILD=${1:?usage: footprint.sh [--report] HOST_BUILD_DIR [OUT_DIR]}
OUT=${2:-$HOST_BUILD/footprint}
TOP=$(cd "$(dirname "$0")/../.." && pwd)
FONTGEN=$HOST_BUILD/bin/vlkit-fontgen
FONTS=$HOST_BUILD/bin/FNT
for tool in avr-gcc avr-size avr-nm arm-none-eabi-gcc arm-none-eabi-size arm-none-eabi-nm; do
  command -v $tool >/dev/null 2>&1 || { echo "footprint: $tool is missing (run tools/setup.sh footprint as root)" >&2; exit 1; }
done
[ -x "$FONTGEN" ] && [ -f "$FONTS/HZK16" ] || { echo "footprint: build the PC port first ($FONTGEN, $FONTS)" >&2; exit 1; }

# The toolkit's modules: the core, the controls and the ROM font layer.
MODULES=$(cd "$TOP" && ls SRC/CORE/*.cpp SRC/BSCTL/*/*.cpp SRC/RTL/FNAL_COM/*.cpp SRC/RTL/FNAL_ROM/*.cpp)
TARGETS="atmega328p atmega2560 cortex-m0"
COMMON_FLAGS="-Os -std=c++14 -fno-exceptions -fno-rtti -fno-threadsafe-statics -ffunction-sections -fdata-sections
-Wall -Wextra -Werror -I$TOP/SRC/INCLUDE -I$TOP/SRC/RTL/FNAL_COM -I$TOP/SRC/RTL/FNAL_ROM"
FORBIDDEN='^(malloc|calloc|realloc|free|_sbrk|_Znwj|_Znaj|_Znwm|_Znam|_ZdlPv|_ZdaPv|__cxa_throw|__cxa_allocate_exception|__cxa_begin_catch|__gxx_personality_v0|__cxa_pure_virtual|_ZTI.*|_ZTS.*)$'

# The C drivers: they compile C++ by the file name and link no C++ library,
# which the toolkit does not need. The AVR code-generation flags are the AVR
# port's own (SRC/RTL/AL/AVR/toolchain.cmake) less link-time optimization.
tools_for() {
  case $1 in
    cortex-m0) CXX=arm-none-eabi-gcc; SIZE=arm-none-eabi-size; NM=arm-none-eabi-nm
               ARCH="-mcpu=cortex-m0 -mthumb"; LINK="--specs=nano.specs -nostartfiles -Wl,-e,main" ;;
    *)         CXX=avr-gcc; SIZE=avr-size; NM=avr-nm; ARCH="-mmcu=$1 -mcall-prologues -mstrict-X -fno-move-loop-invariants -fno-tree-scev-cprop -fno-tree-dominator-opts"; LINK="" ;;
  esac
}

# What every port links from the shared porting layer: the display globals,
# the colour constants and the portable fast paths.
C=$TOP/SRC/RTL/AL/COMMON
PORT_SHARED="-I$C -I$TOP/SRC/CORE -DVL_PLAIN_VERTICALLINE -DVL_PLAIN_FILLEDRECTANGLE -DVL_PLAIN_LINE -DVL_PLAIN_GLYPH
$C/VL_GIALVAR.cpp $C/VL_CRAL.cpp $C/VL_GIALDEF.cpp"

mkdir -p "$OUT"
# Glyph subsets of the two programs, as their builds make them.
"$FONTGEN" subset --quiet --font-dir "$FONTS" --printable --scan "$TOP/samples/widgets/widgets.cpp" --sizes used \
  -o "$OUT/widgets_fonts.cpp"
"$FONTGEN" subset --quiet --font-dir "$FONTS" --scan "$TOP/samples/panel3/panel3.cpp" --sizes used -o "$OUT/panel3_fonts.cpp"

for t in $TARGETS; do
  tools_for $t
  mkdir -p "$OUT/$t"
  for m in $MODULES; do
    obj="$OUT/$t/$(basename "$m" .cpp).o"
    # shellcheck disable=SC2086
    if ! $CXX $ARCH $COMMON_FLAGS -c "$TOP/$m" -o "$obj" 2>"$OUT/$t/warnings.txt"; then
      echo "footprint: $m does not compile cleanly for $t:" >&2
      cat "$OUT/$t/warnings.txt" >&2
      exit 1
    fi
  done
  for p in widgets panel3; do
    case $p in widgets) src=samples/widgets/widgets.cpp ;; panel3) src=samples/panel3/panel3.cpp ;; esac
    # shellcheck disable=SC2086
    $CXX $ARCH $COMMON_FLAGS -Wno-error -w -Wl,--gc-sections $LINK -o "$OUT/$t/$p.elf" "$TOP/$src" \
      "$OUT/${p}_fonts.cpp" "$TOP/tools/footprint/nullport.cpp" $PORT_SHARED "$OUT/$t"/*.o
    bad=$($NM "$OUT/$t/$p.elf" | awk '{print $NF}' | grep -E "$FORBIDDEN" || true)
    if [ -n "$bad" ]; then
      echo "footprint: $p for $t links heap, exception or RTTI symbols: $bad" >&2
      exit 1
    fi
  done
done

# The table: text, data and bss of each module per target.
printf '\n%-14s' "module"
for t in $TARGETS; do printf ' | %-22s' "$t text/data/bss"; done
printf '\n'
for m in $MODULES; do
  name=$(basename "$m" .cpp)
  [ "$m" = SRC/RTL/FNAL_ROM/VL_FNTAL.cpp ] && name="VL_FNTAL (ROM)"
  printf '%-14s' "$name"
  for t in $TARGETS; do
    tools_for $t
    set -- $($SIZE "$OUT/$t/$(basename "$m" .cpp).o" | awk 'NR==2 {print $1, $2, $3}')
    printf ' | %6s %6s %6s      ' "$1" "$2" "$3"
  done
  printf '\n'
done
printf '%-14s' "toolkit"
for t in $TARGETS; do
  tools_for $t
  set -- $($SIZE -t "$OUT/$t"/*.o | awk 'END {print $1, $2, $3}')
  printf ' | %6s %6s %6s      ' "$1" "$2" "$3"
  eval "total_${t%%-*}_text=$1; total_${t%%-*}_ram=$(($2 + $3))"
  # The same without the font layer: the core and the controls alone.
  fonts=$($SIZE -t "$OUT/$t"/VL_FNT*.o | awk 'END {print $1}')
  eval "core_${t%%-*}_text=$(($1 - fonts))"
done
printf '\n\n%-30s' "program (do-nothing port)"
for t in $TARGETS; do printf ' | %-18s' "$t flash/RAM"; done
printf '\n'
for p in widgets panel3; do
  printf '%-30s' "$p"
  for t in $TARGETS; do
    tools_for $t
    set -- $($SIZE "$OUT/$t/$p.elf" | awk 'NR==2 {print $1, $2, $3}')
    printf ' | %7s %7s   ' "$(($1 + $2))" "$(($2 + $3))"
  done
  printf '\n'
done
echo
echo "Toolkit code on the ATmega2560: ${core_atmega2560_text} bytes for the core and the controls," \
  "${total_atmega2560_text} with the ROM font layer; static RAM: ${total_atmega2560_ram} bytes."

# The AVR port's ATmega328P images, per module: the whole program as it
# ships (SPI display, serial input, timer, start-up code).
printf '\n%-32s' "AVR port, ATmega328P (bytes)"
printf ' | %-13s' "fixture flash" "fixture RAM" "widgets flash" "widgets RAM" "term. flash" "term. RAM"
printf '\n'
# Which module defines each symbol: the objects of the toolkit's and the
# port's archives and of the program (they carry ordinary code beside the
# link-time optimizer's, so static functions are listed too).
AVR_BUILD=$HOST_BUILD/ports/avr-atmega328p
symbols_of() {  # MODULE_RULE FILES...: "module symbol" lines
  rule=$1; shift
  avr-nm -A --defined-only "$@" 2>/dev/null | awk -v rule="$rule" '
    NF >= 3 {
      file = $1; sub(/:[^:]*$/, "", file)
      if (rule == "core") m = (file ~ /VL_FNT[A-Z]*\.cpp\.obj$/) ? "font-layer" : "toolkit"
      else if (rule == "program") m = (file ~ /_fonts\.cpp\.obj$/) ? "font-data" : "program"
      else m = rule
      name = $NF; sub(/\..*$/, "", name)
      print m, name
    }'
}
# The terminal fixture: the same program with a terminal's keys (the
# terminal keyboard source) and no pointer.
for p in fixture widgets terminal; do
  build=$AVR_BUILD prog=$p elf=$HOST_BUILD/avr/$p.elf
  [ $p = terminal ] && build=$AVR_BUILD-terminal prog=fixture elf=$HOST_BUILD/avr-terminal/fixture.elf
  [ -f "$elf" ] || { echo "footprint: $elf is missing (make avr)" >&2; exit 1; }
  {
    symbols_of core "$build/libvlkit-core.a"
    # The toolkit's private inline helpers, where the optimizer kept a copy.
    sed -n 's/^static inline [^(]* \(VL_[A-Za-z0-9_]*\)(.*/toolkit \1/p' "$TOP"/SRC/CORE/*.h "$TOP"/SRC/BSCTL/*.h
    symbols_of port "$build"/SRC/RTL/AL/AVR/libvlkit_port.a
    # shellcheck disable=SC2046
    symbols_of program $(find "$build/samples" -path "*/CMakeFiles/$prog.dir/*" -name '*.obj')
  } >"$OUT/$p.owners"
  set -- $(avr-size "$elf" | awk 'NR==2 {print $1 + $2, $2 + $3}')
  avr-nm -S --defined-only "$elf" |
    awk -v flash="$1" -v ram="$2" -f "$TOP/tools/footprint/modules.awk" "$OUT/$p.owners" - >"$OUT/$p.modules"
done
for m in toolkit font-layer font-data port program C-library total; do
  case $m in
    toolkit) label="toolkit (core and controls)" ;;
    font-layer) label="font layer (ROM)" ;;
    font-data) label="font data (glyph subset)" ;;
    port) label="port (SPI, input, timer, start)" ;;
    program) label="program" ;;
    C-library) label="C library and vectors" ;;
    total) label="total" ;;
  esac
  printf '%-32s' "$label"
  for p in fixture widgets terminal; do
    set -- $(awk -v m="$m" '$1 == m {print $2, $3}' "$OUT/$p.modules")
    printf ' | %13s | %13s' "$1" "$2"
  done
  printf '\n'
done
# The device input sources of the AVR port, each linked into a program that
# calls its entries, less the same program calling none: the flash and
# static RAM the source adds to a firmware (its decoders, its glue and the
# C library's helpers they call; the touch source's record CRC included,
# which a firmware with the serial source has already). Each links the
# port's millisecond wait, which every firmware has.
tools_for atmega328p
DEV_FLAGS="$ARCH $COMMON_FLAGS -DF_CPU=16000000UL -I$C -I$TOP/SRC/RTL/AL/AVR -Wl,--gc-sections"
AVRDIR=$TOP/SRC/RTL/AL/AVR
dev_link() {  # NAME DEFINE SOURCES...
  name=$1 def=$2; shift 2
  # shellcheck disable=SC2086
  $CXX $DEV_FLAGS $def -o "$OUT/device-$name.elf" "$TOP/tools/footprint/devices.cpp" "$AVRDIR/VL_TMAL.cpp" "$@"
  avr-size "$OUT/device-$name.elf" | awk 'NR==2 {print $1 + $2, $2 + $3}'
}
set -- $(dev_link none "")
base_flash=$1 base_ram=$2
printf '\n%-32s | %13s | %13s\n' "input source, ATmega328P" "flash (bytes)" "RAM (bytes)"
for src in touch keypad ps2; do
  case $src in
    touch) set -- $(dev_link touch -DVL_FOOTPRINT_TOUCH "$C/VL_TOUCH.cpp" "$C/VL_TCAL.cpp" "$C/VL_SERFRAME.cpp" \
             "$AVRDIR/VL_AVRTOUCH.cpp" "$AVRDIR/VL_AVRSPISHARE.cpp"); label="touch (XPT2046, calibration)" ;;
    keypad) set -- $(dev_link keypad -DVL_FOOTPRINT_KEYPAD "$C/VL_KEYPAD.cpp" "$C/VL_BUTTONS.cpp" "$C/VL_QUAD.cpp" \
              "$AVRDIR/VL_AVRKEYPAD.cpp"); label="keypad (8 buttons, encoder)" ;;
    ps2) set -- $(dev_link ps2 -DVL_FOOTPRINT_PS2 "$C/VL_PS2.cpp" "$C/VL_PS2KEYS.cpp" "$C/VL_PS2KB.cpp" \
           "$C/VL_PS2SRC.cpp" "$AVRDIR/VL_AVRPS2.cpp"); label="ps2 (PS/2 keyboard)" ;;
  esac
  printf '%-32s | %13s | %13s\n' "$label" "$(($1 - base_flash))" "$(($2 - base_ram))"
done

# The stack peak of the fixture's first paint: the fixture run until its
# first input request, with no input.
BOARD=$HOST_BUILD/bin/avrboard
[ -x "$BOARD" ] || { echo "footprint: $BOARD is missing (run tools/setup.sh avr as root, then build)" >&2; exit 1; }
: >"$OUT/no-input.vls"
VL_INPUT="$OUT/no-input.vls" "$BOARD" --stats "$HOST_BUILD/avr/fixture.elf" >"$OUT/fixture.stats" 2>/dev/null || true
fixture_stack=$(awk '$1 == "requests" { r = $2 } $1 == "stack-high-water" { s = $2 } END { if (r == 1) print s }' \
  "$OUT/fixture.stats")
[ -n "$fixture_stack" ] || { echo "footprint: the fixture did not reach its first input request in $BOARD" >&2; exit 1; }

# The figures the targets name, then each target against its figure.
{
  awk '$1 == "total" {print "fixture-flash", $2; print "fixture-ram", $3}' "$OUT/fixture.modules"
  echo "fixture-stack $fixture_stack"
  awk '$1 == "total" {print "widgets-flash", $2}' "$OUT/widgets.modules"
  echo "toolkit-atmega2560 $core_atmega2560_text"
  awk '$1 == "total" {print "terminal-flash", $2; print "terminal-ram", $3}' "$OUT/terminal.modules"
} >"$OUT/figures"
echo
echo "Targets (tools/footprint/targets, bytes):"
status=0
awk -v figures="$OUT/figures" -f "$TOP/tools/footprint/targets.awk" "$TOP/tools/footprint/targets" || status=$?
[ $status -eq 0 ] || [ $status -eq 2 ] || exit $status
[ $status -eq 2 ] && [ $REPORT_ONLY -eq 0 ] && exit 2
exit 0
