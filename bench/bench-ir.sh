#!/bin/sh
# Instruction counts of the benchmark's operations under callgrind: per
# operation, per pixel (glyph, pair), and the top functions of each.
#   bench/bench-ir.sh BUILD_DIR
set -u
build=${1:?build directory}
command -v valgrind >/dev/null 2>&1 || { echo "bench-ir: valgrind is not installed (tools/setup.sh installs it as root)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
cd "$build/bin" || exit 1
valgrind --tool=callgrind --compress-strings=no --compress-pos=no --callgrind-out-file="$tmp/cg" ./vlkit_bench --ir \
  >"$tmp/manifest" 2>"$tmp/valgrind.log" || { cat "$tmp/valgrind.log" >&2; exit 1; }

# Dump name -> file and total instructions.
for f in "$tmp"/cg.*; do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  total=$(sed -n 's/^totals: *//p; s/^summary: *//p' "$f" | head -n 1 | awk '{print $1}')
  [ -n "$name" ] && printf '%s\t%s\t%s\n' "$name" "$total" "$f"
done >"$tmp/dumps"

top() {  # the three functions with the most instructions of their own
  awk '
    /^fn=/ { fn = substr($0, 4); next }
    /^calls=/ { skip = 1; next }
    /^[0-9+*-]/ { if (skip) { skip = 0; next } self[fn] += $2 }
    END { for (f in self) printf "%d\t%s\n", self[f], f }' "$1" |
  sort -rn | head -n 3 | awk -F '\t' '{ sub(/\(.*/, "", $2); printf "%s%s %d", (NR > 1 ? ", " : ""), $2, $1 } END { printf "\n" }'
}

own() {  # the instructions of the named functions themselves
  f=$1; shift
  awk -v names=" $* " '
    /^fn=/ { fn = substr($0, 4); sub(/\(.*/, "", fn); on = index(names, " " fn " ") > 0; next }
    /^calls=/ { skip = 1; next }
    /^[0-9+*-]/ { if (skip) { skip = 0; next } if (on) sum += $2 }
    END { print sum + 0 }' "$f"
}

printf '%-36s %14s %10s %10s %8s   %s\n' "operation" "instr/op" "per unit" "unit" "floor" "top functions (own instructions)"
grep '^OP' "$tmp/manifest" | while IFS="$(printf '\t')" read -r _ dump unit ops units name; do
  if [ "$unit" = msg ]; then
    a=$(awk -v d="${dump}a" '$1 == d {print $2}' "$tmp/dumps")
    b=$(awk -v d="${dump}b" '$1 == d {print $2}' "$tmp/dumps")
    fa=$(awk -v d="${dump}a" '$1 == d {print $3}' "$tmp/dumps")
    printf '%-36s %14s %10s %10s %8s   %s\n' "${name%%:*}: 1 routed key" "$((a - b))" "-" "message" "-" "$(top "$fa")"
    continue
  fi
  total=$(awk -v d="$dump" '$1 == d {print $2}' "$tmp/dumps")
  file=$(awk -v d="$dump" '$1 == d {print $3}' "$tmp/dumps")
  floor=$(awk -v d="${dump}f" '$1 == d {print $2}' "$tmp/dumps")
  if [ "$unit" = pair ]; then
    # The lock's own instructions, without the benchmark loop around it.
    total=$(own "$file" VL_Lock VL_Unlock)
    name="$name (own)"
  fi
  awk -v n="$name" -v t="$total" -v o="$ops" -v u="$units" -v un="$unit" -v f="${floor:-0}" -v top="$(top "$file")" \
    'BEGIN { r = f > 0 ? sprintf("%.2fx", t / f) : "-"
             printf "%-36s %14.1f %10.3f %10s %8s   %s\n", n, t / o, t / u, un, r, top }'
done
