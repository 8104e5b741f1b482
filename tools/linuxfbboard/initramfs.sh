#!/bin/sh
# Makes the QEMU board's initramfs: busybox (Debian's busybox-static), the
# kernel modules of the emulated display (bochs DRM, whose fbdev emulation
# gives /dev/fb0) and of virtio input with evdev, each after the modules it
# needs (modules.dep), the program and FNT/, and an /init that loads them,
# waits for the devices and runs the program in step mode, then powers off.
#   sh initramfs.sh KERNEL_ROOT PROGRAM FNT_DIR OUT.cpio
set -eu
root=$1 program=$2 fnt=$3 out=$4
busybox=$(command -v busybox || true)
[ -n "$busybox" ] && file -L "$busybox" 2>/dev/null | grep -q "statically linked" ||
  busybox=/bin/busybox
moddir=$(ls -d "$root"/lib/modules/* | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/m" "$work/app" "$work/proc" "$work/sys" "$work/dev"
cp "$busybox" "$work/bin/busybox"
for tool in sh mount insmod sleep poweroff ls cat echo sed; do ln -s busybox "$work/bin/$tool"; done
cp "$program" "$work/app/program"
cp -r "$fnt" "$work/app/FNT"

# Each wanted module after the modules it needs (the "depends=" field of
# its modinfo: the package has no modules.dep, which depmod makes when it
# is installed).
loaded=""
module() {
  p=$(find "$moddir/kernel" -name "$1.ko" -o -name "$(echo $1 | tr _ -).ko" | head -n 1)
  [ -n "$p" ] || { echo "initramfs: no module $1" >&2; exit 1; }
  echo "$p"
}
add() {
  case " $loaded " in *" $1 "*) return ;; esac
  for d in $(strings -a "$(module "$1")" | sed -n 's/^depends=//p' | tr ',' ' '); do add "$d"; done
  # (sh has no local variables: the path is looked up again after the
  # recursion.)
  cp "$(module "$1")" "$work/m/$1.ko"
  loaded="$loaded $1"
}
for m in bochs virtio_pci virtio_input evdev; do add "$m"; done

{
  echo '#!/bin/sh'
  echo 'mount -t proc proc /proc; mount -t sysfs sys /sys; mount -t devtmpfs dev /dev'
  for m in $loaded; do echo "insmod /m/$m.ko"; done
  # The display and the two virtio input devices (keyboard, tablet; the
  # built-in AT keyboard is there as well, so the count of event nodes
  # says nothing) may appear after their modules have loaded. The program
  # needs all three: waited for as long as it takes, which the harness's
  # deadline for the boot bounds.
  cat <<'WAIT'
ready() {
  [ -e /dev/fb0 ] || return 1
  n=0
  for e in $(sed -n '/^N: Name="QEMU Virtio/,/^H:/s/^H:.*\(event[0-9]*\).*/\1/p' /proc/bus/input/devices); do
    [ -e /dev/input/$e ] && n=$((n+1))
  done
  [ $n = 2 ]
}
while ! ready; do sleep 0.01; done
WAIT
  echo 'cd /app && VL_EVDEV_STEP=1 ./program; echo "vlkit: exit $?"'
  echo 'poweroff -f'
} > "$work/init"
chmod +x "$work/init"
(cd "$work" && find . | cpio -o -H newc --quiet) > "$out"
