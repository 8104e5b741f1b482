// VL_CMUART.cpp - UART0 of the mps2-an385 board (CMSDK APB UART), the
// board's line to the harness, and the hooks of the shared serial-event
// module: the receive interrupt puts received bytes in its ring (the main
// line decodes them); sending polls the transmitter.
#include "VL_CMCLOCK.h"
#include "VL_CMHW.h"
#include "VL_CMPORT.h"
#include "VL_SERIN.h"
#include "VL_TMAL.h"

namespace {

uint32_t SavedPrimask = 0;  // the serial module never nests its section

// The receiver holds one byte; QEMU offers the next as soon as it was read,
// so a burst arrives at once. Bytes go to the ring while it has room; when
// it has none the receive interrupt is switched off and QEMU holds the
// rest, until the main line, about to decode, pulls again.
void Pull() {
    while (VL_CM_UART_STATE & VL_CM_UART_STATE_RXFULL) {
        if (!VL_SerinRoom()) {
            VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN;
            return;
        }
        VL_SerinReceive(static_cast<UINT8>(VL_CM_UART_DATA));
    }
    VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN | VL_CM_UART_CTRL_RXINT;
}

}  // namespace

extern "C" {

void VL_CmSerialInit(void) {
    VL_SerinInit();
    // The divider only matters on hardware (115200 Bd from 25 MHz); QEMU
    // ignores the rate but wants a valid divider (16 or more).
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
