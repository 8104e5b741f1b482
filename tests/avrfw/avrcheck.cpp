// avrcheck.cpp - a small firmware for the board tests and benchmarks, built
// for the AVR and for the PC (the PC build gives the reference screens). It
// draws through the three pixel operations only (no text, so no glyphs) and
// reads keys and the pointer in a message-loop shape:
//   printable keys: 'c' clear to the next colour, 'l' clipped lines,
//     'p' clipped pixels, 'f' a filled block, 'w' a 100 ms wait;
//     on the AVR only: 'r' runaway (interrupts off, endless loop),
//     'k' crash (a jump outside the flash), 'o' stack overflow,
//     'z' a call through a null pointer (to the reset vector).
//   other keys: a bar in row (key code - 0x80) * 4 in the key code's colour.
//   pointer: a pixel where it is while the primary button is down.
//   Esc ends the program.
#include "VL.h"
#include "VL_TMAL.h"

#if defined(__AVR__)
#include <avr/interrupt.h>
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

#if defined(__AVR__)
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
