/* VL_PLAINLINE.cpp - the portable stepping line for a port that has none of its own: the
 * plain pixel path, pixel for pixel. */
#include "VL_GIAL.h"

extern "C" void VL_PutLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color) {
    VL_PutLineByPixels(x1, y1, x2, y2, Color);
}
