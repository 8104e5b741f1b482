/** @file VL_MTAL.h
 * MTAL, the Multi-Threading Abstraction Layer: the toolkit's lock. Calls
 * nest: a thread that holds the lock may take it again and keeps it until
 * the outermost VL_Unlock. */
#ifndef VL_MTAL_H
#define VL_MTAL_H

#include "VL_TYPES.h"

/** @defgroup vl_lock Lock (MTAL, Multi-Threading Abstraction Layer)
 * The re-entrant lock around every access to the display, the clip region,
 * the input devices and the operations tables.
 * @ingroup vl_port
 * @{ */

VL_BEGIN_DECLS

/** Takes the lock, waiting while another thread holds it; its holder may take it again. A
 * single-threaded port may do nothing. */
void VL_Lock(void);
/** Gives back one level: the lock is free after the outermost VL_Unlock. */
void VL_Unlock(void);

/** @} */

VL_END_DECLS

#endif /* VL_MTAL_H */
