// dos_display.cpp - the DOS port's display for the conformance suite: its
// register sequences, compiled for the PC (conformance/dos/dos_io.h), run
// on a model of a VGA in mode 12h and of the video BIOS's mode set and get.
// The model has the four 640x480 planes (80 bytes a row, read back through
// tools/dosboard's PlanesToIndices), write modes 0 and 2, the Bit Mask, the
// latches a read loads, the Map Mask and Set/Reset. Faults: a register or
// mode the port never uses, memory reached without FS at A000h, an access
// outside the planes, a pixel outside the logical 320x240 quarter that
// changed, and the controller not back in write mode 0 with Bit Mask FFh
// (all planes enabled) after an operation.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VL_DOSBIOS.h"
#include "VL_MTAL.h"
#include "display_port.h"
#include "planes.h"

// The port's lock masks interrupts; here there are none.
extern "C" void VL_Lock(void) {}
extern "C" void VL_Unlock(void) {}

namespace {

using dosboard::kPlaneBytes;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Video memory as a switched-on card holds it: anything.
constexpr uint8_t kPowerUpFill = 0xA5;

struct Vga {
    // Plane p's bytes at p * kPlaneBytes (the layout PlanesToIndices reads).
    std::string planes;
    // What the planes outside the logical quarter must still hold: as the
    // last mode set (or power-up) left them.
    std::string outside;
    uint8_t latch[4];
    uint8_t gcIndex, seqIndex;
    uint8_t gc[9];
    uint8_t mapMask;
    uint16_t fs;
    uint8_t biosMode;
    bool failNextSet;
    std::string fault;
};
Vga V;

void Fault(const std::string &what) {
    if (V.fault.empty()) V.fault = what;
}

std::string Hex(unsigned v) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return s + "h";
}

void ResetRegisters() {
    std::memset(V.gc, 0, sizeof V.gc);
    V.gc[VL_VGA_GC_BIT_MASK] = 0xFF;
    V.mapMask = 0x0F;
    V.gcIndex = 0;
    V.seqIndex = 0;
}

void PowerUp() {
    V.planes.assign(4 * kPlaneBytes, static_cast<char>(kPowerUpFill));
    V.outside = V.planes;
    std::memset(V.latch, 0, sizeof V.latch);
    ResetRegisters();
    V.fs = 0;
    V.biosMode = 0x03;
    V.failNextSet = false;
    V.fault.clear();
}

// Between operations the controller rests in write mode 0, Bit Mask FFh,
// every plane enabled (what the rest of the program and the BIOS expect).
void CheckResting() {
    if (V.gc[VL_VGA_GC_MODE] != 0x00) Fault("left in mode register " + Hex(V.gc[VL_VGA_GC_MODE]));
    if (V.gc[VL_VGA_GC_BIT_MASK] != 0xFF) Fault("left with Bit Mask " + Hex(V.gc[VL_VGA_GC_BIT_MASK]));
    if ((V.mapMask & 0x0F) != 0x0F) Fault("left with Map Mask " + Hex(V.mapMask));
}

// Rows 240..479 and bytes 40..79 of rows 0..239 are outside the quarter.
void CheckOutside() {
    for (size_t p = 0; p < 4; ++p) {
        for (size_t at = 0; at < kPlaneBytes; ++at) {
            const bool inside = at / 80 < static_cast<size_t>(kHeight) && at % 80 < static_cast<size_t>(kWidth / 8);
            const size_t i = p * kPlaneBytes + at;
            if (!inside && V.planes[i] != V.outside[i]) {
                Fault("plane " + std::to_string(p) + " changed outside the logical screen at row " +
                      std::to_string(at / 80) + ", byte " + std::to_string(at % 80));
                return;
            }
        }
    }
}

bool InPlanes(uint16_t offset, const char *what) {
    if (V.fs != VL_DOS_VIDEO_SEGMENT) {
        Fault(std::string(what) + " with FS = " + Hex(V.fs));
        return false;
    }
    if (offset >= kPlaneBytes) {
        Fault(std::string(what) + " at " + Hex(offset) + ", past the 640x480 planes");
        return false;
    }
    return true;
}

void WriteGc(uint8_t index, uint8_t value) {
    switch (index) {
    case VL_VGA_GC_MODE:
        if (value != 0x00 && value != 0x02) Fault("mode register " + Hex(value) + " (write modes 0 and 2 only)");
        break;
    case VL_VGA_GC_SET_RESET:
    case VL_VGA_GC_ENABLE_SET_RESET:
    case VL_VGA_GC_BIT_MASK:
        break;
    default:
        if (value != 0) Fault("graphics controller register " + Hex(index) + " set to " + Hex(value));
        break;
    }
    if (index < sizeof V.gc) V.gc[index] = value;
}

void WriteByte(uint16_t offset, uint8_t value) {
    if (!InPlanes(offset, "a write")) return;
    const uint8_t mask = V.gc[VL_VGA_GC_BIT_MASK];
    const int mode = V.gc[VL_VGA_GC_MODE] & 3;
    for (int p = 0; p < 4; ++p) {
        if (!(V.mapMask & (1 << p))) continue;
        uint8_t data;
        if (mode == 2) {
            data = (value >> p) & 1 ? 0xFF : 0x00;
        } else if (mode == 0 && (V.gc[VL_VGA_GC_ENABLE_SET_RESET] >> p) & 1) {
            data = (V.gc[VL_VGA_GC_SET_RESET] >> p) & 1 ? 0xFF : 0x00;
        } else if (mode == 0) {
            data = value;
        } else {
            Fault("a write in write mode " + std::to_string(mode));
            return;
        }
        char &b = V.planes[p * kPlaneBytes + offset];
        b = static_cast<char>((data & mask) | (V.latch[p] & ~mask));
    }
}

}  // namespace

