// VL_CMUART.cpp - UART0 of the mps2-an385 board (CMSDK APB UART), the
// board's line to the harness, and the hooks of the shared serial-event
// module: the receive interrupt puts received bytes in its ring (the main
// line decodes them); sending polls the transmitter.
#include "VL_CMCLOCK.h"
#include "VL_CMHW.h"
#include "VL_CMLINE.h"
#include "VL_CMPORT.h"
#include "VL_SERIN.h"
#include "VL_TMAL.h"

namespace {

uint32_t SavedPrimask = 0;  // the serial module never nests its section

void Pull() { VL_CmLinePull(VL_SerinRoom, VL_SerinReceive); }

}  // namespace

extern "C" {

void VL_CmSerialInit(void) {
    VL_SerinInit();
    VL_CmLineStart();
}

void VL_CmSerialSend(uint8_t Byte) { VL_CmLineSend(Byte); }

void VL_CmUart0RxIrq(void) {
    VL_CmLineAcknowledge();
    Pull();
}

void VL_CmProgramEnded(void) { VL_SerinReportEnd(); }

void VL_SerinSend(UINT8 Byte) { VL_CmSerialSend(Byte); }

// A request starts a wait for the host: the busy clock stops until the
// reply is in, so neither the wait, nor sending the request, nor the
// decoding of the reply, whose interrupts fall wherever the host's timing
// puts them, is counted.
void VL_SerinAsking(UINT8 Kind) {
    if (Kind == VL_SERIN_REQUEST) VL_CmRequestClock = VL_CmClockRead();
    VL_CmClockPause();
}

// The clock stopped at the request runs again once the reply is in.
void VL_SerinAnswered(void) { VL_CmClockResume(); }

void VL_SerinEnter(void) {
    SavedPrimask = VL_CmPrimask();
    VL_CmMaskInterrupts();
}

void VL_SerinLeave(void) {
    if ((SavedPrimask & 1u) == 0) VL_CmUnmaskInterrupts();
}

// Both ways the receiver is pulled: before the main line decodes, and after
// (it may have emptied a ring that was full, with bytes held back).
void VL_SerinAllow(BOOL On) {
    VL_CmMaskInterrupts();
    Pull();
    if (On) VL_CmUnmaskInterrupts();
}

// Called with interrupts masked: WFI still wakes on a pending interrupt,
// which then runs in the short unmasked window, so no wake-up is lost. The
// window opens also when VL_Lock masked interrupts: the only handlers are
// the receive interrupt and the timer, which touch no toolkit state.
void VL_SerinSleep(void) {
    VL_CmWaitForInterrupt();
    VL_CmUnmaskInterrupts();
    VL_CmMaskInterrupts();
}

// A 'W' is carried out inside the keyboard poll, under VL_Lock. With
// interrupts masked, a byte arriving during the wait would stay pending and
// keep WFI from sleeping (a busy spin), so the wait lets them in, for the
// same reason as VL_SerinSleep's window.
void VL_SerinWait(UINT16 Milliseconds) {
    const bool masked = (VL_CmPrimask() & 1u) != 0;
    VL_CmUnmaskInterrupts();
    VL_WaitMilliseconds(Milliseconds);
    if (masked) VL_CmMaskInterrupts();
}

}  // extern "C"
