/* VL_VGAPAL.cpp - the VGA default palette as an RGB table, for the host-side
 * users (PNG screenshots, the PC window, the board harnesses). */
#include "VL_GIALCOM.h"

#define VL_PAL_ENTRY(r, g, b) {r, g, b},
extern "C" const UINT8 VL_VgaPaletteRgb[16][3] = {VL_VGA_PALETTE(VL_PAL_ENTRY)};
#undef VL_PAL_ENTRY
