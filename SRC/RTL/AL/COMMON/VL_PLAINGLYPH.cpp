/* VL_PLAINGLYPH.cpp - the portable glyph drawing for a port that has none of its own: the
 * plain pixel path, pixel for pixel. */
#include "VL_GIAL.h"

extern "C" void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                            INT16 Height, VL_COLOR Color) {
    VL_PutGlyphByPixels(x, y, Bits, Size, Width, Height, Color);
}
