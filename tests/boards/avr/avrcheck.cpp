// avrcheck.cpp - a small firmware for the board tests and benchmarks, built
// for the AVR and for the PC (the PC build gives the reference screens). It
// draws through the pixel operations and the glyph fast path (text for the
// 't' and 'h' keys) and reads keys and the pointer in a message-loop shape:
//   printable keys: 'c' clear to the next colour, 'l' clipped lines,
//     'p' clipped pixels, 'f' a filled block, 'w' a 100 ms wait,
//     'v' vertical lines and filled rectangles, 'g' glyph bitmaps, both
//     through the display layer's fast paths, across the clip edges;
//     't' a line of 20 ASCII characters and 'h' one of 10 GB2312
//     characters, 8x16 and 16x16 text for the benchmarks;
//     on the AVR only: 'r' runaway (interrupts off, endless loop),
//     'k' crash (a jump outside the flash), 'o' stack overflow,
//     'z' a call through a null pointer (to the reset vector);
//     's' (a filled block everywhere) first a transaction of another
//     device on the display's SPI bus, at its own slower clock.
//   other keys: a bar in row (key code - 0x80) * 4 in the key code's colour.
//   pointer: a pixel where it is while the primary button is down.
//   Esc ends the program.
#include "VL.h"
#include "VL_TMAL.h"

#if defined(__AVR__)
#include <avr/interrupt.h>
#include <avr/io.h>

#include "VL_AVRSPISHARE.h"
#endif

