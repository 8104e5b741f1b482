#!/bin/sh
# CPU share of each sample program waiting for input in a real window, under
# a private Xvfb server (needs xvfb and a build with SDL2). Usage:
#   bench/idle-cpu.sh BUILD_DIR [SECONDS]
set -u
build=${1:?build directory}
secs=${2:-10}
bin=$build/bin
command -v Xvfb >/dev/null 2>&1 || { echo "idle-cpu: Xvfb is not installed" >&2; exit 1; }
n=77
while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
Xvfb :$n -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT INT TERM
i=0
while [ ! -e /tmp/.X11-unix/X$n ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
cd "$bin" || exit 1
for prog in widgets panel3; do
  DISPLAY=:$n VL_DISPLAY=window ./vlkit_idlecpu "$secs" ./$prog
done
