#!/bin/sh
# Fetches Debian's own kernel for the QEMU board tests into DIR, without
# installing it: the linux-image package linux-image-amd64 points at is
# downloaded with apt-get and unpacked with dpkg-deb; the compressed image
# is unpacked once more to DIR/vmlinux (QEMU boots the ELF image directly,
# which saves the decompression at every boot). Ends with status 0 and a
# message when it cannot (no network, no apt): the tests then skip.
#   sh kernel.sh DIR
set -u
dir=$1
[ -f "$dir/vmlinux" ] && [ -d "$dir/root/lib/modules" ] && exit 0
say() { echo "linuxfbboard kernel: $*"; }
for tool in apt-get apt-cache dpkg-deb xz; do
  command -v $tool > /dev/null || { say "$tool is missing: the QEMU tests will skip"; exit 0; }
done
pkg=$(apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[^ ]*\)$/\1/p' | head -n 1)
[ -n "$pkg" ] || { say "apt knows no linux-image-amd64: the QEMU tests will skip"; exit 0; }
mkdir -p "$dir" && cd "$dir" || exit 0
rm -rf root ./*.deb
if ! apt-get download "$pkg" > download.log 2>&1; then
  say "cannot download $pkg (see $dir/download.log): the QEMU tests will skip"
  exit 0
fi
dpkg-deb -x ./*.deb root || { say "cannot unpack $pkg"; exit 0; }
rm -f ./*.deb
# The xz stream inside the bzImage starts at its magic bytes.
image=$(ls root/boot/vmlinuz-* | head -n 1)
offset=$(grep -abo "$(printf '\3757zXZ\000')" "$image" 2>/dev/null | head -n 1 | cut -d: -f1)
if [ -z "$offset" ] || ! tail -c +$((offset + 1)) "$image" | xz -dc > vmlinux.part 2>/dev/null; then
  # xz stops with an error at the bytes after the stream; the image is whole.
  :
fi
if [ -s vmlinux.part ] && [ "$(head -c 4 vmlinux.part | od -An -c | tr -d ' ')" = "177ELF" ]; then
  mv vmlinux.part vmlinux
else
  rm -f vmlinux.part
  cp "$image" vmlinux  # not unpacked: boots too, only slower
fi
say "$pkg ready in $dir"
