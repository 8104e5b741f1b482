// VL_CMTERM.cpp - UART0 of the mps2-an385 board (CMSDK APB UART) as a
// terminal's line at 115 200 baud: the receive interrupt puts received
// bytes in the terminal source's ring (the poll decodes them); sending, for
// the fault report only, polls the transmitter.
#include "VL_CMHW.h"
#include "VL_CMPORT.h"
#include "VL_TERMSRC.h"
#include "VL_TMAL.h"

namespace {

// QEMU offers the next received byte as soon as one was read, so a burst
// arrives at once: bytes go to the ring while it has room, and then the
// receive interrupt is switched off and QEMU holds the rest until the poll
// pulls again (a real line at 115 200 baud brings one byte in 87 us).
void Pull() {
    while (VL_CM_UART_STATE & VL_CM_UART_STATE_RXFULL) {
        if (!VL_TermRoom()) {
            VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN;
            return;
        }
        VL_TermReceive(static_cast<UINT8>(VL_CM_UART_DATA));
    }
    VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN | VL_CM_UART_CTRL_RXINT;
}

}  // namespace

extern "C" {

void VL_CmSerialInit(void) {
    VL_TermInit();
    VL_CM_UART_BAUDDIV = VL_CM_CPU_HZ / 115200u;
    VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN | VL_CM_UART_CTRL_RXINT;
    VL_CM_NVIC_ISER0 = 1u << VL_CM_UART0_RX_IRQ;
}

void VL_CmSerialSend(uint8_t Byte) {
    while (VL_CM_UART_STATE & VL_CM_UART_STATE_TXFULL) {
    }
    VL_CM_UART_DATA = Byte;
}

void VL_CmUart0RxIrq(void) {
    VL_CM_UART_INTSTATUS = VL_CM_UART_INT_RX;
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
