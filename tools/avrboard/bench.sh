#!/bin/sh
# The AVR benchmarks (simulated cycles at 16 MHz, SPI bytes), printed as a
# table: each measure is the cycles between two input requests of the
# firmware (avrboard --trace), so it holds the drawing plus the message
# loop's own work. Wire time: 16 CPU cycles a byte at F_CPU/2.
#
# Then the input devices: the PS/2 keyboard's time from a keystroke to the
# screen, and what reading each device costs.
#
# Usage: tools/avrboard/bench.sh [HOSTBUILD]
set -eu
host=${1:-build}
board="$host/bin/avrboard"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# trace NAME FIRMWARE SCRIPT-TEXT: runs and leaves the trace in $tmp/NAME.trace
trace() {
  printf '%b' "$3" >"$tmp/$1.vls"
  VL_INPUT="$tmp/$1.vls" "$board" --trace "$tmp/$1.trace" "$host/avr/$2.elf" >/dev/null 2>"$tmp/$1.err" || true
}
# field NAME REQUEST COLUMN (2 cycles, 3 SPI bytes)
field() { awk -v r="$2" -v c="$3" '$1 == r { print $c }' "$tmp/$1.trace"; }

trace init avrcheck 'key esc\n'
trace clear avrcheck 'type c\nkey esc\n'
trace widgets widgets 'key down\nkey tab\ntype a\n'
trace panel3 panel3 'key tab\n'
# An ignored key ('x'), then a line of 20 ASCII and one of 10 GB2312 characters.
trace text avrcheck 'type x\ntype t\ntype h\nkey esc\n'
# The GB2312 line again, on a fresh fill ('c') as a control's background is.
trace filled avrcheck 'type c\ntype x\ntype h\nkey esc\n'

# row LABEL CYCLES BYTES [DIVISOR]: the measure, or its share of one of
# DIVISOR equal items (a character).
row() {
  awk -v l="$1" -v c="$2" -v b="$3" -v n="${4:-1}" 'BEGIN {
    c /= n; b /= n; wire = b * 16
    printf "| %-38s | %10.0f | %9.1f | %12.3f | %7.3f | %4.2fx |\n", l, c, b, c / 16000, wire / 16000, c / wire
  }'
}
# The port's start-up without a clear: avrcheck starts the display alone,
# which clears it; a program's VL_InitGraph leaves that clear out.
clc=$(( $(field clear 2 2) - $(field clear 1 2) )); clb=$(( $(field clear 2 3) - $(field clear 1 3) ))
i1c=$(( $(field init 1 2) - clc )); i1b=$(( $(field init 1 3) - clb ))
echo "| measure                                | cycles     | SPI bytes | ms at 16 MHz | wire ms | ratio |"
echo "|----------------------------------------|------------|-----------|--------------|---------|-------|"
row "full-screen clear (avrcheck 'c')" $clc $clb
row "widgets first paint" $(( $(field widgets 1 2) - i1c )) $(( $(field widgets 1 3) - i1b ))
row "panel3 first paint" $(( $(field panel3 1 2) - i1c )) $(( $(field panel3 1 3) - i1b ))
row "widgets menu step (Down)" $(( $(field widgets 2 2) - $(field widgets 1 2) )) \
    $(( $(field widgets 2 3) - $(field widgets 1 3) ))
row "widgets character typed in a text box" $(( $(field widgets 4 2) - $(field widgets 3 2) )) \
    $(( $(field widgets 4 3) - $(field widgets 3 3) ))
# Text: each line less the ignored key's step (the input frame, the loop).
idle=$(( $(field text 2 2) - $(field text 1 2) )); idleb=$(( $(field text 2 3) - $(field text 1 3) ))
row "8x16 ASCII text, per char (of 20)" $(( $(field text 3 2) - $(field text 2 2) - idle )) \
    $(( $(field text 3 3) - $(field text 2 3) - idleb )) 20
row "16x16 GB2312 text, per char (of 10)" $(( $(field text 4 2) - $(field text 3 2) - idle )) \
    $(( $(field text 4 3) - $(field text 3 3) - idleb )) 10
fidle=$(( $(field filled 3 2) - $(field filled 2 2) )); fidleb=$(( $(field filled 3 3) - $(field filled 2 3) ))
row "16x16 GB2312 on a fill, per char" $(( $(field filled 4 2) - $(field filled 3 2) - fidle )) \
    $(( $(field filled 4 3) - $(field filled 3 3) - fidleb )) 10
