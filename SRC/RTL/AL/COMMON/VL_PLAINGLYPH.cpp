/* VL_PLAINGLYPH.cpp - the portable glyph drawing under its public name, one archive member of
 * libvlkit-portkit.a: a port built outside this tree against the installed
 * core gets it only where its own objects leave it undefined. */
#include "VL_GIAL.h"

extern "C" void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                            INT16 Height, VL_COLOR Color) {
    VL_PutGlyphByPixels(x, y, Bits, Size, Width, Height, Color);
}
