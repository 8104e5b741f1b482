/* VL_ARDUINO.h - starting VLKIT from an Arduino sketch. The Arduino core
 * keeps main, timer 0, millis() and delay(); the toolkit waits with delay(),
 * draws through the SPI library (one SPISettings transaction each time the
 * toolkit draws, so other devices can share the bus) and reads its input
 * through Serial: a terminal's keys or the serial event protocol, as the
 * sketch chooses.
 *
 *     void setup() {
 *       VL_ArduinoBegin(10, 9, 8);   // CS, D/C, RESET as Arduino pin numbers
 *       VL_ArduinoTerminalInput();   // keys typed in a terminal
 *       ...                          // VL_InitGraph and the program
 *       VL_ArduinoEnd();
 *     }
 */
#ifndef VL_ARDUINO_H
#define VL_ARDUINO_H

#include "VL_TYPES.h"

/* The wiring of docs/port-avr.md, as Arduino pin numbers: any digital
 * pins will do, but the board harness watches chip select and data/command
 * on port B, where these are. */
#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
#define VL_ARDUINO_CS_PIN 53
#define VL_ARDUINO_DC_PIN 10
#define VL_ARDUINO_RESET_PIN 11
#else
#define VL_ARDUINO_CS_PIN 10
#define VL_ARDUINO_DC_PIN 9
#define VL_ARDUINO_RESET_PIN 8
#endif

/* The serial event protocol's line speed (8N1). */
#define VL_ARDUINO_SERIAL_BAUD 1000000UL

/* The terminal keyboard's line speed (8N1). */
#define VL_ARDUINO_TERMINAL_BAUD 115200UL

VL_BEGIN_DECLS

/* Names the display's chip select, data/command and reset pins (Arduino
 * pin numbers; any digital pins) before VL_InitGraph; without it they are
 * VL_ARDUINO_CS_PIN, VL_ARDUINO_DC_PIN and VL_ARDUINO_RESET_PIN. The pins
 * are driven from VL_InitGraph on; the SPI pins are the board's own. */
void VL_ArduinoBegin(UINT8 CsPin, UINT8 DcPin, UINT8 ResetPin);

/* Keyboard and pointer events from the serial event protocol on Serial at
 * VL_ARDUINO_SERIAL_BAUD (docs/serial-events.md), as the board harness
 * sends them: opens Serial. Call one input function before
 * VL_InitMessageDevice; a sketch that calls none gets no key and no
 * pointer, one that calls both does not link (the choice is made when the
 * sketch is linked). */
void VL_ArduinoSerialInput(void);

/* Keys typed in a terminal program on Serial at VL_ARDUINO_TERMINAL_BAUD
 * (docs/arduino.md): printable characters, Enter, Tab, Backspace, Esc,
 * the arrows and the editing and function keys; there is no pointer.
 * Opens Serial. Nothing is sent on the line. */
void VL_ArduinoTerminalInput(void);

/* The program has ended: reports the end on the serial line (when the
 * serial event protocol is the input), waits until the last byte has left
 * and stops the CPU with interrupts off. Never returns. */
void VL_ArduinoEnd(void) __attribute__((noreturn));

VL_END_DECLS

#endif /* VL_ARDUINO_H */
