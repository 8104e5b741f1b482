/* VL_DCSGIAL.h - the display layer over a DCS controller (VL_DCS.h), shared
 * by every port with such a display: VL_DCSGIAL.cpp holds the start, the end
 * and the plain operations, VL_DCSFAST.cpp the fast paths. Internal to the
 * porting layer. */
#ifndef VL_DCSGIAL_H
#define VL_DCSGIAL_H

#include "VL_DCSBUS.h"
#include "VL_GIAL.h"

VL_BEGIN_DECLS

/* The clipped rectangle x .. x + Width - 1, y .. y + Height - 1 (each
 * extent >= 1; parts past 32767 are never drawn) as one window and one run:
 * the pixels of one clipped VL_PutPixel each. The horizontal line, the
 * vertical line and the filled rectangle all end here. */
void VL_DcsClippedFill(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);

/* Where the bus draws whole glyph cells (VL_DCS_BUS_HAS_MASK): a
 * rectangle of the screen (inclusive, screen coordinates) known to hold
 * Color alone: the last fill, less what has been drawn on it since. None
 * when x2 < x1. Every drawing operation keeps it true: a fill replaces it,
 * anything else empties it or takes away the part it drew on. */
#if defined(VL_DCS_BUS_HAS_MASK)
typedef struct {
    INT16 x1, y1, x2, y2;
    VL_COLOR Color;
} VL_DCSPLAIN;
extern VL_DCSPLAIN VL_DcsPlain;

/* Empties VL_DcsPlain. */
static inline void VL_DcsPlainForget(void) { VL_DcsPlain.x2 = -1; }
/* Sets VL_DcsPlain. */
static inline void VL_DcsPlainSet(INT16 x1, INT16 y1, INT16 x2, INT16 y2, VL_COLOR Color) {
    const VL_DCSPLAIN plain = {x1, y1, x2, y2, Color};
    VL_DcsPlain = plain;
}
#else
/* Without whole cells nothing needs to know what is plain. */
static inline void VL_DcsPlainForget(void) {}
static inline void VL_DcsPlainSet(INT16 x1, INT16 y1, INT16 x2, INT16 y2, VL_COLOR Color) {
    (void)x1, (void)y1, (void)x2, (void)y2, (void)Color;
}
#endif

VL_END_DECLS

#endif /* VL_DCSGIAL_H */