echo
echo "First paints count from the moment the port's own start-up (reset, init sequence: $i1c"
echo "cycles, $i1b SPI bytes, avrcheck's start less its clear) is done. Steps include the input"
echo "frame's time on the serial line (about 1300 cycles); the text rows leave that out (avrcheck's"
echo "'t' and 'h' less an ignored key). Ratio: cycles over the wire time of the SPI bytes sent."
echo
echo "Text on a fill is 'h' after a clear. With the build option VLKIT_DCS_WHOLE_CELLS a wide glyph"
echo "cell (16x16 GB2312) that lies on a filled background goes out as one window, its background"
echo "with its ink, near the wire's pace, for flash and 9 bytes of RAM: on by default on the"
echo "ATmega2560, off on the ATmega328P, whose images this table measures (the conformance suite"
echo "checks the option either way)."

# From reset to the first screen per display controller: the widgets image
# of each configuration the board tests run, less the 131 ms of waits every
# start-up needs (reset pulse and recovery, software reset, sleep out).
waits=2096000
echo
echo "| widgets, reset to first screen         | cycles     | SPI bytes | ms at 16 MHz | wire ms | ratio |"
echo "|----------------------------------------|------------|-----------|--------------|---------|-------|"
for d in avr:ILI9341/ATmega328P avr-st7789:ST7789/ATmega328P avr-st7789-320x240:ST7789_320X240/328P \
         avr-ili9488:ILI9488/ATmega2560; do
  dir=${d%%:*}
  trace "first-$dir" "../$dir/widgets" 'key esc\n'
  row "${d#*:} (less the waits)" $(( $(field "first-$dir" 1 2) - waits )) $(field "first-$dir" 1 3)
done

# The 8080 bus (ILI9486 on the ATmega2560 shield wiring): the CPU is the
# limit, so cycles per pixel and per byte instead of a wire ratio.
p8=../avr-ili9486-8080
trace clear8 "$p8/avrcheck" 'type c\nkey esc\n'
trace text8 "$p8/avrcheck" 'type x\ntype t\ntype h\nkey esc\n'
trace first8 "$p8/widgets" 'key esc\n'
# Fifteen clears: the last one white, whose two bytes are equal.
trace white8 "$p8/avrcheck" "$(printf 'type c\\n%.0s' $(seq 15))key esc\\n"
# The pixels the text lines write (each ink pixel once: the rectangles'
# path), from avrboard's counters without and with each line.
ink() {
  printf '%b' "$2" >"$tmp/ink-$1.vls"
  VL_INPUT="$tmp/ink-$1.vls" "$board" --stats "$host/avr/$p8/avrcheck.elf" 2>/dev/null | awk '$1 == "pixel-writes" { print $2 }'
}
ink0=$(ink 0 'type x\nkey esc\n'); ink1=$(ink 1 'type x\ntype t\nkey esc\n'); ink2=$(ink 2 'type x\ntype t\ntype h\nkey esc\n')
row8() {
  awk -v l="$1" -v c="$2" -v b="$3" -v n="${4:-1}" -v px="${5:-}" 'BEGIN {
    per = px == "" ? "" : sprintf("%.2f", c / px)
    c /= n; b /= n
    printf "| %-38s | %10.0f | %9.1f | %12.3f | %14.2f | %10s |\n", l, c, b, c / 16000, c / b, per
  }'
}
idle8=$(( $(field text8 2 2) - $(field text8 1 2) )); idle8b=$(( $(field text8 2 3) - $(field text8 1 3) ))
echo
echo "| ILI9486, 8080 bus, ATmega2560          | cycles     | bytes     | ms at 16 MHz | cycles a byte  | a pixel    |"
echo "|----------------------------------------|------------|-----------|--------------|----------------|------------|"
row8 "full-screen clear (avrcheck 'c')" $(( $(field clear8 2 2) - $(field clear8 1 2) )) \
     $(( $(field clear8 2 3) - $(field clear8 1 3) )) 1 76800
row8 "full-screen clear, white (bytes equal)" $(( $(field white8 16 2) - $(field white8 15 2) )) \
     $(( $(field white8 16 3) - $(field white8 15 3) )) 1 76800
row8 "8x16 ASCII text, per char (of 20)" $(( $(field text8 3 2) - $(field text8 2 2) - idle8 )) \
     $(( $(field text8 3 3) - $(field text8 2 3) - idle8b )) 20 $(( ink1 - ink0 ))
row8 "16x16 GB2312 text, per char (of 10)" $(( $(field text8 4 2) - $(field text8 3 2) - idle8 )) \
     $(( $(field text8 4 3) - $(field text8 3 3) - idle8b )) 10 $(( ink2 - ink1 ))
