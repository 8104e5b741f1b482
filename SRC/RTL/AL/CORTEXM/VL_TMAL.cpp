// VL_TMAL.cpp - the millisecond wait of the Cortex-M port: SysTick counts
// 1 ms periods of the 25 MHz processor clock while the core sleeps.
//
// The timer runs only during a wait, so an idle board waiting for serial
// input has no timer to wake it (under QEMU's -icount that keeps the virtual
// clock still); the busy clock (VL_CMCLOCK.h) stands still during the wait.
// Each period sets COUNTFLAG and pends the SysTick exception, which wakes WFI
// also while VL_Lock masks interrupts; the pending state is cleared by hand,
// because with interrupts masked its handler cannot run.
#include "VL_TMAL.h"

#include "VL_CMCLOCK.h"
#include "VL_CMHW.h"

extern "C" void VL_CmSysTickIrq(void) {}

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    if (Milliseconds == 0) return;
    VL_CM_SYST_CSR = 0;
    VL_CM_SYST_RVR = VL_CM_CPU_HZ / 1000u - 1u;
    VL_CM_SYST_CVR = 0;
    (void)VL_CM_SYST_CSR;  // reading clears a stale COUNTFLAG
    VL_CM_SYST_CSR = VL_CM_SYST_CSR_ENABLE | VL_CM_SYST_CSR_TICKINT | VL_CM_SYST_CSR_CPUCLK;
    UINT16 left = Milliseconds;
    VL_CmClockPause();
    while (left != 0) {
        VL_CmWaitForInterrupt();
        if (VL_CM_SYST_CSR & VL_CM_SYST_CSR_COUNTFLAG) --left;
        VL_CM_SCB_ICSR = VL_CM_SCB_ICSR_PENDSTCLR;
    }
    VL_CM_SYST_CSR = 0;
    VL_CM_SCB_ICSR = VL_CM_SCB_ICSR_PENDSTCLR;
    VL_CmClockResume();
}
