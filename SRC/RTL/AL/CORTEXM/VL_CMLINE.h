// VL_CMLINE.h - UART0 of the mps2-an385 board (CMSDK APB UART) as a line
// of received bytes into a ring, shared by the board's two line sources
// (the serial event protocol, VL_CMUART.cpp, and the terminal keyboard,
// VL_CMTERM.cpp): each passes its ring's room test and store.
#ifndef VL_CMLINE_H
#define VL_CMLINE_H

#include "VL_CMHW.h"
#include "VL_TYPES.h"

// The divider only matters on hardware (115200 Bd from 25 MHz); QEMU
// ignores the rate but wants a valid divider (16 or more).
static inline void VL_CmLineStart(void) {
    VL_CM_UART_BAUDDIV = VL_CM_CPU_HZ / 115200u;
    VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN | VL_CM_UART_CTRL_RXINT;
    VL_CM_NVIC_ISER0 = 1u << VL_CM_UART0_RX_IRQ;
}

// Polls the transmitter.
static inline void VL_CmLineSend(uint8_t Byte) {
    while (VL_CM_UART_STATE & VL_CM_UART_STATE_TXFULL) {
    }
    VL_CM_UART_DATA = Byte;
}

// The receiver holds one byte; QEMU offers the next as soon as it was read,
// so a burst arrives at once (a real line at 115 200 baud brings one byte
// in 87 us). Bytes go to the ring while it has room; when it has none the
// receive interrupt is switched off and QEMU holds the rest, until the main
// line, about to decode, pulls again.
static inline void VL_CmLinePull(BOOL (*Room)(void), void (*Store)(UINT8)) {
    while (VL_CM_UART_STATE & VL_CM_UART_STATE_RXFULL) {
        if (!Room()) {
            VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN;
            return;
        }
        Store(static_cast<UINT8>(VL_CM_UART_DATA));
    }
    VL_CM_UART_CTRL = VL_CM_UART_CTRL_TXEN | VL_CM_UART_CTRL_RXEN | VL_CM_UART_CTRL_RXINT;
}

// The receive interrupt's own part: its flag cleared.
static inline void VL_CmLineAcknowledge(void) { VL_CM_UART_INTSTATUS = VL_CM_UART_INT_RX; }

#endif  // VL_CMLINE_H
