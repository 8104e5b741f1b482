#!/bin/sh
# Prints each AVR firmware's flash, static RAM and stack high-water mark. The
# stack is measured by running the firmware in avrboard with its program's
# test session that visits every screen (tests/sessions/NAME-every-screen.vls).
# Every program of samples/PROGRAMS, each on the part its board.cmake puts it on;
# then widgets for each display controller and bus the board tests run.
#
# Usage: tools/avrboard/sizes.sh [HOSTBUILD]
set -eu
host=${1:-build}
board="$host/bin/avrboard"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%-9s %-11s %16s %16s %12s %12s\n' program part "flash (bytes)" "static RAM" "stack peak" "RAM left"
# stats NAME ELF SCRIPT WHAT: runs SCRIPT on ELF with --stats into
# $tmp/NAME.stats (its screenshots in $tmp/NAME/); a run that does not
# finish stops the table.
stats() {
  mkdir -p "$tmp/$1"
  sed "s|@/|$tmp/$1/|g" "$3" >"$tmp/$1.vls"
  VL_INPUT="$tmp/$1.vls" "$board" --stats "$2" >"$tmp/$1.stats" 2>"$tmp/$1.err" || {
    echo "sizes.sh: $4 did not finish its session:" >&2
    cat "$tmp/$1.err" >&2
    exit 1
  }
}
programs=$(sed -n 's/^\([a-z0-9_][a-z0-9_]*\)$/\1/p' samples/PROGRAMS)
for p in $programs; do
  elf="$host/avr/$p.elf"
  if [ ! -f "$elf" ]; then
    echo "sizes.sh: $elf is missing (make avr)" >&2
    exit 1
  fi
  stats "$p" "$elf" "tests/sessions/$p-every-screen.vls" "$p"
  awk -v p="$p" '
    { v[$1] = $2 }
    END {
      flashTotal = v["mcu"] == "atmega2560" ? 262144 : 32768
      left = v["ram-bytes"] - v["static-ram-bytes"] - v["stack-high-water"]
      printf "%-9s %-11s %7d / %6d %7d / %6d %12d %12d\n", p, v["mcu"], v["flash-bytes"], flashTotal,
             v["static-ram-bytes"], v["ram-bytes"], v["stack-high-water"], left
    }' "$tmp/$p.stats"
done

# The widgets image per display controller and bus (the board tests'
# configurations): what a controller's table and its bus cost.
echo
printf '%-22s %-11s %16s %16s %12s\n' "widgets display" part "flash (bytes)" "static RAM" "stack peak"
for d in avr:ILI9341/spi avr-st7789:ST7789/spi avr-st7789-320x240:ST7789_320X240/spi avr-ili9488:ILI9488/spi \
         avr-ili9486-8080:ILI9486/8080; do
  dir=${d%%:*}
  elf="$host/$dir/widgets.elf"
  if [ ! -f "$elf" ]; then
    echo "sizes.sh: $elf is missing (make avr)" >&2
    exit 1
  fi
  stats "d-$dir" "$elf" tests/sessions/widgets-every-screen.vls "widgets ($dir)"
  awk -v l="${d#*:}" '
    { v[$1] = $2 }
    END { printf "%-22s %-11s %16d %16d %12d\n", l, v["mcu"], v["flash-bytes"], v["static-ram-bytes"], v["stack-high-water"] }
  ' "$tmp/d-$dir.stats"
done
