/* VL_DOSBIOS.h - the DOS port's reach into the PC: port I/O, far memory
 * through FS, and the BIOS, DOS and mouse-driver interrupts it calls.
 * Internal to the port (16-bit real mode, code from g++ -m16).
 *
 * The compiler assumes DS = ES = SS and never touches FS or GS, so every
 * access outside the program's own segment (video memory at A000h, the BIOS
 * data area at 0040h) loads FS first; nothing else in the program relies on
 * FS keeping a value. A BIOS or driver call may change registers it does not
 * return (some BIOSes even BP): those are listed as clobbered, and BP is
 * saved around the call. */
#ifndef VL_DOSBIOS_H
#define VL_DOSBIOS_H

#include "VL_TYPES.h"

#define VL_DOS_VIDEO_SEGMENT 0xA000u
#define VL_DOS_BIOS_DATA_SEGMENT 0x0040u

/* VGA graphics controller and sequencer (index port, data port = index + 1). */
#define VL_VGA_GC_INDEX 0x3CEu
#define VL_VGA_SEQ_INDEX 0x3C4u
#define VL_VGA_GC_SET_RESET 0x00u
#define VL_VGA_GC_ENABLE_SET_RESET 0x01u
#define VL_VGA_GC_READ_MAP 0x04u
#define VL_VGA_GC_MODE 0x05u
#define VL_VGA_GC_BIT_MASK 0x08u
#define VL_VGA_SEQ_MAP_MASK 0x02u
#define VL_VGA_BYTES_PER_ROW 80u

/* The logical screen, the upper-left quarter of mode 12h's 640x480: nothing
 * is ever written right of column 319 or below row 239. */
#define VL_DOS_SCREEN_WIDTH 320
#define VL_DOS_SCREEN_HEIGHT 240

/* The registers a software interrupt takes and returns (VL_DOSIO.h). */
struct VL_DosRegs {
    UINT16 ax;
    UINT16 bx;
    UINT16 cx;
    UINT16 dx;
    BOOL carry;
};

/* The machine instructions themselves (a test build may stand in for them,
 * see VL_DOSIO.h). */
#include "VL_DOSIO.h"

/* One register write: the index byte to the index port, then the data byte
 * to the port after it. */
static inline void VL_VgaGc(UINT8 Index, UINT8 Value) {
    VL_DosOut(VL_VGA_GC_INDEX, Index);
    VL_DosOut(VL_VGA_GC_INDEX + 1u, Value);
}

static inline void VL_VgaSeq(UINT8 Index, UINT8 Value) {
    VL_DosOut(VL_VGA_SEQ_INDEX, Index);
    VL_DosOut(VL_VGA_SEQ_INDEX + 1u, Value);
}

/* Reads a controller register back (index, then read the data port). */
static inline UINT8 VL_VgaGcRead(UINT8 Index) {
    VL_DosOut(VL_VGA_GC_INDEX, Index);
    return VL_DosIn(VL_VGA_GC_INDEX + 1u);
}

static inline UINT8 VL_VgaSeqRead(UINT8 Index) {
    VL_DosOut(VL_VGA_SEQ_INDEX, Index);
    return VL_DosIn(VL_VGA_SEQ_INDEX + 1u);
}

#endif /* VL_DOSBIOS_H */
