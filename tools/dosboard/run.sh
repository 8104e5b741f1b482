#!/bin/sh
# Runs a DOS program of make dos in a DOSBox window, as a PC would: the real
# BIOS keyboard and DOSBox's mouse driver, no session layer.
#   tools/dosboard/run.sh DOS_DIR NAME.COM
set -eu
dir=$(cd "${1:?directory of the .COM files}" && pwd)
name=${2:?program, e.g. SHOWCASE.COM}
conf=$(mktemp /tmp/vlkit-dosbox-XXXXXX.conf)
trap 'rm -f "$conf"' EXIT INT TERM
cat >"$conf" <<CONF
[sdl]
output=surface
autolock=true
[dosbox]
machine=vgaonly
[cpu]
core=normal
cputype=386
cycles=fixed ${DOS_CYCLES:-50000}
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$dir"
c:
$name
exit
CONF
exec dosbox -conf "$conf" -noconsole
