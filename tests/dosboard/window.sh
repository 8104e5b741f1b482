#!/bin/sh
# One run with no session layer at all: the shipped WIDGETS.COM in a real
# DOSBox window on a virtual X display. Keys typed with xdotool reach the
# program through DOSBox's keyboard and the real BIOS; DOSBox's own screen
# capture (Ctrl+F5) must then show exactly the pixels of the session layer's
# plane dump after the same keys, all 640x480 of them but the 16x16 box of
# the mouse driver's cursor at its reset position (320, 240), which the
# session layer, serving interrupt 33h itself, never draws.
#   window.sh DOSBOARD PNGCMP DOS_DIR WORK
# Exit status 0 when they match; 77 when Xvfb or xdotool is missing.
set -u
board=$1
pngcmp=$2
dos=$(cd "$3" && pwd)
work=$4
for tool in Xvfb xdotool dosbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window.sh: $tool is not installed" >&2; exit 77; }
done
rm -rf "$work"
mkdir -p "$work/C" "$work/cap"
work=$(cd "$work" && pwd)
cp "$dos/WIDGETS.COM" "$work/C/"
cp -r "$dos/FNT" "$work/C/"
xvfb=""
box=""
cleanup() {
  [ -n "$box" ] && kill "$box" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT INT TERM

# A free display number from Xvfb itself.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
n=0
while [ ! -s "$work/display" ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
[ -s "$work/display" ] || { echo "window.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY

cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
autolock=false
[dosbox]
machine=vgaonly
captures=$work/cap
[cpu]
core=normal
cputype=386
cycles=fixed 50000
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work/C"
c:
WIDGETS.COM
CONF
# DOSBox names the running program in its title: keys go only to WIDGETS,
# never to the DOS prompt before it. A DOSBox that has shown no such window
# after 30 s (seen once on a loaded machine: stuck before reading its
# configuration) is started again, once.
win=""
for attempt in 1 2; do
  SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1 &
  box=$!
  n=0
  while [ -z "$win" ] && [ $n -lt 150 ]; do
    win=$(xdotool search --name "WIDGETS" 2>/dev/null | head -1)
    [ -z "$win" ] && sleep 0.2
    n=$((n + 1))
  done
  [ -n "$win" ] && break
  kill "$box" 2>/dev/null
  wait "$box" 2>/dev/null
  box=""
done
if [ -z "$win" ]; then
  echo "window.sh: no DOSBox window running WIDGETS within twice 30 s; windows:" >&2
  for w in $(xdotool search --name . 2>/dev/null); do xdotool getwindowname "$w" >&2; done
  cat "$work/dosbox.log" >&2
  exit 1
fi
sleep 1
xdotool key --window "$win" --delay 200 Tab a b c 2>/dev/null
sleep 2
# The capture key, pressed again if a busy machine let the first press pass
# unseen.
n=0
while [ -z "$(ls "$work/cap" 2>/dev/null)" ] && [ $n -lt 150 ]; do
  [ $((n % 50)) -eq 0 ] && xdotool key --window "$win" ctrl+F5 2>/dev/null
  sleep 0.2
  n=$((n + 1))
done
shot=$(ls "$work/cap"/*.png 2>/dev/null | head -1)
[ -n "$shot" ] || { echo "window.sh: DOSBox wrote no capture" >&2; exit 1; }
sleep 0.5
cleanup
box=""
xvfb=""

# The same keys through the session layer, the four planes read back.
printf 'key tab\ntype abc\nscreenshot %s\n' "$work/dump.png" >"$work/keys.vls"
VL_INPUT="$work/keys.vls" "$board" --full "$dos/test/WIDGETS.COM" 2>"$work/board.err"
status=$?
[ "$status" -eq 3 ] || { echo "window.sh: dosboard status $status: $(cat "$work/board.err")" >&2; exit 1; }
if "$pngcmp" --except 320,240,16,16 "$shot" "$work/dump.png"; then
  echo "DOSBox capture $(basename "$shot") equals the plane dump"
  rm -rf "$work"
  exit 0
fi
echo "window.sh: DOSBox's capture and the plane dump differ (kept in $work)" >&2
exit 1
