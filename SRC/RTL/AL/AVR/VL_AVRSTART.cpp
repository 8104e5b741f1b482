// VL_AVRSTART.cpp - what runs around main on the AVR: the serial line comes
// up before main (interrupts enabled), and when main returns the end is
// reported and the CPU halts (interrupts off, sleeping), which a simulator
// reads as "stopped". Also the part name and clock for simulators, in the
// ELF's .mmcu section (tag, length, value records; not loaded into flash),
// and the display controller and its bus for the simulator's model of it.
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "VL_AVRPORT.h"
#include "VL_DCSPANELS.h"

#ifndef VL_AVR_MCU_NAME
#error "VL_AVR_MCU_NAME (the part name, e.g. \"atmega328p\") must be defined by the build"
#endif

#if F_CPU != 16000000UL
#error "the .mmcu record below names 16 MHz"
#endif

// A section without the alloc flag: it takes no flash and no address, so
// it can never overlap the initial values of .data that follow .text.
__asm__(
    ".pushsection .mmcu,\"\",@progbits\n\t"
    ".byte 1, 2f - 1f\n"  // part name
    "1:\t.asciz \"" VL_AVR_MCU_NAME "\"\n"
    "2:\t.byte 2, 4\n\t"  // CPU frequency in Hz
    ".long 16000000\n\t"
    ".byte 0, 0\n\t"  // end of the records
    ".popsection");

#if defined(VL_DCS_BUS_8080)
#define VL_AVR_DISPLAY_BUS "8080"
#else
#define VL_AVR_DISPLAY_BUS "spi"
#endif

// The display, as "controller/bus" text, in a section of its own (neither
// loaded nor simavr's).
__asm__(
    ".pushsection .vlkit.display,\"\",@progbits\n\t"
    ".asciz \"" VL_DCS_NAME "/" VL_AVR_DISPLAY_BUS "\"\n\t"
    ".popsection");

extern "C" {

// .init8 runs after the C runtime set up the stack, data and bss and before
// constructors and main; .fini8 runs after main returned (through exit).
void VL_AvrStart(void) __attribute__((naked, used, section(".init8")));
#if defined(VL_AVR_BEFORE_MAIN)
// A touch firmware's programs run the calibration from here when it is
// needed (VL_AVRCALFIRST.cpp); the calibration program itself has none.
void VL_AvrBeforeMain(void) __attribute__((weak));
#endif

void VL_AvrStart(void) {
    VL_AvrSerialInit();
    sei();
#if defined(VL_AVR_BEFORE_MAIN)
    if (VL_AvrBeforeMain) VL_AvrBeforeMain();
#endif
}

void VL_AvrHalt(void) __attribute__((naked, used, section(".fini8")));
void VL_AvrHalt(void) {
    VL_AvrSerialEnd();
    set_sleep_mode(SLEEP_MODE_PWR_DOWN);
    sleep_enable();
    for (;;) sleep_cpu();
}

}  // extern "C"
