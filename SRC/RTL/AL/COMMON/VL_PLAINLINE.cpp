/* VL_PLAINLINE.cpp - the portable stepping line under its public name, one archive member of
 * libvlkit-portkit.a: a port built outside this tree against the installed
 * core gets it only where its own objects leave it undefined. */
#include "VL_GIAL.h"

extern "C" void VL_PutLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color) {
    VL_PutLineByPixels(x1, y1, x2, y2, Color);
}
