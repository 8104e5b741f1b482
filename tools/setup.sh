#!/bin/sh
# Installs the Debian packages that a make target needs. As root it installs
# what is missing; otherwise it names what is missing and stops with a
# non-zero status.
#
# Usage: tools/setup.sh [TARGET]...   (default: run)
#   run        building the toolkit, the fonts and the programs, the window
#   test       run + GoogleTest, the X server and tools of the window tests,
#              and what the board tests need (avr, cortexm)
#   bench      run + valgrind (callgrind counts) and the X server (idle CPU)
#   footprint  run + the AVR and Arm cross compilers
#   avr        run + the AVR compiler and the simavr board
#   cortexm    run + the Arm compiler, newlib and QEMU
#   fuzz       run + clang with libFuzzer
set -u

RUN="cmake make g++ pkg-config libpng-dev libfreetype-dev libsdl2-dev xfonts-base unifont xfonts-unifont xfonts-wqy"
AVR="gcc-avr avr-libc binutils-avr libsimavr-dev libelf-dev"
CORTEXM="gcc-arm-none-eabi libnewlib-arm-none-eabi binutils-arm-none-eabi qemu-system-arm libelf-dev"
TEST="libgtest-dev libgmock-dev xvfb xdotool xauth $AVR $CORTEXM"
BENCH="valgrind xvfb xauth"
FUZZ="clang libclang-rt-14-dev"

PACKAGES="$RUN"
[ $# -eq 0 ] && set -- run
for target in "$@"; do
  case $target in
    run) ;;
    test) PACKAGES="$PACKAGES $TEST" ;;
    bench) PACKAGES="$PACKAGES $BENCH" ;;
    footprint) PACKAGES="$PACKAGES gcc-avr avr-libc binutils-avr gcc-arm-none-eabi libnewlib-arm-none-eabi" ;;
    avr) PACKAGES="$PACKAGES $AVR" ;;
    cortexm) PACKAGES="$PACKAGES $CORTEXM" ;;
    fuzz) PACKAGES="$PACKAGES $FUZZ" ;;
    *) echo "setup.sh: unknown target '$target' (run, test, bench, footprint, avr, cortexm, fuzz)" >&2; exit 2 ;;
  esac
done

missing=""
for p in $PACKAGES; do
  case " $missing " in *" $p "*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "VLKIT needs these Debian packages, which are not installed:$missing" >&2
  echo "Install them as root (apt-get install$missing) or run this command as root." >&2
  exit 1
fi

echo "Installing missing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || { echo "apt-get update failed" >&2; exit 1; }
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing || { echo "apt-get install failed" >&2; exit 1; }
