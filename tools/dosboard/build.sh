#!/bin/sh
# Builds the DOS port's programs with Debian's g++ (real-mode 386 code):
#   tools/dosboard/build.sh OUTDIR FONTDIR
# OUTDIR/NAME.COM      the five programs as shipped
# OUTDIR/test/NAME.COM the same with the dosboard session layer
# OUTDIR/plain/NAME.COM with the session layer but without the port's fast
#                      paths (the reference sequences only, for the benchmark)
# OUTDIR/FNT           the font files (copied from FONTDIR)
set -eu
out=$1
fonts=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
dos=$root/SRC/RTL/AL/DOS
CXX=${CXX:-g++}
CXXFLAGS="-m16 -march=i386 -Os -mregparm=3 -mpreferred-stack-boundary=2 -malign-data=abi -ffreestanding \
-fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables -fno-threadsafe-statics -ffunction-sections \
-fdata-sections -fno-tree-loop-distribute-patterns -std=c++14 -Wall -Wextra \
-U__unix__ -U__unix -Uunix -U__linux__ -U__linux -Ulinux -U__gnu_linux__ -nostdinc \
-isystem $dos/LIBC -isystem $($CXX -print-file-name=include) \
-I$root/SRC/INCLUDE -I$root/SRC/RTL/FNAL_COM -I$root/SRC/RTL/AL/COMMON -I$dos -I$root/tools/dosboard/dos \
-DVL_FONT_DIR=\"FNT\\\\\""
LDFLAGS="-m16 -nostdlib -static -Wl,--gc-sections -Wl,-T,$dos/dos.ld -Wl,-m,elf_i386 -Wl,--build-id=none -Wl,--no-warn-rwx-segments"

obj=$out/obj
mkdir -p "$obj" "$out/test" "$out/plain" "$out/FNT"
for d in "$out" "$out/test" "$out/plain"; do
  mkdir -p "$d/FNT"
  cp "$fonts"/ASC12 "$fonts"/ASC16 "$fonts"/HZK12 "$fonts"/HZK16 "$d/FNT/"
done

compile() {  # compile SRC OBJ
  if [ ! -f "$2" ] || [ "$1" -nt "$2" ] || [ -n "$(find "$dos" "$root/SRC/INCLUDE" "$root/tools/dosboard/dos" -newer "$2" -name '*.h' | head -1)" ]; then
    $CXX $CXXFLAGS -c "$1" -o "$2"
  fi
}

toolkit="SRC/RTL/FNAL_COM/VL_FNTMET.cpp SRC/RTL/FNAL_COM/VL_FNTREQ.cpp SRC/CORE/VL_GI.cpp SRC/CORE/VL_GIALDEF.cpp
SRC/CORE/VL_TEXT.cpp SRC/CORE/VL_MSG.cpp SRC/BSCTL/CTLMAN/VL_BSCM.cpp SRC/BSCTL/CONTROL/VL_BSBTN.cpp
SRC/BSCTL/CONTROL/VL_BSMNU.cpp SRC/BSCTL/CONTROL/VL_BSTXT.cpp SRC/BSCTL/CONTROL/VL_POPWN.cpp
SRC/RTL/FNAL_FUL/VL_FNTAL.cpp SRC/RTL/AL/COMMON/VL_CRAL.cpp SRC/RTL/AL/COMMON/VL_KEYMAP.cpp
SRC/RTL/AL/DOS/VL_GIAL.cpp SRC/RTL/AL/DOS/VL_MTAL.cpp SRC/RTL/AL/DOS/VL_TMAL.cpp SRC/RTL/AL/DOS/VL_DOSINPUT.cpp
SRC/RTL/AL/DOS/VL_DOSSHIM.cpp SRC/RTL/AL/DOS/VL_DOSLIBC.cpp SRC/RTL/AL/DOS/VL_DOSBOOT.cpp"
objs=""
for s in $toolkit; do
  o=$obj/$(basename "$s" .cpp).o
  compile "$root/$s" "$o"
  objs="$objs $o"
done
$CXX -m16 -c "$dos/VL_DOSSTART.S" -o "$obj/VL_DOSSTART.o"
compile "$dos/VL_GIALFAST.cpp" "$obj/VL_GIALFAST.o"
compile "$dos/VL_DOSNOSESSION.cpp" "$obj/VL_DOSNOSESSION.o"
compile "$root/tools/dosboard/dos/VL_DOSTEST.cpp" "$obj/VL_DOSTEST.o"
$CXX -m16 -c "$root/tools/dosboard/dos/VL_DOSTESTS.S" -o "$obj/VL_DOSTESTS.o"
layer="$obj/VL_DOSTEST.o $obj/VL_DOSTESTS.o"

link() {  # link OUT.COM objects...
  target=$1
  shift
  $CXX $LDFLAGS -o "$target.elf" "$obj/VL_DOSSTART.o" "$@"
  objcopy -O binary "$target.elf" "$target"
  # The segment's use: image from 100h, then BSS, the stack below FFFEh.
  nm "$target.elf" | sed -n 's/^\([0-9a-f]*\) . __bss_end$/\1/p' >"$obj/$(echo "${target#"$out"/}" | tr / _).end"
}

program() {  # program NAME sources...
  name=$1
  shift
  pobjs=""
  for s in "$@"; do
    o=$obj/$name-$(basename "$s" .cpp).o
    compile "$root/samples/$s" "$o"
    pobjs="$pobjs $o"
  done
  upper=$(echo "$name" | tr a-z A-Z)
  link "$out/$upper.COM" $pobjs $objs "$obj/VL_GIALFAST.o" "$obj/VL_DOSNOSESSION.o"
  link "$out/test/$upper.COM" $pobjs $objs "$obj/VL_GIALFAST.o" $layer
  link "$out/plain/$upper.COM" $pobjs $objs $layer
}

program showcase showcase/showcase.cpp showcase/buttonpage.cpp showcase/menupage.cpp showcase/pulldownpage.cpp \
  showcase/textboxpage.cpp showcase/windowpage.cpp showcase/dialogpage.cpp
program widgets widgets/widgets.cpp
program panel1 panel/panel1.cpp
program panel2 panel/panel2.cpp
program panel3 panel/panel3.cpp
# The board's own checks: test builds only.
for t in vgacheck hang; do
  compile "$root/tests/dosboard/$t.cpp" "$obj/$t.o"
  link "$out/test/$(echo $t | tr a-z A-Z).COM" "$obj/$t.o" $objs "$obj/VL_GIALFAST.o" $layer
done
# The benchmark, with and without the port's fast paths.
compile "$root/tools/dosboard/bench.cpp" "$obj/bench.o"
link "$out/test/BENCH.COM" "$obj/bench.o" $objs "$obj/VL_GIALFAST.o" $layer
link "$out/plain/BENCH.COM" "$obj/bench.o" $objs $layer
rm -f "$out"/*.elf "$out"/test/*.elf "$out"/plain/*.elf 2>/dev/null || true
for f in "$out"/*.COM; do
  printf '%-13s %6d bytes, %6d bytes of the 64 KB segment in use before the stack\n' "$(basename "$f")" \
    "$(wc -c <"$f")" "$((0x$(cat "$obj/$(basename "$f").end")))"
done
