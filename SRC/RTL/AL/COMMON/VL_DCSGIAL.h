/* VL_DCSGIAL.h - the display layer over a DCS controller (VL_DCS.h), shared
 * by every port with such a display: VL_DCSGIAL.cpp holds the start, the end
 * and the plain operations, VL_DCSFAST.cpp the fast paths. Internal to the
 * porting layer. */
#ifndef VL_DCSGIAL_H
#define VL_DCSGIAL_H

#include "VL_GIAL.h"

VL_BEGIN_DECLS

/* The clipped rectangle x .. x + Width - 1, y .. y + Height - 1 (each
 * extent >= 1; parts past 32767 are never drawn) as one window and one run:
 * the pixels of one clipped VL_PutPixel each. The horizontal line, the
 * vertical line and the filled rectangle all end here. */
void VL_DcsClippedFill(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);

VL_END_DECLS

#endif /* VL_DCSGIAL_H */
