// VL_INSRC.h - TEMPORARY local copy of the input-source interface until the
// shared header lands in SRC/RTL/AL/COMMON; removed at that merge.
#ifndef VL_INSRC_H
#define VL_INSRC_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS
BOOL VL_KeySourceWaiting(BOOL DropPointerStates);
UINT16 VL_KeySourceRead(void);
BOOL VL_PointerSourceReset(void);
void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take);
void VL_PointerSourceCursor(BOOL Show);
VL_END_DECLS

#endif