namespace {

UINT8 gColour = 1;

void Lines() {
    VL_Lock();
    const INT16 x1 = VL_ClipRegionX1, y1 = VL_ClipRegionY1, x2 = VL_ClipRegionX2, y2 = VL_ClipRegionY2;
    VL_ClipRegionX1 = 20;
    VL_ClipRegionY1 = 30;
    VL_ClipRegionX2 = 299;
    VL_ClipRegionY2 = 209;
    for (INT16 y = 0; y < 240; y = static_cast<INT16>(y + 7)) {
        VL_PutHorizontalLine(static_cast<INT16>(y - 50), y, static_cast<INT16>(y + 3), static_cast<VL_COLOR>(y & 15));
    }
    VL_PutHorizontalLine(-32768, 100, 32767, 14);
    VL_PutHorizontalLine(300, 101, 32767, 13);
    VL_PutHorizontalLine(10, 102, 0, 12);
    VL_PutHorizontalLine(10, 103, -5, 12);
    VL_ClipRegionX1 = x1;
    VL_ClipRegionY1 = y1;
    VL_ClipRegionX2 = x2;
    VL_ClipRegionY2 = y2;
    VL_PutHorizontalLine(315, 239, 100, 10);
    VL_PutHorizontalLine(-10, 0, 15, 11);
    VL_Unlock();
}

void Pixels() {
    VL_Lock();
    for (INT16 i = -3; i < 330; i = static_cast<INT16>(i + 11)) {
        VL_PutPixel(i, static_cast<INT16>(i * 3 / 4), static_cast<VL_COLOR>(i & 15));
        VL_PutPixel(static_cast<INT16>(319 - i), static_cast<INT16>(i * 3 / 4), 15);
    }
    VL_PutPixel(-1, 5, 4);
    VL_PutPixel(320, 5, 4);
    VL_PutPixel(5, 240, 4);
    VL_Unlock();
}

void Block() {
    VL_Lock();
    for (INT16 y = 60; y < 180; ++y) VL_PutHorizontalLine(80, y, 160, gColour);
    VL_Unlock();
}

// Clip rectangle for the fast-path checks; the previous one is given back.
struct ClipTo {
    INT16 x1, y1, x2, y2;
    ClipTo(INT16 a, INT16 b, INT16 c, INT16 d)
        : x1(VL_ClipRegionX1), y1(VL_ClipRegionY1), x2(VL_ClipRegionX2), y2(VL_ClipRegionY2) {
        VL_ClipRegionX1 = a;
        VL_ClipRegionY1 = b;
        VL_ClipRegionX2 = c;
        VL_ClipRegionY2 = d;
    }
    ~ClipTo() {
        VL_ClipRegionX1 = x1;
        VL_ClipRegionY1 = y1;
        VL_ClipRegionX2 = x2;
        VL_ClipRegionY2 = y2;
    }
};

void Verticals() {
    VL_Lock();
    {
        ClipTo clip(10, 20, 300, 200);
        for (INT16 x = 0; x < 320; x = static_cast<INT16>(x + 9)) {
            VL_PutVerticalLine(x, static_cast<INT16>(x - 100), static_cast<INT16>(x / 2 + 1), static_cast<VL_COLOR>(x & 15));
        }
        VL_PutVerticalLine(150, -32768, 32767, 14);
        VL_PutVerticalLine(151, 32000, 32767, 13);
        VL_PutVerticalLine(152, 50, 0, 12);
        VL_PutFilledRectangle(-5, -5, 30, 40, 9);
        VL_PutFilledRectangle(290, 190, 100, 100, 10);
        VL_PutFilledRectangle(100, 100, 0, 10, 11);
        VL_PutFilledRectangle(100, 100, 10, -1, 11);
        VL_PutFilledRectangle(-32768, 60, 32767, 3, 12);
    }
    VL_PutFilledRectangle(200, 210, 200, 100, 5);
    VL_PutVerticalLine(319, 230, 50, 6);
    VL_Unlock();
}

// Strokes that run down several rows, alone and beside other ink, cut by
// every clip edge: a port may send each as one window.
void Strokes() {
    static const VL_FONTBUFBYTE kStrokes[32] = {
        0x18, 0x18, 0x18, 0x18, 0x3C, 0x3C, 0x5A, 0x5A, 0x5A, 0x99, 0x81, 0x81, 0xFF, 0xFF, 0x00, 0x18,
        0xC0, 0x03, 0xC0, 0x03, 0xC0, 0x03, 0xDB, 0x03, 0xDB, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x80,
    };
    VL_Lock();
    {
        ClipTo clip(60, 170, 250, 200);
        for (INT16 i = 0; i < 9; ++i) {
            const INT16 x = static_cast<INT16>(52 + i * 24);
            const INT16 y = static_cast<INT16>(160 + (i % 4) * 9);
            VL_PutGlyph(x, y, kStrokes, 16, 8, 16, static_cast<VL_COLOR>(i + 3));
            VL_PutGlyph(static_cast<INT16>(x + 9), static_cast<INT16>(y + 3), kStrokes + 16, 16, 16, 8,
                        static_cast<VL_COLOR>(i + 5));
        }
    }
    VL_PutGlyph(312, 228, kStrokes, 32, 16, 16, 12);
    VL_Unlock();
}

void Glyphs() {
    static const VL_FONTBUFBYTE kBits[32] = {
        0xFF, 0x01, 0x80, 0x81, 0xAA, 0x55, 0x0F, 0xF0, 0x3C, 0xC3, 0x00, 0xFF, 0x18, 0x24, 0x42, 0x81,
        0xE7, 0x7E, 0x99, 0x66, 0xFE, 0x7F, 0x01, 0x10, 0xC0, 0x03, 0x5A, 0xA5, 0xFF, 0xFF, 0x80, 0x01,
    };
    VL_Lock();
    {
        ClipTo clip(30, 40, 200, 150);
        for (INT16 i = 0; i < 12; ++i) {
            const INT16 x = static_cast<INT16>(22 + i * 16);
            const INT16 y = static_cast<INT16>(33 + i * 10);
            VL_PutGlyph(x, y, kBits, 32, 16, 16, static_cast<VL_COLOR>(i + 1));
            VL_PutGlyph(static_cast<INT16>(x + 3), static_cast<INT16>(y + 50), kBits, 32, 8, 12,
                        static_cast<VL_COLOR>(15 - i));
        }
        VL_PutGlyph(100, 100, kBits, 5, 16, 16, 4);   // bytes run out inside a row
        VL_PutGlyph(120, 100, kBits, 32, 12, 16, 2);  // rows of 12 bits: 2 bytes each
        VL_PutGlyph(140, 100, kBits, 32, 0, 16, 3);
    }
    VL_PutGlyph(-4, -3, kBits, 32, 16, 16, 1);
    VL_PutGlyph(310, 232, kBits, 32, 16, 16, 14);
    VL_PutGlyph(32760, 10, kBits, 32, 16, 16, 13);  // wraps to the left edge
    VL_Unlock();
    Strokes();
}

// Text over what is on the screen: only the ink is written.
void Text(PTEXTSTR Str, INT16 y) {
    VL_TextOut(8, y, static_cast<VL_COLOR>(gColour ^ 8), Str, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

#if defined(__AVR__)
// Three bytes to a device selected by PD4 at F_CPU/16 (a touch controller's
// clock), between display writes.
void OtherDevice() {
    VL_Lock();
    DDRD |= _BV(PD4);
    PORTD |= _BV(PD4);
    VL_AVRSPISAVED saved;
    VL_AvrSpiBegin(_BV(SPR0), 0, &saved);
    PORTD &= static_cast<UINT8>(~_BV(PD4));
    for (UINT8 b = 0xD0; b < 0xD3; ++b) VL_AvrSpiTransfer(b);
    PORTD |= _BV(PD4);
    VL_AvrSpiEnd(&saved);
    VL_Unlock();
}

// Each level keeps a buffer the compiler cannot drop.
UINT16 Deep(UINT16 n) {
    volatile UINT8 buf[32];
    buf[0] = static_cast<UINT8>(n);
    return static_cast<UINT16>(Deep(static_cast<UINT16>(n + 1)) + buf[0]);
}
#endif

}  // namespace

int main() {
    if (!VL_InitGraphEnv()) return 1;
    const BOOL pointer = VL_InitPointingDevice();
    INT16 px = 0, py = 0;
    UINT8 status = 0;
    if (pointer) VL_GetPointingDeviceStatus(&px, &py, &status);
    for (;;) {
        UINT8 ch = 0;
        const VL_VIRTUALKEYCODE vk = VL_GetVirtualKeyCode(&ch);
        if (vk == VL_VK_ESCAPE) break;
        if (vk != VL_VK_NONE) {
            VL_Lock();
            VL_PutHorizontalLine(0, static_cast<INT16>((vk - 0x80) * 4), 40, static_cast<VL_COLOR>(vk & 15));
            VL_Unlock();
        } else if (ch == 'c') {
            gColour = static_cast<UINT8>((gColour + 1) & 15);
            VL_Lock();
            VL_FillBackground(gColour);
            VL_Unlock();
        } else if (ch == 'l') {
            Lines();
        } else if (ch == 'p') {
            Pixels();
        } else if (ch == 'f') {
            Block();
        } else if (ch == 's') {
#if defined(__AVR__)
            OtherDevice();
#endif
            Block();
        } else if (ch == 'v') {
            Verticals();
        } else if (ch == 'g') {
            Glyphs();
        } else if (ch == 't') {
            static TEXTCHAR ascii[] = "Quick brown fox 1234";
            Text(ascii, 200);
        } else if (ch == 'h') {
            // Mode, text, OK, cancel, basic.
            static TEXTCHAR hanzi[] = "\xC4\xA3\xCA\xBD\xCE\xC4\xB1\xBE\xC8\xB7\xB6\xA8\xC8\xA1\xCF\xFB\xBB\xF9\xB1\xBE";
            Text(hanzi, 218);
        } else if (ch == 'w') {
            VL_WaitMilliseconds(100);
#if defined(__AVR__)
        } else if (ch == 'r') {
            cli();
            for (;;) {
            }
        } else if (ch == 'k') {
            reinterpret_cast<void (*)(void)>(0x7FFF0UL)();
        } else if (ch == 'o') {
            Deep(0);
        } else if (ch == 'z') {
            void (*volatile reset)(void) = nullptr;
            reset();
#endif
        }
        if (pointer) {
            VL_GetPointingDeviceStatus(&px, &py, &status);
            if (status == VL_PDS_BUTTONDOWN) {
                VL_Lock();
                VL_PutPixel(px, py, gColour);
                VL_Unlock();
            }
        }
    }
    VL_EndGraphEnv();
    return 0;
}
