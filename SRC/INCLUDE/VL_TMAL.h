/** @file VL_TMAL.h
 * TMAL, the Timer Abstraction Layer: the platform's millisecond wait, the one
 * timing service the toolkit's programs use (the tour's idle animation).
 * Every port provides it: the PC port sleeps in a window and advances a
 * virtual clock when headless; the boards count a hardware timer. */
#ifndef VL_TMAL_H
#define VL_TMAL_H

#include "VL_TYPES.h"

/** @defgroup vl_timer Timer (TMAL, Timer Abstraction Layer)
 * The one timing service; only the tour's idle animation uses it.
 * @ingroup vl_port
 * @{ */

VL_BEGIN_DECLS

/** Returns after about Milliseconds ms (0 returns at once). Takes no lock
 * and may be called with or without VL_Lock held. */
void VL_WaitMilliseconds(UINT16 Milliseconds);

/** @} */

VL_END_DECLS

#endif /* VL_TMAL_H */
