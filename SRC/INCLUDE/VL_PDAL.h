/* VL_PDAL.h - pointing-device layer: presence, cursor, position and the
 * primary button. */
#ifndef VL_PDAL_H
#define VL_PDAL_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* Each call locks around its device access. VL_InitPointingDevice resets the device: TRUE if one
 * is present, FALSE if not; the cursor is hidden afterwards. */
BOOL VL_InitPointingDevice(void);
/* Show and hide the cursor. Requests are counted as a mouse driver counts them (a hide needs a
 * show to undo it); the message source pairs them, so the cursor shows exactly while
 * VL_GetMessage waits. */
void VL_OpenPointingDeviceCursor(void);
void VL_ClosePointingDeviceCursor(void);
/* Position in logical screen pixels (it may lie off the screen) and VL_PDS_BUTTONDOWN or
 * VL_PDS_BUTTONUP for the primary button only. All three pointers must be valid: none is tested
 * for NULL. */
void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus);

VL_END_DECLS

#endif /* VL_PDAL_H */
