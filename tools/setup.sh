#!/bin/sh
# Installs the Debian packages that building, testing and running VLKIT need.
# As root it installs what is missing; otherwise it names what is missing and
# stops with a non-zero status.
set -u

PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpng-dev \
libfreetype-dev libsdl2-dev xfonts-base unifont xfonts-unifont xfonts-wqy xvfb xdotool xauth"
# make cortexm, its board tests (qemuboard) and make bench-cortexm.
PACKAGES="$PACKAGES gcc-arm-none-eabi libnewlib-arm-none-eabi qemu-system-arm libelf-dev valgrind"

missing=""
for p in $PACKAGES; do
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
