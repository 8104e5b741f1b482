/* VL_CMCLOCK.c - the busy clock (see VL_CMCLOCK.h). */
#include "VL_CMCLOCK.h"

volatile uint32_t VL_CmRequestClock;

void VL_CmClockStart(void) {
    VL_CM_TIMER0_CTRL = 0;
    VL_CM_TIMER0_RELOAD = 0xFFFFFFFFu;
    VL_CM_TIMER0_VALUE = 0xFFFFFFFFu;
    VL_CmClockResume();
}
