// VL_GIAL.cpp - display layer of the AVR port: a 320x240 MIPI DCS controller
// (ILI9341 class) on SPI. The controller holds the pixels; the MCU keeps no
// frame buffer. Colour indices become RGB565 of the VGA default palette.
// RAM: the SPI window cache (8 bytes).
#include "VL_GIAL.h"

#include <avr/pgmspace.h>

#include "VL_AVRPORT.h"
#include "VL_AVRSPI.h"
#include "VL_CLIPRUN.h"
#include "VL_GIALCOM.h"
#include "VL_MTAL.h"
#include "VL_TMAL.h"

namespace {

constexpr INT16 kWidth = 320;
constexpr INT16 kHeight = 240;

// The VGA default palette in RGB565: each 8-bit channel keeps its top 5 or 6 bits.
#define VL_RGB565(r, g, b) static_cast<UINT16>((((r) >> 3) << 11) | (((g) >> 2) << 5) | ((b) >> 3)),
const UINT16 kPalette565[16] PROGMEM = {VL_VGA_PALETTE(VL_RGB565)};
#undef VL_RGB565

inline UINT16 Rgb565(VL_COLOR c) { return pgm_read_word(&kPalette565[c & 0x0F]); }

// Start-up after a hardware reset: software reset, sleep out, 16-bit pixels,
// landscape with BGR panel order (MADCTL MV|BGR: 320 columns, 240 pages,
// origin top left), display on. Command, parameter count, parameters.
const UINT8 kInit[] PROGMEM = {
    0x01, 0,           // SWRESET
    0x11, 0,           // SLPOUT
    0x3A, 1, 0x55,     // COLMOD: 16 bits a pixel
    0x36, 1, 0x28,     // MADCTL: row/column exchange, BGR
    0x29, 0,           // DISPON
};

void SendInit() {
    UINT8 i = 0;
    while (i < sizeof kInit) {
        const UINT8 cmd = pgm_read_byte(&kInit[i++]);
        UINT8 n = pgm_read_byte(&kInit[i++]);
        VL_AvrSpiCommand(cmd);
        while (n-- > 0) VL_AvrSpiByte(pgm_read_byte(&kInit[i++]));
        // The controller wants 5 ms after a software reset and 120 ms after
        // sleep out before the next command.
        if (cmd == 0x01) VL_WaitMilliseconds(5);
        if (cmd == 0x11) VL_WaitMilliseconds(120);
    }
}

void Fill(INT16 cols, INT16 rows, VL_COLOR Color) {
    VL_AvrSpiWindow(0, 0, static_cast<INT16>(cols - 1), static_cast<INT16>(rows - 1));
    UINT32 left = static_cast<UINT32>(cols) * static_cast<UINT16>(rows);
    const UINT16 c = Rgb565(Color);
    while (left > 0) {
        const UINT16 n = left > 0xFFFFUL ? 0xFFFFU : static_cast<UINT16>(left);
        VL_AvrSpiRun(n, c);
        left -= n;
    }
}

}  // namespace

extern "C" {

UINT16 VL_AvrRgb565(VL_COLOR Color) { return Rgb565(Color); }

// Resets the controller by its reset pin, sends the start-up sequence and
// clears the screen to colour 0, as a PC display shows black when its mode
// is set. Always succeeds: an SPI display cannot be asked whether it is there.
BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    VL_AvrSpiInit();
    VL_AVR_DISPLAY_PORT &= static_cast<UINT8>(~_BV(VL_AVR_PIN_RST));
    VL_WaitMilliseconds(1);
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_RST);
    VL_WaitMilliseconds(5);
    SendInit();
    VL_GialScreenReady(kWidth, kHeight);
    Fill(kWidth, kHeight, 0);
    VL_Unlock();
    return TRUE;
}

// Waits for the last byte to leave; the controller keeps showing the screen.
void VL_EndGraphEnv(void) {
    VL_Lock();
    VL_AvrSpiDrain();
    VL_Unlock();
}

// The clip test is inclusive on all four edges and signed; the screen
// bounds are checked as well, so globals set by hand never reach outside.
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (x < VL_ClipRegionX1 || x > VL_ClipRegionX2 || y < VL_ClipRegionY1 || y > VL_ClipRegionY2) return;
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    VL_AvrSpiWindow(x, y, x, y);
    const UINT16 c = Rgb565(Color);
    VL_AvrSpiByte(static_cast<UINT8>(c >> 8));
    VL_AvrSpiByte(static_cast<UINT8>(c));
}

// Same effect as one clipped VL_PutPixel per pixel from x to x + Len - 1:
// clipped once, one window, one run.
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipRun(x, y, Len, kWidth, kHeight, &first, &last)) return;
    VL_AvrSpiWindow(first, y, last, y);
    VL_AvrSpiRun(static_cast<UINT16>(last - first + 1), Rgb565(Color));
}

// Fills exactly 0..VL_XCoordMax x 0..VL_YCoordMax without any clip test.
void VL_FillBackground(VL_COLOR Color) {
    INT16 cols = VL_XCoordMax >= kWidth ? kWidth : static_cast<INT16>(VL_XCoordMax + 1);
    INT16 rows = VL_YCoordMax >= kHeight ? kHeight : static_cast<INT16>(VL_YCoordMax + 1);
    if (cols <= 0 || rows <= 0) return;
    Fill(cols, rows, Color);
}

}  // extern "C"
