// VL_DCS.cpp - the DCS display controller over the port's bus.
#include "VL_DCS.h"

#include "VL_DCSBUS.h"
#include "VL_GIALCOM.h"
#include "VL_ROM.h"
#include "VL_TMAL.h"

namespace {

// DCS commands.
constexpr UINT8 kSoftwareReset = 0x01;
constexpr UINT8 kSleepOut = 0x11;
constexpr UINT8 kDisplayOn = 0x29;
constexpr UINT8 kColumnSet = 0x2A;
constexpr UINT8 kPageSet = 0x2B;
constexpr UINT8 kMemoryWrite = 0x2C;
constexpr UINT8 kAccessControl = 0x36;  // MADCTL
constexpr UINT8 kPixelFormat = 0x3A;    // COLMOD

// The start-up sequence: command, parameter count, parameters. A count
// with kThenWait added has one more byte, the milliseconds the controller
// needs before the next command.
constexpr UINT8 kThenWait = 0x80;
const UINT8 kStartSequence[] VL_ROM_ATTR = {
    kSoftwareReset, kThenWait | 0, 5,  // the registers need 5 ms to reset
    kSleepOut, kThenWait | 0, 120,     // the supply and clocks need 120 ms
    kPixelFormat, 1, 0x55,             // 16 bits a pixel
    kAccessControl, 1, 0x28,           // row/column exchange (landscape), BGR panel
    kDisplayOn, 0,
};

// The window last sent; x1 = -1 (and y1 = -1) means none since the start.
INT16 gX1 = -1;
INT16 gX2;
INT16 gY1 = -1;
INT16 gY2;

// One 16-bit parameter, high byte first. A macro, not a function: a port
// whose bus writes are inline code gets a window without any call.
#define VL_DCS_WORD(w)                                                      \
    do {                                                                    \
        VL_DcsBusData(static_cast<UINT8>(static_cast<UINT16>(w) >> 8));     \
        VL_DcsBusData(static_cast<UINT8>(w));                               \
    } while (0)

}  // namespace

// The VGA default palette in RGB565: each 8-bit channel keeps its top 5 or
// 6 bits.
#define VL_DCS_RGB565(r, g, b) static_cast<UINT16>((((r) >> 3) << 11) | (((g) >> 2) << 5) | ((b) >> 3)),
extern "C" const UINT16 VL_DcsPalette[16] VL_ROM_ATTR = {VL_VGA_PALETTE(VL_DCS_RGB565)};
#undef VL_DCS_RGB565

void VL_DcsStart(void) {
    VL_DcsBusStart();
    // A reset pulse of at least 10 us; the controller is ready for
    // commands 5 ms after its end.
    VL_DcsBusReset(TRUE);
    VL_WaitMilliseconds(1);
    VL_DcsBusReset(FALSE);
    VL_WaitMilliseconds(5);
    gX1 = -1;
    gY1 = -1;
    const UINT8 *p = kStartSequence;
    while (p < kStartSequence + sizeof kStartSequence) {
        VL_DcsBusCommand(VL_ROM_BYTE(p++));
        const UINT8 n = VL_ROM_BYTE(p++);
        for (UINT8 i = n & static_cast<UINT8>(~kThenWait); i > 0; --i) VL_DcsBusData(VL_ROM_BYTE(p++));
        if (n & kThenWait) VL_WaitMilliseconds(VL_ROM_BYTE(p++));
    }
}

// The controller writes along the column range and wraps to the next page
// only past its end, and every caller sends exactly the window's pixels:
// so the page range last sent serves if it starts at y1 and reaches y2,
// and for one row the column range serves if it starts at x1 and reaches
// x2. The runs of a glyph row then need no page command each.
void VL_DcsWindow(INT16 x1, INT16 y1, INT16 x2, INT16 y2) {
    if (x1 != gX1 || (x2 != gX2 && (y1 != y2 || x2 > gX2))) {
        VL_DcsBusRange(kColumnSet, static_cast<UINT16>(x1), static_cast<UINT16>(x2));
        gX1 = x1;
        gX2 = x2;
    }
    if (y1 != gY1 || y2 > gY2) {
        VL_DcsBusRange(kPageSet, static_cast<UINT16>(y1), static_cast<UINT16>(y2));
        gY1 = y1;
        gY2 = y2;
    }
    VL_DcsBusCommand(kMemoryWrite);
}

void VL_DcsPixel(INT16 x, INT16 y, VL_COLOR Color) {
    VL_DcsWindow(x, y, x, y);
    const UINT16 c = VL_DcsColour(Color);
    VL_DCS_WORD(c);
}

void VL_DcsFill(INT16 x1, INT16 y1, INT16 x2, INT16 y2, VL_COLOR Color) {
    VL_DcsWindow(x1, y1, x2, y2);
    UINT32 left = static_cast<UINT32>(x2 - x1 + 1) * static_cast<UINT16>(y2 - y1 + 1);
    const UINT16 c = VL_DcsColour(Color);
    while (left > 0) {
        const UINT16 n = left > 0xFFFFUL ? 0xFFFFU : static_cast<UINT16>(left);
        VL_DcsBusRun(n, c);
        left -= n;
    }
}

void VL_DcsFinish(void) { VL_DcsBusFinish(); }

#undef VL_DCS_WORD
