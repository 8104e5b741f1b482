/* VL_LINESTEP.h - one error accumulator of the line stepper, shared by the
 * portable line and a port's own line that steps in 16 bits (the DOS
 * port's), so both step the same pixels. Internal to the porting layer. */
#ifndef VL_LINESTEP_H
#define VL_LINESTEP_H

#include "VL_TYPES.h"

/* Adds d and reports whether the accumulator reached i (it then loses i).
 * The accumulator stays below i, so "acc + d >= i" is tested as
 * "d >= i - acc", which cannot overflow 16 bits. */
static inline BOOL VL_LineStep(UINT16 *pAcc, UINT16 d, UINT16 i) {
    const UINT16 Room = (UINT16)(i - *pAcc);
    if (d >= Room) {
        *pAcc = (UINT16)(d - Room);
        return TRUE;
    }
    *pAcc = (UINT16)(*pAcc + d);
    return FALSE;
}

#endif /* VL_LINESTEP_H */
