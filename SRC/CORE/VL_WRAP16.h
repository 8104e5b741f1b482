/* VL_WRAP16.h - 16-bit coordinate sums that wrap the same way everywhere.
 *
 * Two INT16 added in plain C++ are added as int: where int is 16 bits that
 * sum can overflow, which is undefined. These helpers add in unsigned 16-bit
 * arithmetic (always defined, modulo 65536) and narrow explicitly, so a
 * coordinate that runs past 32767 wraps to a negative one on every target. */
#ifndef VL_WRAP16_H
#define VL_WRAP16_H

#include "VL_TYPES.h"

/* a + b, wrapped to 16 bits. */
static inline INT16 VL_Add16(INT16 a, INT16 b) { return (INT16)(UINT16)((UINT16)a + (UINT16)b); }

/* a - b, wrapped to 16 bits. */
static inline INT16 VL_Sub16(INT16 a, INT16 b) { return (INT16)(UINT16)((UINT16)a - (UINT16)b); }

/* a + Len - 1, the last coordinate a run of Len pixels from a covers,
 * wrapped to 16 bits. */
static inline INT16 VL_Last16(INT16 a, INT16 Len) { return (INT16)(UINT16)((UINT16)a + (UINT16)Len - 1u); }

#endif /* VL_WRAP16_H */