row8 "widgets to first screen (less waits)" $(( $(field first8 1 2) - waits )) $(field first8 1 3)
echo
echo "A pixel: cycles over the pixels written; for text over its ink pixels (each written once, a"
echo "rectangle of ink one window). The clears are one colour each: blue (two different bytes a"
echo "pixel: a data write and a strobe each) and white (equal bytes: the data stays, the strobe alone)."
# The input devices (avrboard --stats): the PS/2 keyboard (its images in
# avr-ps2, and with the touch panel in avr-ps2touch) from the last clock
# edge of the frame that completes a keystroke (its make code's) to the
# first SPI byte the program sends for it; then what reading each device
# costs: the PS/2 clock interrupt's handler per edge and the key source's
# poll, the touch panel's look at the pen with the pen up and down, the
# keypad's timer tick (buttons and encoder), the terminal's receive handler
# per byte.
# stats NAME FIRMWARE SCRIPT-TEXT: runs and leaves the figures in $tmp/NAME.stats
stats() {
  printf '%b' "$3" >"$tmp/$1.vls"
  VL_INPUT="$tmp/$1.vls" "$board" --stats "$host/$2.elf" >"$tmp/$1.stats" 2>/dev/null || true
}
stat() { awk -v k="$2" '$1 == k { print $2 }' "$tmp/$1.stats"; }
stats ps2 avr-ps2/widgets 'key down\nkey tab\ntype a\n'
stats ps2touch avr-ps2touch/widgets 'key down\nkey tab\ntype a\npress 60 60\nmove 80 80\nrelease 80 80\n'
stats touch avr-touch/widgets 'press 60 60\nmove 80 80\nrelease 80 80\nkey tab\n'
stats keypad avr-keypad/widgets 'key down\nkey tab\nkey tab\n'
stats terminal avr-terminal/widgets 'key down\nkey tab\ntype a\n'
ps2row() {
  awk -v l="$1" -v c="$2" 'BEGIN { printf "| %-46s | %10.0f | %8.3f |\n", l, c, c / 16000 }'
}
echo
echo "| PS/2 key to screen (widgets: Down, Tab, a)     | cycles     | ms       |"
echo "|------------------------------------------------|------------|----------|"
ps2row "last clock edge to first SPI byte, longest" "$(stat ps2 ps2-key-to-spi-cycles-max)"
ps2row "last clock edge to first SPI byte, mean" "$(stat ps2 ps2-key-to-spi-cycles-mean)"
ps2row "the same with the touch panel, longest" "$(stat ps2touch ps2-key-to-spi-cycles-max)"
ps2row "the same with the touch panel, mean" "$(stat ps2touch ps2-key-to-spi-cycles-mean)"
# devrow LABEL NAME PREFIX: calls, mean and longest of a --stats figure.
devrow() {
  awk -v l="$1" -v n="$(stat "$2" "$3-calls")" -v m="$(stat "$2" "$3-cycles-mean")" -v x="$(stat "$2" "$3-cycles-max")" \
    'BEGIN { printf "| %-46s | %6d | %11.0f | %11.0f | %8.1f |\n", l, n, m, x, m / 16 }'
}
echo
echo "| reading an input device (ATmega328P, widgets)  | calls  | cycles mean | longest     | us mean  |"
echo "|------------------------------------------------|--------|-------------|-------------|----------|"
devrow "touch: a look at the pen, pen up" touch touch-poll-pen-up
devrow "touch: a look at the pen, pen down" touch touch-poll-pen-down
devrow "keypad: a timer tick (8 buttons, encoder)" keypad keypad-tick
devrow "terminal: the receive handler, a byte" terminal terminal-byte
awk -v l="PS/2: the clock handler, an edge" -v n="$(stat ps2 ps2-clock-interrupts)" \
  -v m="$(stat ps2 ps2-clock-interrupt-cycles-mean)" -v x="$(stat ps2 ps2-clock-interrupt-cycles-max)" \
  'BEGIN { printf "| %-46s | %6d | %11.0f | %11.0f | %8.1f |\n", l, n, m, x, m / 16 }'
awk -v l="PS/2: a poll of the key source" -v n="$(stat ps2 ps2-polls)" \
  -v m="$(stat ps2 ps2-poll-cycles-mean)" -v x="$(stat ps2 ps2-poll-cycles-max)" \
  'BEGIN { printf "| %-46s | %6d | %11.0f | %11.0f | %8.1f |\n", l, n, m, x, m / 16 }'
echo
echo "Each figure leaves out the time the part slept and the other interrupt handlers ran. The"
echo "touch panel is looked at once a millisecond while the program waits: with the pen up a look"
echo "reads only the pen interrupt line (its longest is a look that a spurious pulse or the lift"
echo "made read the controller); with the pen down it reads every channel five times on the shared"
echo "bus at the controller's clock, filters them and maps the position. The PS/2 key source's poll"
echo "sleeps until it has something to do (a keystroke, an LED update, a pen change): its own work"
echo "is releasing and holding the keyboard, the look for work at each clock edge that wakes it"
echo "while a keystroke's frames come, and taking the keystroke."
