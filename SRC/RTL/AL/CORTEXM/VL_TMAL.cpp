// VL_TMAL.cpp - the millisecond wait of the Cortex-M port: SysTick counts
// the wait (in periods of up to 600 ms) of the 25 MHz processor clock while
// the core sleeps.
//
// The timer runs only during a wait, so an idle board waiting for serial
// input has no timer to wake it (under QEMU's -icount that keeps the virtual
// clock still); the busy clock (VL_CMCLOCK.h) stands still during the wait.
// A period's end sets COUNTFLAG and pends the SysTick exception, which wakes WFI
// also while VL_Lock masks interrupts; the pending state is cleared by hand,
// because with interrupts masked its handler cannot run.
#include "VL_TMAL.h"

#include "VL_CMCLOCK.h"
#include "VL_CMHW.h"

namespace {

// SysTick counts 24 bits: 671 ms of the 25 MHz clock at most.
constexpr UINT16 kLongestPeriodMs = 600;

}  // namespace

extern "C" void VL_CmSysTickIrq(void) {}

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    if (Milliseconds == 0) return;
    UINT16 left = Milliseconds;
    VL_CmClockPause();
    while (left != 0) {
        // One SysTick period per chunk, not per millisecond: under QEMU each
        // wake-up costs host time, and an hour's wait (VL_SERIN's 'W') is
        // then 6000 wake-ups instead of 3.6 million.
        const UINT16 chunk = left > kLongestPeriodMs ? kLongestPeriodMs : left;
        left = static_cast<UINT16>(left - chunk);
        VL_CM_SYST_CSR = 0;
        VL_CM_SYST_RVR = chunk * (VL_CM_CPU_HZ / 1000u) - 1u;
        VL_CM_SYST_CVR = 0;
        (void)VL_CM_SYST_CSR;  // reading clears a stale COUNTFLAG
        VL_CM_SYST_CSR = VL_CM_SYST_CSR_ENABLE | VL_CM_SYST_CSR_TICKINT | VL_CM_SYST_CSR_CPUCLK;
        for (;;) {
            VL_CmWaitForInterrupt();
            const bool elapsed = (VL_CM_SYST_CSR & VL_CM_SYST_CSR_COUNTFLAG) != 0;
            VL_CM_SCB_ICSR = VL_CM_SCB_ICSR_PENDSTCLR;
            if (elapsed) break;
        }
        VL_CM_SYST_CSR = 0;
        VL_CM_SCB_ICSR = VL_CM_SCB_ICSR_PENDSTCLR;
    }
    VL_CmClockResume();
}
