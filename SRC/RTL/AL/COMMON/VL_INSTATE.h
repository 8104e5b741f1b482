/* VL_INSTATE.h - the shared input layer's own state, between its keyboard
 * and pointer halves. Internal to VL_INKDAL.cpp and VL_INPDAL.cpp. */
#ifndef VL_INSTATE_H
#define VL_INSTATE_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* Bits of VL_InFlags: a pointer reset was done, it found a pointer, the
 * next sample is the first after it. */
#define VL_IN_RESET_DONE 1
#define VL_IN_INSTALLED 2
#define VL_IN_FIRST_SAMPLE 4
extern UINT8 VL_InFlags;

/* TRUE once a pointer reset found no pointer: queued pointer states are then
 * dropped, as nothing samples them. */
static inline BOOL VL_InDropPointerStates(void) {
    return (VL_InFlags & (VL_IN_RESET_DONE | VL_IN_INSTALLED)) == VL_IN_RESET_DONE ? TRUE : FALSE;
}

VL_END_DECLS

#endif /* VL_INSTATE_H */
