// VL_CMTERM.cpp - UART0 of the mps2-an385 board (CMSDK APB UART) as a
// terminal's line at 115 200 baud: the receive interrupt puts received
// bytes in the terminal source's ring (the poll decodes them); sending, for
// the fault report only, polls the transmitter.
#include "VL_CMHW.h"
#include "VL_CMLINE.h"
#include "VL_CMPORT.h"
#include "VL_TERMSRC.h"
#include "VL_TMAL.h"

namespace {

void Pull() { VL_CmLinePull(VL_TermRoom, VL_TermReceive); }

}  // namespace

extern "C" {

void VL_CmSerialInit(void) {
    VL_TermInit();
    VL_CmLineStart();
}

void VL_CmSerialSend(uint8_t Byte) { VL_CmLineSend(Byte); }

void VL_CmUart0RxIrq(void) {
    VL_CmLineAcknowledge();
    Pull();
}

void VL_CmProgramEnded(void) {}

// Called with interrupts masked (VL_Lock): WFI still wakes on a pending
// interrupt, which runs in the short unmasked window after it.
__attribute__((noinline)) void VL_TermSleep(void) {
    VL_CmMaskInterrupts();
    Pull();
    if (VL_TermSource.Head == VL_TermSource.Tail) VL_CmWaitForInterrupt();
    VL_CmUnmaskInterrupts();
    VL_CmMaskInterrupts();
}

// With interrupts masked a byte arriving during the wait would stay pending
// and keep the wait's WFI from sleeping, so the wait lets them in.
void VL_TermPause(void) {
    VL_CmMaskInterrupts();
    Pull();
    VL_CmUnmaskInterrupts();
    VL_WaitMilliseconds(1);
    VL_CmMaskInterrupts();
}

}  // extern "C"
