/* VL_PLAINVLINE.cpp - the portable vertical line for a port that has none of its own: the
 * plain pixel path, pixel for pixel. */
#include "VL_GIAL.h"

extern "C" void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    VL_PutVerticalLineByPixels(x, y, Len, Color);
}
