/* VL_DOSCLOCK.h - emulated time for the dosboard measurements: timer 0 of
 * the PIT switched to mode 2 (rate generator, count 65536, so the BIOS tick
 * keeps its 18.2 Hz) counts down by one every 1/1,193,182 s; with the BIOS
 * tick count above it that is a clock of about 0.84 us. Under DOSBox with a
 * fixed cycle count it measures the instructions the program ran. */
#ifndef VL_DOSCLOCK_H
#define VL_DOSCLOCK_H

#include "VL_DOSBIOS.h"

/* Timer 0 in mode 2 (VL_DosClockStart) or back in the BIOS's mode 3. */
static inline void VL_DosClockStart(void) {
    VL_DosOut(0x43, 0x34);
    VL_DosOut(0x40, 0);
    VL_DosOut(0x40, 0);
}

static inline void VL_DosClockStop(void) {
    VL_DosOut(0x43, 0x36);
    VL_DosOut(0x40, 0);
    VL_DosOut(0x40, 0);
}

/* PIT periods since the tick count's last wrap (32 bits: about an hour). A
 * tick that lands between reading the count and the counter is caught by
 * reading the count twice. */
static inline UINT32 VL_DosClockRead(void) {
    UINT16 Ticks, Again, Count;
    do {
        VL_DosSetFs(VL_DOS_BIOS_DATA_SEGMENT);
        Ticks = VL_DosPeekWord(0x6C);
        __asm__ volatile("cli");
        VL_DosOut(0x43, 0x00);
        Count = VL_DosIn(0x40);
        Count = (UINT16)(Count | (VL_DosIn(0x40) << 8));
        __asm__ volatile("sti");
        Again = VL_DosPeekWord(0x6C);
    } while (Again != Ticks);
    return ((UINT32)Ticks << 16) + (UINT32)(UINT16)(0u - Count);
}

#endif /* VL_DOSCLOCK_H */
