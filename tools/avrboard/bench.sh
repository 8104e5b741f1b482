#!/bin/sh
# The AVR benchmarks (simulated cycles at 16 MHz, SPI bytes), printed as a
# table: each measure is the cycles between two input requests of the
# firmware (avrboard --trace), so it holds the drawing plus the message
# loop's own work. Wire time: 16 CPU cycles a byte at F_CPU/2.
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

# row LABEL CYCLES BYTES
row() {
  awk -v l="$1" -v c="$2" -v b="$3" 'BEGIN {
    wire = b * 16
    printf "| %-38s | %10d | %9d | %12.2f | %7.2f | %4.2fx |\n", l, c, b, c / 16000, wire / 16000, c / wire
  }'
}
i1c=$(field init 1 2); i1b=$(field init 1 3)
echo "| measure                                | cycles     | SPI bytes | ms at 16 MHz | wire ms | ratio |"
echo "|----------------------------------------|------------|-----------|--------------|---------|-------|"
row "full-screen clear (avrcheck 'c')" $(( $(field clear 2 2) - $(field clear 1 2) )) \
    $(( $(field clear 2 3) - $(field clear 1 3) ))
row "widgets first paint" $(( $(field widgets 1 2) - i1c )) $(( $(field widgets 1 3) - i1b ))
row "panel3 first paint" $(( $(field panel3 1 2) - i1c )) $(( $(field panel3 1 3) - i1b ))
row "widgets menu step (Down)" $(( $(field widgets 2 2) - $(field widgets 1 2) )) \
    $(( $(field widgets 2 3) - $(field widgets 1 3) ))
row "widgets character typed in a text box" $(( $(field widgets 4 2) - $(field widgets 3 2) )) \
    $(( $(field widgets 4 3) - $(field widgets 3 3) ))
echo
echo "First paints count from the moment the port's own start-up (reset, init sequence, black clear:"
echo "$i1c cycles, $i1b SPI bytes, measured with avrcheck) is done. Steps include the input"
echo "frame's time on the serial line (about 1300 cycles)."
