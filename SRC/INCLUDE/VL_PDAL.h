/* VL_PDAL.h - pointing-device layer: presence, cursor, position and the
 * primary button. */
#ifndef VL_PDAL_H
#define VL_PDAL_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

BOOL VL_InitPointingDevice(void);
void VL_OpenPointingDeviceCursor(void);
void VL_ClosePointingDeviceCursor(void);
/* All three pointers must be valid. */
void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus);

VL_END_DECLS

#endif /* VL_PDAL_H */
