# modules.awk - flash and static RAM of a linked AVR program per module.
# The programs are optimized at link time, so code of one source file may
# end up inside a function of another; a symbol counts for the module that
# defines it under its own name (a helper inlined into its caller counts
# for the caller's module).
#
# Usage: awk -v flash=TOTAL_FLASH -v ram=TOTAL_RAM -f modules.awk MODULES SYMBOLS
#   MODULES  lines "module symbol": every symbol each module's objects define
#   SYMBOLS  avr-nm -S --defined-only of the program
# Symbols no module defines (start-up code, vectors, libgcc and libc
# routines) and the bytes no symbol covers count as C-library. Flash is code
# and constants plus .data's initial values; RAM is .data, .bss and .noinit.
# Prints "module flash ram" lines, then "total flash ram".
FNR == NR { if (!($2 in owner)) owner[$2] = $1; next }
NF == 4 {
  addr = $1; size = $2; type = $3; name = $4
  # Clones the optimizer made: name.lto_priv.3, name.constprop.0, name.part.1.
  sub(/\..*$/, "", name)
  # A file-local C++ function by its plain name: _ZL14VL_PointInAreaiiiiii.
  plain = name
  if (!(name in owner) && match(name, /^_ZL[0-9]+/)) plain = substr(name, RLENGTH + 1, substr(name, 4, RLENGTH - 3) + 0)
  m = (name in owner) ? owner[name] : (plain in owner) ? owner[plain] : "C-library"
  n = hex(size)
  if (type ~ /^[TtWwRr]$/ && hex(addr) < 8388608) {
    if (("f" addr) in seen) next
    seen["f" addr] = 1
    fl[m] += n
  } else if (type ~ /^[DdBbVv]$/) {
    if (("r" addr) in seen) next
    seen["r" addr] = 1
    rm[m] += n
    if (type ~ /^[Dd]$/) fl[m] += n
  }
}
function hex(s,   v, i) {
  v = 0
  s = tolower(s)
  for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v
}
END {
  split("toolkit font-layer font-data port program C-library", order, " ")
  for (i = 1; i <= 6; ++i) { sf += fl[order[i]]; sr += rm[order[i]] }
  fl["C-library"] += flash - sf
  rm["C-library"] += ram - sr
  for (i = 1; i <= 6; ++i) printf "%s %d %d\n", order[i], fl[order[i]], rm[order[i]]
  printf "total %d %d\n", flash, ram
}
