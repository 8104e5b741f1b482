#!/bin/sh
# The Cortex-M benchmark: instruction counts under QEMU's -icount (read from
# the port's busy clock, sleeps excluded) beside the PC's for the same work
# under callgrind. Not a test: it prints a table.
#   tools/cortexmboard/bench.sh HOST_BUILD_DIR   (after `make cortexm`)
set -u
build=$(cd "${1:?host build directory}" && pwd)
board="$build/bin/cortexmboard"
fw="$build/cortexm"
valgrind=$(command -v valgrind) || { echo "bench-cortexm: valgrind is not installed" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# --- board: tick counts of the bench firmware (25 MHz timer ticks; at
# -icount shift 6 one instruction is 64 ns, so an instruction is 0.625 ticks).
"$board" --dump BenchTicks "$fw/bench.elf" >"$tmp/ticks" || { echo "bench firmware failed" >&2; exit 1; }
cal=$(sed -n 1p "$tmp/ticks"); clr=$(sed -n 2p "$tmp/ticks"); gly=$(sed -n 3p "$tmp/ticks")
# The same glyphs through the toolkit's portable definitions (no port fast path).
"$board" --dump BenchTicks "$fw/bench_plain.elf" >"$tmp/ticks-plain" || { echo "bench_plain failed" >&2; exit 1; }
glyp=$(sed -n 3p "$tmp/ticks-plain")
# widgets: first request = first paint; one Down key = one menu step.
printf 'key down\n' >"$tmp/down.vls"
VL_INPUT="$tmp/down.vls" "$board" --clock "$fw/widgets.elf" >"$tmp/clock" 2>/dev/null
r1=$(sed -n 's/^request 1: \([0-9]*\).*/\1/p' "$tmp/clock")
r2=$(sed -n 's/^request 2: \([0-9]*\).*/\1/p' "$tmp/clock")

# --- PC: the same functions under callgrind (inclusive instruction counts).
# Each program's getenv calls walk the whole environment, and it opens its
# script by name: the PC runs get the variables they read and nothing else,
# and the script by the same short name from the scratch folder, so that the
# counts are the same on every machine and shell.
pc_run() {  # pc_run DIR PROGRAM OUT [NAME=VALUE...]: PROGRAM run from DIR
  dir=$1 program=$2 out=$3
  shift 3
  (cd "$dir" && env -i VL_DISPLAY=headless "$@" "$valgrind" --tool=callgrind --callgrind-out-file="$out" \
     "$program" >/dev/null 2>&1)
}
incl() {  # inclusive Ir of function $2 in callgrind output $1
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk -v f="$2" '{ gsub(",", "", $1) } $0 ~ ("[ :]" f " ") || $0 ~ ("[ :]" f "$") || $0 ~ ("[ :]" f "\\(") { print $1; exit }'
}
pc_run "$build/bin" ./cortexm_bench_pc "$tmp/pc-bench"
pc_clr=$(incl "$tmp/pc-bench" BenchClear)
pc_gly=$(incl "$tmp/pc-bench" BenchGlyphs)
: >"$tmp/empty.vls"
ln -s "$build/rom-bin/widgets" "$tmp/widgets"
pc_run "$tmp" ./widgets "$tmp/pc-w1" VL_INPUT=empty.vls
pc_run "$tmp" ./widgets "$tmp/pc-w2" VL_INPUT=down.vls
# Work done in main outside VL_GetMessage: the painting and handling (the
# PC build of widgets with the ROM font layer, as on the board).
w1=$(( $(incl "$tmp/pc-w1" main) - $(incl "$tmp/pc-w1" VL_GetMessage) ))
w2=$(( $(incl "$tmp/pc-w2" main) - $(incl "$tmp/pc-w2" VL_GetMessage) ))

awk -v cal="$cal" -v clr="$clr" -v gly="$gly" -v glyp="$glyp" -v r1="$r1" -v r2="$r2" -v pclr="$pc_clr" -v pgly="$pc_gly" \
    -v w1="$w1" -v w2="$w2" 'BEGIN {
  k = 40 / 64
  printf "%-34s %14s %14s %12s\n", "operation", "Cortex-M3", "PC (x86-64)", "target"
  printf "%-34s %14d %14s %12s\n", "calibration loop (100,001 expected)", cal * k, "-", "-"
  printf "%-34s %14d %14d %12s\n", "full-screen clear", clr * k / 16, pclr / 16, "38,400"
  printf "%-34s %14.3f %14.3f %12s\n", "  per pixel", clr * k / 16 / 76800, pclr / 16 / 76800, "0.5"
  printf "%-34s %14d %14s %12s\n", "widgets: first paint", r1, w1, "-"
  printf "%-34s %14d %14s %12s\n", "widgets: one menu step (Down)", r2 - r1, w2 - w1, "-"
  printf "%-34s %14d %14d %12s\n", "GB2312 16x16 glyph (of 100)", gly * k / 100, pgly / 100, "1,500"
  printf "%-34s %14d %14s %12s\n", "  without the port'"'"'s fast path", glyp * k / 100, "-", "-"
}'
