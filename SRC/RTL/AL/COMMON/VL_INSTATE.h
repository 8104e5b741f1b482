/* VL_INSTATE.h - the shared input layer's own state, between its keyboard
 * and pointer halves. Internal to VL_INKDAL.cpp and VL_INPDAL.cpp. */
#ifndef VL_INSTATE_H
#define VL_INSTATE_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* TRUE once a pointer reset found no pointer. */
BOOL VL_InDropPointerStates(void);

VL_END_DECLS

#endif /* VL_INSTATE_H */
