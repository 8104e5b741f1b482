#!/bin/sh
# The documentation's pictures, made from the programs' scripted sessions:
# each program's every-screen session (tests/sessions/PROGRAM-every-screen.vls)
# replayed headless, every screenshot it takes saved as PROGRAM-SHOT.png, and
# the font demo's sample text as fonts.png.
#
#   tools/docs/pictures.sh BUILD OUTDIR          write the pictures into OUTDIR
#   tools/docs/pictures.sh --check BUILD DIR     status 1 unless DIR holds exactly
#                                                the pictures the build makes now
set -eu
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
build=$(cd "${1:?build directory}" && pwd)
dest=${2:?output directory}
top=$(cd "$(dirname "$0")/../.." && pwd)
programs=$(sed -n 's/^\([a-z0-9_][a-z0-9_]*\)$/\1/p' "$top/samples/PROGRAMS")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$tmp/out"
for p in $programs; do
  [ -x "$build/bin/$p" ] || { echo "pictures: $build/bin/$p is missing (build first)" >&2; exit 1; }
  mkdir -p "$tmp/$p"
  # "@/" in a session stands for the directory its screenshots go to.
  sed "s|@/|$tmp/$p/|g" "$top/tests/sessions/$p-every-screen.vls" >"$tmp/$p.vls"
  status=0
  (cd "$build/bin" && VL_DISPLAY=headless VL_INPUT="$tmp/$p.vls" "./$p") >"$tmp/$p.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "pictures: $p ended its session with status $status:" >&2
    cat "$tmp/$p.log" >&2
    exit 1
  fi
  for f in "$tmp/$p"/*.png; do
    cp "$f" "$tmp/out/$p-$(basename "$f")"
  done
done
(cd "$build/bin" && ./vlkit-fontdemo "$tmp/out/fonts.png") >"$tmp/fonts.log" 2>&1 || {
  cat "$tmp/fonts.log" >&2; exit 1; }

if [ "$check" -eq 0 ]; then
  mkdir -p "$dest"
  rm -f "$dest"/*.png
  cp "$tmp/out"/*.png "$dest/"
  echo "pictures: $(ls "$tmp/out" | wc -l) pictures in $dest"
  exit 0
fi

# Compare both ways: a picture that differs, one the build no longer makes,
# and one it makes that is not committed.
bad=0
for f in "$tmp/out"/*.png; do
  n=$(basename "$f")
  if [ ! -f "$dest/$n" ]; then
    echo "pictures: $dest/$n is not committed (make docs-pictures)"; bad=1
  elif ! cmp -s "$f" "$dest/$n"; then
    echo "pictures: $dest/$n differs from what the build makes (make docs-pictures)"; bad=1
  fi
done
for f in "$dest"/*.png; do
  [ -f "$f" ] || continue
  n=$(basename "$f")
  [ -f "$tmp/out/$n" ] || { echo "pictures: $dest/$n is no longer made by the build (remove it)"; bad=1; }
done
[ "$bad" -eq 0 ] && echo "pictures: all $(ls "$tmp/out" | wc -l) pictures in $dest are what the build makes"
exit "$bad"
