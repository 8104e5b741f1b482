// VL_DCS.cpp - the DCS display controller over the port's bus: the start,
// the window and its cache, pixels and runs.
#include "VL_DCS.h"

#include "VL_DCSBUS.h"
#include "VL_GIALCOM.h"
#include "VL_ROM.h"
#include "VL_TMAL.h"

namespace {

constexpr UINT8 kColumnSet = VL_DCS_CMD_COLUMN_SET;
constexpr UINT8 kPageSet = VL_DCS_CMD_PAGE_SET;
constexpr UINT8 kMemoryWrite = VL_DCS_CMD_MEMORY_WRITE;
constexpr UINT8 kThenWait = VL_DCS_THEN_WAIT;

// The start-up sequence of the controller chosen (VL_DCSPANELS.h).
#define VL_DCS_BYTE(b) static_cast<UINT8>(b),
const UINT8 kStartSequence[] VL_ROM_ATTR = {VL_DCS_START(VL_DCS_BYTE)};
#undef VL_DCS_BYTE

// Screen coordinates become the controller's by these; -1 marks "no window
// sent" in the cache below, which no screen coordinate of a clear reaches.
constexpr INT16 kScreenX = VL_DCS_SCREEN_X;
constexpr INT16 kScreenY = VL_DCS_SCREEN_Y;
static_assert(kScreenX - VL_DCS_RAM_X != 1 && kScreenY - VL_DCS_RAM_Y != 1,
              "the window cache's -1 would be the glass's first column or row");

// The window last sent; x1 = -1 (and y1 = -1) means none since the start.
INT16 gX1 = -1;
INT16 gX2;
INT16 gY1 = -1;
INT16 gY2;

}  // namespace

#if VL_DCS_PIXEL_BYTES == 3
// The VGA default palette in RGB666: each 8-bit channel keeps its top 6
// bits, in the top of its byte.
#define VL_DCS_RGB666(r, g, b) {(r) & 0xFC, (g) & 0xFC, (b) & 0xFC},
extern "C" const UINT8 VL_DcsPalette[16][3] VL_ROM_ATTR = {VL_VGA_PALETTE(VL_DCS_RGB666)};
#undef VL_DCS_RGB666
#else
// The VGA default palette in RGB565: each 8-bit channel keeps its top 5 or
// 6 bits.
#define VL_DCS_RGB565(r, g, b) static_cast<UINT16>((((r) >> 3) << 11) | (((g) >> 2) << 5) | ((b) >> 3)),
extern "C" const UINT16 VL_DcsPalette[16] VL_ROM_ATTR = {VL_VGA_PALETTE(VL_DCS_RGB565)};
#undef VL_DCS_RGB565
#endif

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
        VL_DcsBusRange(kColumnSet, static_cast<UINT16>(x1 + kScreenX), static_cast<UINT16>(x2 + kScreenX));
        gX1 = x1;
        gX2 = x2;
    }
    if (y1 != gY1 || y2 > gY2) {
        VL_DcsBusRange(kPageSet, static_cast<UINT16>(y1 + kScreenY), static_cast<UINT16>(y2 + kScreenY));
        gY1 = y1;
        gY2 = y2;
    }
    VL_DcsBusCommand(kMemoryWrite);
}

// The pixel's bytes one by one: a port whose bus writes are inline code
// gets a pixel without any call.
void VL_DcsPixel(INT16 x, INT16 y, VL_COLOR Color) {
    VL_DcsWindow(x, y, x, y);
    const VL_DCSPIXEL c = VL_DcsColour(Color);
#if VL_DCS_PIXEL_BYTES == 3
    VL_DcsBusData(static_cast<UINT8>(c >> 16));
#endif
    VL_DcsBusData(static_cast<UINT8>(static_cast<UINT16>(c) >> 8));
    VL_DcsBusData(static_cast<UINT8>(c));
}

// A run of at most 128 rows: 128 rows of the widest glass stay below 65536
// pixels, and the count needs no 32-bit arithmetic.
static_assert(VL_DCS_PANEL_WIDTH * 128L <= 0xFFFF, "a run of 128 rows must fit in 16 bits");
void VL_DcsFill(INT16 x1, INT16 y1, INT16 x2, INT16 y2, VL_COLOR Color) {
    VL_DcsWindow(x1, y1, x2, y2);
    const UINT16 width = static_cast<UINT16>(x2 - x1 + 1);
    UINT16 rows = static_cast<UINT16>(y2 - y1 + 1);
    const VL_DCSPIXEL c = VL_DcsColour(Color);
    do {
        const UINT16 n = rows > 128 ? 128 : rows;
        VL_DcsBusRun(static_cast<UINT16>(width * n), c);
        rows = static_cast<UINT16>(rows - n);
    } while (rows > 0);
}

#if VL_DCS_HAS_BORDER
// The bands above and below the screen across the glass, then the strips
// left and right of it.
void VL_DcsClearBorder(void) {
    constexpr INT16 left = VL_DCS_RAM_X - kScreenX, top = VL_DCS_RAM_Y - kScreenY;
    constexpr INT16 right = left + VL_DCS_PANEL_WIDTH - 1, bottom = top + VL_DCS_PANEL_HEIGHT - 1;
    if (top < 0) VL_DcsFill(left, top, right, -1, 0);
    if (bottom >= VL_DCS_SCREEN_HEIGHT) VL_DcsFill(left, VL_DCS_SCREEN_HEIGHT, right, bottom, 0);
    if (left < 0) VL_DcsFill(left, 0, -1, VL_DCS_SCREEN_HEIGHT - 1, 0);
    if (right >= VL_DCS_SCREEN_WIDTH) VL_DcsFill(VL_DCS_SCREEN_WIDTH, 0, right, VL_DCS_SCREEN_HEIGHT - 1, 0);
}
#endif

void VL_DcsFinish(void) { VL_DcsBusFinish(); }
