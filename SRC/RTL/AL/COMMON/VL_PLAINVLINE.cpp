/* VL_PLAINVLINE.cpp - the portable vertical line under its public name, one archive member of
 * libvlkit-portkit.a: a port built outside this tree against the installed
 * core gets it only where its own objects leave it undefined. */
#include "VL_GIAL.h"

extern "C" void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    VL_PutVerticalLineByPixels(x, y, Len, Color);
}
