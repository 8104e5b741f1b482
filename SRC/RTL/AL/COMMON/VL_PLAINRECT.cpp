/* VL_PLAINRECT.cpp - the portable filled rectangle under its public name, one archive member of
 * libvlkit-portkit.a: a port built outside this tree against the installed
 * core gets it only where its own objects leave it undefined. */
#include "VL_GIAL.h"

extern "C" void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    VL_PutFilledRectangleByRows(x, y, Width, Height, Color);
}
