# modules.awk - flash and static RAM of a linked AVR program per module,
# from its GNU ld map file (-Wl,-Map): every input section the linker kept
# in .text, .data, .bss and .noinit, by the object or archive member it came
# from. Flash is .text plus .data's initial values; RAM is .data, .bss and
# .noinit. Prints "module flash ram" lines, then "total flash ram".
function module(file) {
  if (file ~ /_fonts\.cpp\.obj$/) return "font-data"
  if (file ~ /\(VL_FNT[A-Z]*\.cpp\.obj\)$/) return "font-layer"
  if (file ~ /libvlkit_port[^\/]*\.a\(/) return "port"
  if (file ~ /libvlkit-core\.a\(/) return "toolkit"
  if (file ~ /\/lib(c|gcc|m|atmega[0-9a-z]+)\.a\(|\/crt[0-9a-z]+\.o$|^fill$|^linker$/) return "C-library"
  return "program"
}
function hex(s,   v, i, c) {
  v = 0
  s = tolower(substr(s, 3))
  for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v
}
function add(size, file) {
  if (out != ".text" && out != ".data" && out != ".bss" && out != ".noinit") return
  m = module(file)
  n = hex(size)
  if (out == ".text" || out == ".data") flash[m] += n
  if (out != ".text") ram[m] += n
}
/^Linker script and memory map/ { on = 1; next }
!on { next }
/^\.[A-Za-z_]/ { out = $1; pending = 0; next }
/^ \*\(/ { pending = 0; next }
/^ [.A-Z*]/ {
  pending = 0
  if ($1 == "*fill*" && NF >= 3) { add($3, "fill"); next }
  if (NF >= 4 && $2 ~ /^0x/ && $3 ~ /^0x/) { add($3, $4); next }
  if (NF == 1) pending = 1
  next
}
pending && NF >= 3 && $1 ~ /^0x/ && $2 ~ /^0x/ { add($2, $3); pending = 0; next }
{ pending = 0 }
END {
  split("toolkit font-layer font-data port program C-library", order, " ")
  for (i = 1; i <= 6; ++i) {
    printf "%s %d %d\n", order[i], flash[order[i]], ram[order[i]]
    tf += flash[order[i]]; tr += ram[order[i]]
  }
  printf "total %d %d\n", tf, tr
}
