// fuzz_dcs.cpp - avrboard's emulated display controller on any SPI byte
// stream: after a first byte (unused), each input byte pair is a control
// byte (bit 0 the D/C level; 0xFF deselects instead) and the byte clocked
// in; commands that change how pixels are read or shown (resets, sleep,
// access control, pixel format, inversion, display on/off) go in as NOP,
// after a start that leaves 16-bit pixels in the landscape order. Beside
// the sanitizers' checks,
// a small model of the address window follows the stream and every pixel
// the controller reports as written inside the screen must be where the
// model says, with the value sent.
#include <cstddef>
#include <cstdint>

#include "dcs_display.h"
#include "fuzzcheck.h"

namespace {

struct Model {
    uint8_t command = 0;
    int params = 0;
    uint8_t p[4] = {0, 0, 0, 0};
    int x1 = 0, x2 = avrboard::DcsDisplay::kWidth - 1, y1 = 0, y2 = avrboard::DcsDisplay::kHeight - 1;
    int x = 0, y = 0;
    bool high = false;
    uint8_t hi = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // One controller for every input (a fresh one costs a screen's worth of
    // allocation, far more than a run): each input starts after a
    // deselect, a full-screen window and a NOP, the state the model starts
    // from; the counters are compared as differences.
    static avrboard::DcsDisplay *display = [] {
        auto *d = new avrboard::DcsDisplay();
        const uint8_t start[] = {0x11, 0x3A, 0x55, 0x36, 0x28, 0x29};
        for (size_t i = 0; i < sizeof start; ++i) {
            d->SetTime(200000000ULL * i);  // past every busy time
            d->Byte(start[i], i == 2 || i == 4);
        }
        return d;
    }();
    display->Deselect();
    const uint8_t fullWindow[] = {0x2A, 0, 0, 0x01, 0x3F, 0x2B, 0, 0, 0, 0xEF, 0x00};
    for (size_t i = 0; i < sizeof fullWindow; ++i) display->Byte(fullWindow[i], i != 0 && i != 5 && i != 10);
    const uint64_t bytesBefore = display->bytes();
    const uint64_t pixelsBefore = display->pixelWrites();
    const uint64_t outsideBefore = display->outsideWrites();
    Model m;
    fuzz::Input in(data, size);
    // Reading the whole screen back costs far more than a stream: every
    // 1024th run does it (the first one included, so a replay does).
    static unsigned runs = 0;
    const bool readBack = runs++ % 1024 == 0;
    in.u8();  // the first byte once chose this; kept so the corpus reads the same
    uint64_t sent = 0;
    while (in.left() >= 2) {
        const uint8_t ctl = in.u8();
        uint8_t value = in.u8();
        if (ctl == 0xFF) {
            display->Deselect();
            m.command = 0;
            m.high = false;
            continue;
        }
        const bool isData = (ctl & 1) != 0;
        if (!isData) {
            switch (value) {
                case 0x01: case 0x10: case 0x11: case 0x20: case 0x21: case 0x28: case 0x29: case 0x36: case 0x3A:
                    value = 0x00;
                    break;
                default:
                    break;
            }
        }
        const uint64_t writesBefore = display->pixelWrites();
        display->Byte(value, isData);
        ++sent;
        if (!isData) {
            m.command = value;
            m.params = 0;
            m.high = false;
            if (value == 0x2C) {
                m.x = m.x1;
                m.y = m.y1;
            }
        } else if (m.command == 0x2A || m.command == 0x2B) {
            if (m.params < 4) m.p[m.params++] = value;
            if (m.params == 4) {
                const int a = (m.p[0] << 8) | m.p[1], b = (m.p[2] << 8) | m.p[3];
                if (m.command == 0x2A) {
                    m.x1 = a;
                    m.x2 = b;
                } else {
                    m.y1 = a;
                    m.y2 = b;
                }
                m.params = 5;
            }
        } else if (m.command == 0x2C) {
            if (!m.high) {
                m.high = true;
                m.hi = value;
            } else {
                m.high = false;
                FUZZ_CHECK(display->pixelWrites() == writesBefore + 1, "a completed pixel was not counted");
                if (m.x < avrboard::DcsDisplay::kWidth && m.y < avrboard::DcsDisplay::kHeight) {
                    const uint16_t want = static_cast<uint16_t>((m.hi << 8) | value);
                    FUZZ_CHECK(display->Pixel(m.x, m.y) == want, "pixel (%d,%d) is %04X, sent %04X", m.x, m.y,
                               display->Pixel(m.x, m.y), want);
                }
                if (++m.x > m.x2) {
                    m.x = m.x1;
                    if (++m.y > m.y2) m.y = m.y1;
                }
                continue;
            }
        }
        FUZZ_CHECK(display->pixelWrites() == writesBefore, "a pixel counted without its second byte");
    }
    FUZZ_CHECK(display->bytes() - bytesBefore == sent, "%llu bytes counted, %llu sent",
               static_cast<unsigned long long>(display->bytes() - bytesBefore), static_cast<unsigned long long>(sent));
    FUZZ_CHECK(display->outsideWrites() - outsideBefore <= display->pixelWrites() - pixelsBefore,
               "more writes outside than written");
    if (!readBack) return 0;
    const uint8_t *indices = display->Indices();
    for (int i = 0; i < avrboard::DcsDisplay::kWidth * avrboard::DcsDisplay::kHeight; ++i) {
        FUZZ_CHECK(indices[i] < 16, "index %u at %d", indices[i], i);
    }
    return 0;
}
