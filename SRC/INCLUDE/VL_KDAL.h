/** @file VL_KDAL.h
 * KDAL, the Keyboard Device Abstraction Layer: takes one waiting keystroke,
 * never blocks. */
#ifndef VL_KDAL_H
#define VL_KDAL_H

#include "VL_TYPES.h"

/** @defgroup vl_keyboard Keyboard (KDAL, Keyboard Device Abstraction Layer)
 * The one keyboard operation a port provides.
 * @ingroup vl_port
 * @{ */

VL_BEGIN_DECLS

/** VL_VK_NONE and *pKeyASCII untouched when no keystroke waits; otherwise the keystroke is
 * consumed, its character byte stored (if pKeyASCII is not NULL) and its virtual key code
 * returned, which is VL_VK_NONE for a character key and for any key outside the key tables. Never
 * blocks; locks around the device access. */
VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII);

/** @} */

VL_END_DECLS

#endif /* VL_KDAL_H */
