// machine.h - one boot of Debian's kernel in qemu-system-x86_64 for the
// Linux port's board tests: the emulated VGA (bochs DRM, /dev/fb0), a
// virtio keyboard and tablet, the serial console in a file, and QEMU's
// machine protocol (QMP) on a private socket for input and screendumps.
#ifndef LINUXFBBOARD_MACHINE_H
#define LINUXFBBOARD_MACHINE_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qmp.h"

namespace linuxfbboard {

class Machine {
public:
    ~Machine();
    // Makes the initramfs (initramfs.sh beside this program's sources,
    // given as script) with the program and fonts, and boots the kernel
    // unpacked in kernelDir (kernel.sh). False with *error set.
    bool Start(const std::string &script, const std::string &kernelDir, const std::string &program,
               const std::string &fonts, std::string *error);
    // The next line of the serial console; false when QEMU ended or
    // nothing came for timeoutMs.
    bool ReadLine(std::string *line, int timeoutMs, bool *ended);
    // One QMP input-send-event with these events (JSON objects).
    bool SendEvents(const std::vector<std::string> &events, std::string *error);
    // The screen as RGB triples, width x height, once the guest has nothing
    // left to run (AwaitIdle): call it after the program's wait line.
    bool Screendump(std::vector<uint8_t> *rgb, int *width, int *height, std::string *error);
    void Stop();

private:
    // One QMP command; its answer line in *answer when given.
    bool Command(const std::string &json, std::string *error, std::string *answer = nullptr);
    bool AwaitIdle(std::string *error);
    pid_t pid_ = -1;
    int qmp_ = -1;
    int serial_ = -1;  // the console file, read as it grows
    std::string dir_;
    cortexmboard::QmpReader qmpReader_;
    std::string serialBuffer_;
};

}  // namespace linuxfbboard

#endif  // LINUXFBBOARD_MACHINE_H
