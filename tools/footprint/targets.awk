# targets.awk - each size target against its measured figure.
#
# Usage: awk -v figures=FILE -f targets.awk TARGETS
#   FILE     "name bytes" lines, the figures footprint.sh measured
#   TARGETS  tools/footprint/targets: "name limit what" lines, # comments
# Prints one line a target: met, or missed and by how many bytes. Exits 2
# when a target is missed, 1 when a target names a figure not measured.
BEGIN {
  while ((getline line < figures) > 0) {
    split(line, f, " ")
    figure[f[1]] = f[2]
  }
  missed = 0
}
/^[ \t]*(#|$)/ { next }
{
  name = $1; limit = $2 + 0
  what = $0
  sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, "", what)
  if (!(name in figure)) {
    printf "footprint: target %s names no measured figure\n", name > "/dev/stderr"
    unknown = 1
    exit
  }
  v = figure[name] + 0
  if (v <= limit) printf "  %-62s <= %6d: %6d, met\n", what, limit, v
  else {
    printf "  %-62s <= %6d: %6d, MISSED by %d\n", what, limit, v, v - limit
    missed = 1
  }
}
END { if (unknown) exit 1; if (missed) exit 2 }
