// scratch.h - what the harness leaves behind if a signal ends it: its
// scratch folders (a stand-in framebuffer and pipes, or a boot's
// initramfs, console file and QMP socket) are removed on SIGINT, SIGTERM
// and SIGHUP as on a normal end, and the processes it starts (the program,
// QEMU) are ended by the kernel whenever the harness ends, so a cancelled
// CI job leaves no QEMU running.
#ifndef LINUXFBBOARD_SCRATCH_H
#define LINUXFBBOARD_SCRATCH_H

#include <sys/types.h>

#include <string>

namespace linuxfbboard {

// Remembers a file or folder to remove if a signal ends the harness; the
// first call installs the handlers. Folders are registered before the
// files in them (they are removed in reverse order). False when the table
// is full or the path too long: that path alone is not removed then.
bool ScratchAdd(const std::string &path);
// Forgets every registered path (the harness removed them itself).
void ScratchClear();
// In a child between fork and exec (harness: the pid before the fork):
// the kernel ends the child when the harness ends, however it ends.
void EndWithHarness(pid_t harness);

}  // namespace linuxfbboard

#endif  // LINUXFBBOARD_SCRATCH_H
