/* VL_CMCLOCK.h - the busy clock: timer 0 counting 25 MHz ticks while the
 * program works, standing still while it waits for the host (from its
 * request until the keyboard or pointer layer has the reply) or in
 * VL_WaitMilliseconds, so its reading is the program's own running time. Under QEMU's -icount a tick is a fixed share of an
 * instruction, which makes it the benchmarks' instruction counter.
 * Internal to the port; 4 bytes of RAM (VL_CmRequestClock). */
#ifndef VL_CMCLOCK_H
#define VL_CMCLOCK_H

#include <stdint.h>

#include "VL_CMHW.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The busy clock when the program last asked the host for input ('R'),
 * read by the board harness for its instruction counts. */
extern volatile uint32_t VL_CmRequestClock;

/* Starts the clock at 0 (the start-up code, just before main). */
void VL_CmClockStart(void);

/* Ticks since VL_CmClockStart, not counting sleeps. */
static inline uint32_t VL_CmClockRead(void) { return 0xFFFFFFFFu - VL_CM_TIMER0_VALUE; }

/* Around every wait (resuming a running clock changes nothing). */
static inline void VL_CmClockPause(void) { VL_CM_TIMER0_CTRL = 0; }
static inline void VL_CmClockResume(void) { VL_CM_TIMER0_CTRL = VL_CM_TIMER_CTRL_ENABLE; }

#ifdef __cplusplus
}
#endif

#endif /* VL_CMCLOCK_H */
