#!/bin/sh
# Builds every example of the Arduino library with arduino-builder for the
# Uno and the Mega: OUT/uno/NAME.elf and OUT/mega/NAME.elf, each with
# NAME.size, the two lines arduino-builder prints on flash and RAM. Then
# OUT/elf/PROGRAM.elf (the program's name in lower case) for the board
# tests: the showcase from the Mega (it needs more flash than the Uno has,
# as in SRC/RTL/AL/AVR/board.cmake), the rest from the Uno.
#
# Usage: tools/arduino/build-examples.sh OUT   (OUT holds VLKIT/, from the
# `arduino` target)
set -eu
out=$(cd "$1" && pwd)
lib=$out/VLKIT
mega_only="Showcase"
libs=$out/libraries
mkdir -p "$libs" "$out/elf"
rm -rf "$libs/VLKIT"
cp -r "$lib" "$libs/VLKIT"
status=0
fqbn() {
  case $1 in
    uno) echo arduino:avr:uno ;;
    mega) echo arduino:avr:mega:cpu=atmega2560 ;;
  esac
}
for dir in "$lib"/examples/*/; do
  name=$(basename "$dir")
  for board in uno mega; do
    case " $mega_only " in *" $name "*) [ "$board" = uno ] && continue ;; esac
    build=$out/build/$board/$name
    mkdir -p "$build" "$out/$board"
    # Debian's avr-gcc 5.4 leaves DECIMAL_DIG undefined where Debian's core
    # needs it.
    if arduino-builder -compile -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder \
         -tools /usr/share/arduino-builder \
         -libraries "$libs" -fqbn "$(fqbn $board)" -build-path "$build" \
         -prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17 -warnings default \
         "$dir$name.ino" >"$out/$board/$name.log" 2>&1; then
      cp "$build/$name.ino.elf" "$out/$board/$name.elf"
      grep -E '^(Sketch uses|Global variables use)' "$out/$board/$name.log" >"$out/$board/$name.size"
    else
      echo "build-examples.sh: $name for arduino:avr:$board failed:" >&2
      cat "$out/$board/$name.log" >&2
      status=1
    fi
  done
done
# The hello sketch once more with the register saves of every function
# shared (-mcall-prologues, as the AVR port's own build has them): a flag a
# user gives in the IDE's or arduino-builder's preferences, not one the
# library can set. OUT/uno-prologues/Hello.size.
mkdir -p "$out/uno-prologues" "$out/build/uno-prologues/Hello"
if arduino-builder -compile -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder \
     -tools /usr/share/arduino-builder \
     -libraries "$libs" -fqbn arduino:avr:uno -build-path "$out/build/uno-prologues/Hello" \
     "-prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17 -mcall-prologues" \
     -prefs=compiler.c.elf.extra_flags=-mcall-prologues \
     "$lib/examples/Hello/Hello.ino" >"$out/uno-prologues/Hello.log" 2>&1; then
  grep -E '^(Sketch uses|Global variables use)' "$out/uno-prologues/Hello.log" >"$out/uno-prologues/Hello.size"
else
  echo "build-examples.sh: Hello with -mcall-prologues failed:" >&2
  cat "$out/uno-prologues/Hello.log" >&2
  status=1
fi
for elf in "$out"/uno/*.elf "$out"/mega/*.elf; do
  [ -f "$elf" ] || continue
  name=$(basename "$elf" .elf)
  board=$(basename "$(dirname "$elf")")
  case " $mega_only " in *" $name "*) [ "$board" = mega ] || continue ;; *) [ "$board" = uno ] || continue ;; esac
  cp "$elf" "$out/elf/$(echo "$name" | tr A-Z a-z).elf"
done
exit $status
