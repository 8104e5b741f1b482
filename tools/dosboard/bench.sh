#!/bin/sh
# The DOS port's sizes and speed (make bench-dos): the size of each program,
# and with DOSBox at a fixed cycle count the emulated time of a full-screen
# clear, a full-screen filled rectangle, widgets' first paint and 100 glyphs,
# through the reference per-pixel sequences (the toolkit's portable fast
# paths over VL_PutPixel and VL_PutHorizontalLine) and through the port's own
# fast paths. Not a test: it prints a table.
#   tools/dosboard/bench.sh HOST_BUILD_DIR   (after make dos)
set -u
build=$(cd "${1:?host build directory}" && pwd)
board="$build/bin/dosboard"
dos="$build/dos"
cycles=${DOS_CYCLES:-50000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

echo "Program sizes:"
sh "$(dirname "$0")/sizes.sh" "$build" | sed 's/^/  /'
echo

printf 'key down\n' >"$tmp/down.vls"
for v in plain test; do
  "$board" --cycles "$cycles" --keep "$tmp/$v" "$dos/$v/BENCH.COM" >/dev/null 2>&1
  cp "$tmp/$v/C/BENCH.TXT" "$tmp/bench-$v.txt" 2>/dev/null || { echo "bench-dos: BENCH.COM ($v) gave no results" >&2; exit 1; }
  VL_INPUT="$tmp/down.vls" "$board" --cycles "$cycles" --clock "$dos/$v/WIDGETS.COM" >"$tmp/clock-$v.txt" 2>/dev/null
done
val() {  # val FILE NAME: periods of NAME in a BENCH.TXT
  sed -n "s/^$2 \([0-9]*\)$/\1/p" "$1"
}
req() {  # req FILE N: microseconds of request N
  sed -n "s/^request $2: \([0-9]*\) us$/\1/p" "$1"
}
echo "Emulated time in DOSBox (core=normal, cycles=fixed $cycles, VGA), microseconds:"
awk -v c0="$(val "$tmp/bench-plain.txt" clear)" -v c1="$(val "$tmp/bench-test.txt" clear)" \
    -v f0="$(val "$tmp/bench-plain.txt" fill)" -v f1="$(val "$tmp/bench-test.txt" fill)" \
    -v g0="$(val "$tmp/bench-plain.txt" glyphs)" -v g1="$(val "$tmp/bench-test.txt" glyphs)" \
    -v t0="$(val "$tmp/bench-plain.txt" text)" -v t1="$(val "$tmp/bench-test.txt" text)" \
    -v w0="$(req "$tmp/clock-plain.txt" 1)" -v w1="$(req "$tmp/clock-test.txt" 1)" \
    -v d0="$(req "$tmp/clock-plain.txt" 2)" -v d1="$(req "$tmp/clock-test.txt" 2)" 'BEGIN {
  us = 1000000 / 1193182
  printf "  %-40s %12s %12s %8s\n", "operation", "reference", "fast paths", "ratio"
  row("full-screen clear (VL_FillBackground)", c0 * us, c1 * us)
  row("full-screen VL_FillRectangle", f0 * us, f1 * us)
  row("widgets: first paint", w0, w1)
  row("widgets: one menu step (Down)", d0 - w0, d1 - w1)
  row("100 GB2312 16x16 glyphs (VL_PutGlyph)", g0 * us, g1 * us)
  row("100 GB2312 characters (VL_TextOut)", t0 * us, t1 * us)
  print ""
  printf "  target: fast paths >= 4x the reference on widgets first paint: %.1fx %s\n", w0 / w1, (w0 >= 4 * w1 ? "(met)" : "(NOT met)")
}
function row(name, a, b) { printf "  %-40s %12.0f %12.0f %7.1fx\n", name, a, b, (b > 0 ? a / b : 0) }'
