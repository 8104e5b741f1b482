/* VL_GIALCOM.h - what every display port shares: the start-up state of the
 * six screen and clip globals (defined once, in VL_GIALVAR.cpp) and the one
 * VGA default palette. Internal to the porting layer; C-compatible. */
#ifndef VL_GIALCOM_H
#define VL_GIALCOM_H

#include "VL_GIAL.h"

VL_BEGIN_DECLS

/* The VGA default palette as {red, green, blue}, colour index order (host-side
 * users: PNG writer, windows, harnesses). */
extern const UINT8 VL_VgaPaletteRgb[16][3];

VL_END_DECLS

/* The success path of VL_InitGraphEnv: X1 = Y1 = 0, VL_XCoordMax = Width - 1,
 * VL_YCoordMax = Height - 1, the clip rectangle the whole screen. The caller
 * holds the lock. Inline: each port has one call, where six stores are
 * smaller than a call. */
static inline void VL_GialScreenReady(INT16 Width, INT16 Height) {
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_XCoordMax = (INT16)(Width - 1);
    VL_YCoordMax = (INT16)(Height - 1);
    VL_ClipRegionX2 = VL_XCoordMax;
    VL_ClipRegionY2 = VL_YCoordMax;
}

/* The failure path: X1 = Y1 = 0, VL_XCoordMax = VL_YCoordMax = X2 = Y2 = 0, so
 * only pixel (0, 0) passes the clip test. The caller holds the lock. */
static inline void VL_GialScreenFailed(void) {
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_XCoordMax = 0;
    VL_YCoordMax = 0;
    VL_ClipRegionX2 = 0;
    VL_ClipRegionY2 = 0;
}

/* The same 16 colours as an X-macro, X(red, green, blue) in index order, so a
 * port builds its own table at compile time (RGB565 in program memory on a
 * small MCU) from the one list. */
#define VL_VGA_PALETTE(X)                                                                            \
    X(0x00, 0x00, 0x00) X(0x00, 0x00, 0xAA) X(0x00, 0xAA, 0x00) X(0x00, 0xAA, 0xAA)                  \
    X(0xAA, 0x00, 0x00) X(0xAA, 0x00, 0xAA) X(0xAA, 0x55, 0x00) X(0xAA, 0xAA, 0xAA)                  \
    X(0x55, 0x55, 0x55) X(0x55, 0x55, 0xFF) X(0x55, 0xFF, 0x55) X(0x55, 0xFF, 0xFF)                  \
    X(0xFF, 0x55, 0x55) X(0xFF, 0x55, 0xFF) X(0xFF, 0xFF, 0x55) X(0xFF, 0xFF, 0xFF)

#endif /* VL_GIALCOM_H */
