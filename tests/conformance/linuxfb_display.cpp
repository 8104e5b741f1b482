// linuxfb_display.cpp - the Linux framebuffer port's display for the
// conformance suite, on the stand-in framebuffer (tools/linuxfbboard/fakefb.h)
// in the pixel format LINUXFB_FORMAT names. The memory starts out holding
// 0xA5 everywhere, as a panel just switched on holds anything; a byte
// outside the logical screen that changes, or a pixel that is not one
// palette value, is a fault.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display_port.h"
#include "fakefb.h"

#ifndef LINUXFB_FORMAT
#error "LINUXFB_FORMAT names the stand-in's pixel format"
#endif

// The input side is not part of this program; the display's step-mode end
// (not used here) waits on it.
extern "C" void VL_LfbAwaitEvent(void) {}

namespace conformance {

namespace {

constexpr uint8_t kPowerUpFill = 0xA5;
linuxfbboard::FakeFormat Format;
std::string Path;
std::string Fault;
uint8_t *Memory = nullptr;  // the file, mapped as the port maps it

void PowerUp() {
    if (!linuxfbboard::FormatByName(LINUXFB_FORMAT, &Format)) abort();
    // One stand-in per test process (each test runs in its own).
    Path = "/tmp/vlkit-conformance-linuxfb." + std::to_string(getpid());
    std::string e;
    if (!linuxfbboard::CreateFake(Path, Format, kPowerUpFill, &e)) abort();
    // Removed when the test's process ends.
    atexit([] {
        unlink(Path.c_str());
        unlink((Path + ".info").c_str());
    });
    const int fd = open(Path.c_str(), O_RDWR);
    void *m = mmap(nullptr, static_cast<size_t>(linuxfbboard::FakeBytes(Format)), PROT_READ | PROT_WRITE, MAP_SHARED,
                   fd, 0);
    if (fd < 0 || m == MAP_FAILED) abort();
    close(fd);
    Memory = static_cast<uint8_t *>(m);
    setenv("VL_FBDEV", Path.c_str(), 1);
    setenv("VL_TTY", "none", 1);
    if (Format.scale != 0) {
        setenv("VL_FBSCALE", std::to_string(Format.scale).c_str(), 1);
    } else {
        unsetenv("VL_FBSCALE");
    }
    Fault.clear();
}

}  // namespace

const DisplayPort kDisplayPort = {
    "Linux framebuffer " LINUXFB_FORMAT,
    320,
    240,
    PowerUp,
    // No framebuffer there: the port reports the failure.
    [] { setenv("VL_FBDEV", "/nonexistent/fb0", 1); },
    [](uint8_t *indices) {
        std::vector<uint8_t> picture;
        std::string e;
        if (!linuxfbboard::ReadScreen(Memory, Format, &picture, &e) && Fault.empty()) Fault = e;
        std::copy(picture.begin(), picture.end(), indices);
    },
    [](const uint8_t *indices) { linuxfbboard::LoadScreen(Memory, Format, indices); },
    [] {
        std::string e;
        if (!linuxfbboard::CheckOutside(Memory, Format, kPowerUpFill, &e) && Fault.empty()) Fault = e;
        return Fault;
    },
    1,
};

}  // namespace conformance
