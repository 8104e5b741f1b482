/** @file VL_PDAL.h
 * PDAL, the Pointing Device Abstraction Layer: presence, cursor, position
 * and the primary button. */
#ifndef VL_PDAL_H
#define VL_PDAL_H

#include "VL_TYPES.h"

/** @defgroup vl_pointer Pointing device (PDAL, Pointing Device Abstraction Layer)
 * The pointing-device operations a port provides.
 * @ingroup vl_port
 * @{ */

VL_BEGIN_DECLS

/** Resets the device; the cursor is hidden afterwards. Locks around the device access.
 * @return TRUE if a pointing device is present, FALSE if not. */
BOOL VL_InitPointingDevice(void);
/** Shows the cursor. Requests are counted as a mouse driver counts them (a hide needs a show to
 * undo it); the message source pairs them, so the cursor shows exactly while VL_GetMessage
 * waits. Locks around the device access. */
void VL_OpenPointingDeviceCursor(void);
/** Hides the cursor, counted as VL_OpenPointingDeviceCursor says. Locks around the device
 * access. */
void VL_ClosePointingDeviceCursor(void);
/** Position in logical screen pixels (it may lie off the screen) and VL_PDS_BUTTONDOWN or
 * VL_PDS_BUTTONUP for the primary button only. All three pointers must be valid: none is tested
 * for NULL. Locks around the device access. */
void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus);

/** @} */

VL_END_DECLS

#endif /* VL_PDAL_H */
