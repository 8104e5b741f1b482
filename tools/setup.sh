#!/bin/sh
# Installs the Debian packages a make target needs: tools/setup.sh LIST...
# with LIST one of the package lists below (run when none is given). As root
# it installs what is missing; otherwise it names what is missing and stops
# with a non-zero status. tools/setup.sh --list LIST... prints the lists'
# packages, one a line, and installs nothing.
#
# To add a list for a new target, define PACKAGES_<name> below; it is then
# accepted as a LIST argument. Each port's own packages are in its folder
# (SRC/RTL/AL/<PORT>/packages, one line) and make the list of the port's
# name in lower case (with the run list's packages). An entry
# PACKAGE(COMMAND) is wanted only where COMMAND is not on PATH: npm comes
# with NodeSource's nodejs, and Debian's npm package would not install
# beside that.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
ports=$(sed -n 's/^\([A-Z0-9_]*\)$/\1/p' "$top/SRC/RTL/AL/PORTS")
port_packages() { cat "$top/SRC/RTL/AL/$1/packages" 2>/dev/null; }

# Building the library, the font files and the programs, and running them.
PACKAGES_run="cmake make g++ pkg-config libpng-dev libsdl2-dev libfreetype-dev \
xfonts-base unifont xfonts-unifont xfonts-wqy"
# The test suite: GoogleTest, and a virtual X server with input for the
# window tests.
PACKAGES_test="$PACKAGES_run libgtest-dev libgmock-dev xvfb xdotool xauth"
# Every port's list; the test suite also builds and runs every board's
# firmware images.
for port in $ports; do
  lower=$(echo "$port" | tr A-Z a-z)
  eval "PACKAGES_$lower=\"\$PACKAGES_run $(port_packages "$port" | tr '\n' ' ')\""
  PACKAGES_test="$PACKAGES_test $(port_packages "$port" | tr '\n' ' ')"
done
# The Arduino library's examples (make arduino): Debian's arduino-builder
# and Arduino AVR core, beside the AVR port's packages; the test suite
# builds and runs them too.
PACKAGES_arduino="$PACKAGES_avr $(cat "$top/SRC/RTL/AL/AVR/ARDUINO/packages" | tr '\n' ' ')"
PACKAGES_test="$PACKAGES_test $(cat "$top/SRC/RTL/AL/AVR/ARDUINO/packages" | tr '\n' ' ')"
# The size report: both cross compilers.
PACKAGES_footprint="$PACKAGES_run gcc-avr avr-libc binutils-avr gcc-arm-none-eabi libnewlib-arm-none-eabi"
# The benchmarks, and valgrind for their instruction counts (bench-cortexm
# builds the test configuration, hence GoogleTest).
PACKAGES_bench="$PACKAGES_run libbenchmark-dev libgtest-dev libgmock-dev valgrind xvfb xauth"
# The libFuzzer targets: clang with its sanitizer and fuzzer runtimes, and
# llvm's symbolizer so that a finding comes with a readable stack; libelf
# for the harnesses' ELF reader (fuzz_elf).
PACKAGES_fuzz="$PACKAGES_run clang libclang-rt-14-dev llvm libelf-dev"
# The docs: make docs runs doxygen over the headers; make test-docs runs the
# pages' commands in a git clone (Python reads the pages); make
# docs-pictures draws with the built programs.
PACKAGES_docs="$PACKAGES_run doxygen git python3"
PACKAGES_test="$PACKAGES_test git python3 doxygen"

list_only=0
if [ "${1:-}" = "--list" ]; then list_only=1; shift; fi

[ $# -eq 0 ] && set -- run

wanted=""
for list in "$@"; do
  case "$list" in
    *[!a-z0-9_]*|"") echo "setup.sh: bad list name '$list'" >&2; exit 2 ;;
  esac
  eval "pkgs=\${PACKAGES_$list-}"
  if [ -z "$pkgs" ]; then
    echo "setup.sh: no package list '$list' (known: $(set | sed -n 's/^PACKAGES_\([a-z0-9_]*\)=.*/\1/p' | tr '\n' ' '))" >&2
    exit 2
  fi
  wanted="$wanted $pkgs"
done

if [ "$list_only" -eq 1 ]; then
  for p in $wanted; do echo "${p%%(*}"; done | awk '!seen[$0]++'
  exit 0
fi

missing=""
for p in $wanted; do
  case "$p" in
    *"("*")")
      command=${p#*(}
      p=${p%%(*}
      command -v "${command%)}" >/dev/null 2>&1 && continue ;;
  esac
  case " $missing " in *" $p "*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "VLKIT ($*) needs these Debian packages, which are not installed:$missing" >&2
  echo "Install them as root (apt-get install$missing) or run this command as root." >&2
  exit 1
fi

echo "Installing missing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || { echo "apt-get update failed" >&2; exit 1; }
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing || { echo "apt-get install failed" >&2; exit 1; }
