/* VL_CMPORT.h - services the Cortex-M port's own files share: the serial
 * line to the board harness, the program's end and the final halt.
 * Internal to the port. */
#ifndef VL_CMPORT_H
#define VL_CMPORT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Enables UART0 (transmit, receive and its receive interrupt). Called once
 * by the start-up code before any constructor runs. */
void VL_CmSerialInit(void);

/* Sends one byte; waits while the transmit buffer is full. Safe from any
 * context, interrupts masked or not (it polls, it never sleeps). */
void VL_CmSerialSend(uint8_t Byte);

/* Reports the end of the program ('X' and the dropped-frame count). */
void VL_CmProgramEnded(void);

/* Masks interrupts and sleeps for good. */
__attribute__((noreturn)) void VL_CmHalt(void);

#ifdef __cplusplus
}
#endif

#endif /* VL_CMPORT_H */
