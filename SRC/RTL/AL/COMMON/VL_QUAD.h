// VL_QUAD.h - a rotary encoder's two quadrature contacts decoded by a
// state table, one step per detent: the contacts rest open (both read 1
// with pull-ups) at every detent and pass 01, 00, 10 (one way) or 10, 00,
// 01 (the other) between two. A transition that changes both contacts at
// once is impossible for a working encoder and is ignored, and a contact
// that bounces goes back and forth, which adds nothing. No heap; int may
// be 16 bits. Internal to the porting layer.
#ifndef VL_QUAD_H
#define VL_QUAD_H

#include "VL_TYPES.h"

// 2 bytes.
typedef struct {
    UINT8 Last;   // the contacts at the last sample: bit 1 A, bit 0 B
    INT8 Moved;   // quarter steps since the last detent
} VL_QUAD;

VL_BEGIN_DECLS

// At rest at a detent.
void VL_QuadInit(VL_QUAD *Quad);

// One sample (bit 1 contact A, bit 0 contact B, 1 = open). Returns +1 for
// a step clockwise (contact A closes first: 11, 01, 00, 10, 11), -1 for
// one counter-clockwise, 0 otherwise. A step counts when the contacts come back
// to the detent more than half a detent's way from where they left it.
INT8 VL_QuadSample(VL_QUAD *Quad, UINT8 Contacts);

VL_END_DECLS

#endif  // VL_QUAD_H
