#!/bin/sh
# CPU share of each sample program waiting for input in a real window, under
# a private Xvfb server (needs xvfb and a build with SDL2). Usage:
#   bench/idle-cpu.sh BUILD_DIR [SECONDS]
set -u
build=${1:?build directory}
secs=${2:-10}
bin=$build/bin
command -v Xvfb >/dev/null 2>&1 || { echo "idle-cpu: Xvfb is not installed" >&2; exit 1; }
# Xvfb picks a free display number itself and writes it once it accepts
# connections (-displayfd): the number is then certainly our server's, not
# another one's that happens to use it.
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" >"$tmp/log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP
i=0
while [ ! -s "$tmp/display" ] && [ $i -lt 100 ] && kill -0 $xvfb 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
n=$(tr -dc 0-9 <"$tmp/display")
if [ -z "$n" ]; then
  echo "idle-cpu: Xvfb did not start:" >&2
  cat "$tmp/log" >&2
  exit 1
fi
cd "$bin" || exit 1
for prog in widgets panel3; do
  DISPLAY=:$n VL_DISPLAY=window ./vlkit_idlecpu "$secs" ./$prog
done
