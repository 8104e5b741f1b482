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

# Each step waits for the event it needs, however long a loaded machine
# takes, and gives up only when the process it waits on has ended or at one
# deadline for the whole run, below the test's own limit, that bounds a
# broken run: nothing is timed.
deadline=$(($(date +%s) + 160))
# await CONDITION PID WHAT LOG: returns once CONDITION holds; fails with WHAT
# and the LOG when process PID has ended first or the deadline has passed.
await() {
  until eval "$1"; do
    if ! kill -0 "$2" 2>/dev/null; then
      eval "$1" && return 0
      echo "window.sh: $3 (it ended):" >&2
      cat "$4" >&2
      exit 1
    fi
    if [ "$(date +%s)" -ge $deadline ]; then
      echo "window.sh: $3 (still not, at the test's deadline):" >&2
      cat "$4" >&2
      exit 1
    fi
    sleep 0.1
  done
}

# The same keys through the session layer, the four planes read back: the
# picture DOSBox's window must come to, and the one it shows before them
# (the keys go in only once the program is on the screen: a loaded machine
# may show the window long before the program reads the keyboard).
printf 'screenshot %s\nkey tab\ntype abc\nscreenshot %s\n' "$work/start.png" "$work/dump.png" >"$work/keys.vls"
VL_INPUT="$work/keys.vls" "$board" --full "$dos/test/WIDGETS.COM" 2>"$work/board.err"
status=$?
[ "$status" -eq 3 ] || { echo "window.sh: dosboard status $status: $(cat "$work/board.err")" >&2; exit 1; }

# A free display number from Xvfb itself. No reset when its last client
# leaves: a starved server still resetting refuses the next client (SDL
# opens the display twice as it starts).
Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
await '[ -s "$work/display" ]' $xvfb "Xvfb gave no display number" "$work/xvfb.log"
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
# never to the DOS prompt before it (the BIOS queue holds them until the
# program reads them).
SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1 &
box=$!
win=""
await 'win=$(xdotool search --name "WIDGETS" 2>/dev/null | head -1); [ -n "$win" ]' $box \
  "no DOSBox window running WIDGETS" "$work/dosbox.log"
# Captures (Ctrl+F5), each once the last one is written, until one shows
# the picture WANT: the emulated machine goes at its own pace.
captures() { ls "$work/cap" | wc -l; }
# A PNG file is whole once its IEND chunk is there.
whole() { [ "$(tail -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ]; }
taken=0
shot=""
await_capture() {
  shot=""
  until [ -n "$shot" ] && "$pngcmp" --except 320,240,16,16 "$shot" "$1" >/dev/null 2>&1; do
    if [ "$(date +%s)" -ge $deadline ]; then
      "$pngcmp" --except 320,240,16,16 "$shot" "$1" >&2
      echo "window.sh: DOSBox's capture and $(basename "$1") differ (kept in $work)" >&2
      exit 1
    fi
    [ -z "$shot" ] || sleep 0.5
    xdotool key --window "$win" ctrl+F5 2>/dev/null
    await '[ "$(captures)" -gt $taken ]' $box "DOSBox wrote no capture for Ctrl+F5" "$work/dosbox.log"
    taken=$(captures)
    shot=$(ls "$work/cap"/*.png | tail -n 1)
    await 'whole "$shot"' $box "DOSBox did not finish writing $shot" "$work/dosbox.log"
  done
}
await_capture "$work/start.png"
xdotool key --window "$win" --delay 200 Tab a b c 2>/dev/null
await_capture "$work/dump.png"
echo "DOSBox capture $(basename "$shot") equals the plane dump"
cleanup
box=""
xvfb=""
rm -rf "$work"
exit 0