void VL_DosOut(UINT16 Port, UINT8 Value) {
    switch (Port) {
    case VL_VGA_GC_INDEX:
        V.gcIndex = Value;
        break;
    case VL_VGA_GC_INDEX + 1:
        WriteGc(V.gcIndex, Value);
        break;
    case VL_VGA_SEQ_INDEX:
        V.seqIndex = Value;
        break;
    case VL_VGA_SEQ_INDEX + 1:
        if (V.seqIndex == VL_VGA_SEQ_MAP_MASK) {
            V.mapMask = Value;
        } else {
            Fault("sequencer register " + Hex(V.seqIndex) + " set to " + Hex(Value));
        }
        break;
    default:
        Fault("a write to port " + Hex(Port));
        break;
    }
}

UINT8 VL_DosIn(UINT16 Port) {
    if (Port == VL_VGA_GC_INDEX + 1) return V.gcIndex < sizeof V.gc ? V.gc[V.gcIndex] : 0;
    if (Port == VL_VGA_SEQ_INDEX + 1 && V.seqIndex == VL_VGA_SEQ_MAP_MASK) return V.mapMask;
    Fault("a read of port " + Hex(Port));
    return 0xFF;
}

void VL_DosSetFs(UINT16 Segment) { V.fs = Segment; }

// Read mode 0: the plane Read Map selects; every read loads all four latches.
UINT8 VL_DosPeek(UINT16 Offset) {
    if (!InPlanes(Offset, "a read")) return 0xFF;
    for (int p = 0; p < 4; ++p) V.latch[p] = static_cast<uint8_t>(V.planes[p * kPlaneBytes + Offset]);
    return V.latch[V.gc[VL_VGA_GC_READ_MAP] & 3];
}

void VL_DosPoke(UINT16 Offset, UINT8 Value) { WriteByte(Offset, Value); }

// A string store: Count writes, one after another.
void VL_DosFillFs(UINT16 Offset, UINT8 Value, UINT16 Count) {
    for (UINT16 i = 0; i < Count; ++i) WriteByte(static_cast<uint16_t>(Offset + i), Value);
}

// Function 00h sets a mode (bit 7 of AL: keep video memory), 0Fh reports it.
// Mode 12h clears the planes; a card told to fail takes text mode 3 instead.
void VL_DosInt10(VL_DosRegs *r) {
    const unsigned ah = r->ax >> 8, al = r->ax & 0xFF;
    if (ah == 0x00) {
        uint8_t mode = static_cast<uint8_t>(al & 0x7F);
        if (mode == 0x12 && V.failNextSet) {
            V.failNextSet = false;
            mode = 0x03;
        }
        V.biosMode = mode;
        ResetRegisters();
        if (mode == 0x12 && !(al & 0x80)) {
            V.planes.assign(4 * kPlaneBytes, '\0');
            V.outside = V.planes;
        }
    } else if (ah == 0x0F) {
        r->ax = static_cast<UINT16>(0x5000 | V.biosMode);
        r->bx = 0;
    } else {
        Fault("int 10h function " + Hex(ah));
    }
}

namespace conformance {

const DisplayPort kDisplayPort = {
    "DOS VGA mode 12h",
    kWidth,
    kHeight,
    PowerUp,
    [] { V.failNextSet = true; },
    [](uint8_t *indices) {
        CheckResting();
        std::vector<uint8_t> picture;
        if (!dosboard::PlanesToIndices(V.planes, kWidth, kHeight, &picture)) Fault("planes of the wrong size");
        std::copy(picture.begin(), picture.end(), indices);
    },
    [](const uint8_t *indices) {
        CheckResting();
        // Eight pixels a byte of each plane (the screen's rows are whole
        // bytes). The suites load the same picture for many cases: the
        // planes' bytes of the last one are kept.
        static_assert(kWidth % 8 == 0, "whole plane bytes a row");
        static std::vector<uint8_t> lastPicture, lastBytes;
        const size_t pixels = static_cast<size_t>(kWidth) * kHeight;
        if (lastPicture.size() != pixels || std::memcmp(lastPicture.data(), indices, pixels) != 0) {
            lastPicture.assign(indices, indices + pixels);
            lastBytes.clear();
            for (int y = 0; y < kHeight; ++y) {
                for (int xb = 0; xb < kWidth / 8; ++xb) {
                    const uint8_t *c = indices + static_cast<size_t>(y) * kWidth + xb * 8;
                    uint8_t bytes[4] = {0, 0, 0, 0};
                    for (int i = 0; i < 8; ++i) {
                        for (int p = 0; p < 4; ++p) bytes[p] = static_cast<uint8_t>(bytes[p] << 1 | ((c[i] >> p) & 1));
                    }
                    lastBytes.insert(lastBytes.end(), bytes, bytes + 4);
                }
            }
        }
        const uint8_t *bytes = lastBytes.data();
        for (int y = 0; y < kHeight; ++y) {
            for (int xb = 0; xb < kWidth / 8; ++xb, bytes += 4) {
                const size_t at = static_cast<size_t>(y) * 80 + xb;
                for (int p = 0; p < 4; ++p) V.planes[p * kPlaneBytes + at] = static_cast<char>(bytes[p]);
            }
        }
    },
    [] {
        CheckResting();
        CheckOutside();
        return V.fault;
    },
    8,
};

}  // namespace conformance
