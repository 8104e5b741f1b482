/* VL_PLAINRECT.cpp - the portable filled rectangle for a port that has none of its own: the
 * plain pixel path, pixel for pixel. */
#include "VL_GIAL.h"

extern "C" void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    VL_PutFilledRectangleByRows(x, y, Width, Height, Color);
}
