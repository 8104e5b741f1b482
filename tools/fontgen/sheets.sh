#!/bin/sh
# The fonts' contact sheets: tools/fontgen/sheets.sh BUILD_DIR OUTPUT_DIR
# draws BUILD_DIR/bin/FNT's four files into OUTPUT_DIR (make docs-fonts:
# docs/fonts), and placement.png against HZK12 and HZK16 built once more
# with the source fonts' own offsets.
set -eu
build=${1:?usage: tools/fontgen/sheets.sh BUILD_DIR OUTPUT_DIR}
out=${2:?usage: tools/fontgen/sheets.sh BUILD_DIR OUTPUT_DIR}
gen=$build/bin/vlkit-fontgen
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT
# A signal ends the shell without its EXIT trap unless a trap of its own exits.
trap 'exit 1' INT TERM HUP
"$gen" -q -o "$before" --only HZK12,HZK16 --hzk12-placement source --hzk16-placement source
"$gen" sheet -q --font-dir "$build/bin/FNT" --before "$before" -o "$out"
