// VL_AVRPINS.h - where the display hangs on the MCU: the one place to change
// when wiring differs. The SPI pins themselves (SCK, MOSI, MISO, SS) are
// fixed by the part; chip select, data/command and reset are any port B
// pins. avrboard assumes these defaults (override with --cs/--dc there).
//
// ATmega328P (Arduino Uno pin numbers):  CS PB2 (D10, also SS), DC PB1 (D9),
//   RST PB0 (D8), MOSI PB3 (D11), SCK PB5 (D13), MISO PB4 (D12, unused).
// ATmega2560 (Arduino Mega pin numbers): CS PB0 (D53, also SS), DC PB4 (D10),
//   RST PB5 (D11), MOSI PB2 (D51), SCK PB1 (D52), MISO PB3 (D50, unused).
// SS must stay an output (it is CS here): as an input pulled low it would
// drop the SPI out of master mode.
#ifndef VL_AVRPINS_H
#define VL_AVRPINS_H

#include <avr/io.h>

#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
#define VL_AVR_PIN_SS PB0
#define VL_AVR_PIN_SCK PB1
#define VL_AVR_PIN_MOSI PB2
#ifndef VL_AVR_PIN_CS
#define VL_AVR_PIN_CS PB0
#endif
#ifndef VL_AVR_PIN_DC
#define VL_AVR_PIN_DC PB4
#endif
#ifndef VL_AVR_PIN_RST
#define VL_AVR_PIN_RST PB5
#endif
#else  // ATmega328P and its 48/88/168 siblings
#define VL_AVR_PIN_SS PB2
#define VL_AVR_PIN_SCK PB5
#define VL_AVR_PIN_MOSI PB3
#ifndef VL_AVR_PIN_CS
#define VL_AVR_PIN_CS PB2
#endif
#ifndef VL_AVR_PIN_DC
#define VL_AVR_PIN_DC PB1
#endif
#ifndef VL_AVR_PIN_RST
#define VL_AVR_PIN_RST PB0
#endif
#endif

// The display's pins are all on port B.
#define VL_AVR_DISPLAY_PORT PORTB
#define VL_AVR_DISPLAY_DDR DDRB

#endif  // VL_AVRPINS_H
