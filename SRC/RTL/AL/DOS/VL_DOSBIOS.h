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

static inline void VL_DosOut(UINT16 Port, UINT8 Value) {
    __asm__ volatile("outb %0, %1" : : "a"(Value), "d"(Port));
}

static inline UINT8 VL_DosIn(UINT16 Port) {
    UINT8 v;
    __asm__ volatile("inb %1, %0" : "=a"(v) : "d"(Port));
    return v;
}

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

static inline void VL_DosSetFs(UINT16 Segment) { __asm__ volatile("movw %0, %%fs" : : "r"(Segment)); }

/* A byte at FS:Offset (offsets below 64 KB). */
static inline UINT8 VL_DosPeek(UINT16 Offset) {
    UINT8 v;
    __asm__ volatile("movb %%fs:(%k1), %0" : "=q"(v) : "r"((UINT32)Offset));
    return v;
}

static inline void VL_DosPoke(UINT16 Offset, UINT8 Value) {
    __asm__ volatile("movb %0, %%fs:(%k1)" : : "q"(Value), "r"((UINT32)Offset));
}

static inline UINT16 VL_DosPeekWord(UINT16 Offset) {
    UINT16 v;
    __asm__ volatile("movw %%fs:(%k1), %0" : "=r"(v) : "r"((UINT32)Offset));
    return v;
}

/* Count bytes of Value from FS:Offset on, one string store. */
static inline void VL_DosFillFs(UINT16 Offset, UINT8 Value, UINT16 Count) {
    UINT32 di = Offset;
    UINT32 cx = Count;
    __asm__ volatile(
        "pushw %%es\n\t"
        "pushw %%fs\n\t"
        "popw %%es\n\t"
        "rep stosb %%al, %%es:(%%edi)\n\t"
        "popw %%es"
        : "+D"(di), "+c"(cx)
        : "a"(Value)
        : "memory");
}

/* A software interrupt with AX..DX in and out; SI, DI clobbered, BP kept. */
struct VL_DosRegs {
    UINT16 ax;
    UINT16 bx;
    UINT16 cx;
    UINT16 dx;
    BOOL carry;
};

#define VL_DOS_DEFINE_INT(name, number)                                                             \
    static inline void name(struct VL_DosRegs *r) {                                                 \
        UINT16 a = r->ax, b = r->bx, c = r->cx, d = r->dx;                                          \
        UINT8 cf;                                                                                   \
        __asm__ volatile("pushl %%ebp\n\t"                                                          \
                         "int $" #number "\n\t"                                                     \
                         "popl %%ebp\n\t"                                                           \
                         "setc %4"                                                                  \
                         : "+a"(a), "+b"(b), "+c"(c), "+d"(d), "=m"(cf)                             \
                         :                                                                          \
                         : "esi", "edi", "cc", "memory");                                          \
        r->ax = a;                                                                                  \
        r->bx = b;                                                                                  \
        r->cx = c;                                                                                  \
        r->dx = d;                                                                                  \
        r->carry = cf ? TRUE : FALSE;                                                               \
    }

VL_DOS_DEFINE_INT(VL_DosInt10, 0x10)
VL_DOS_DEFINE_INT(VL_DosInt15, 0x15)
VL_DOS_DEFINE_INT(VL_DosInt16, 0x16)
VL_DOS_DEFINE_INT(VL_DosInt21, 0x21)
VL_DOS_DEFINE_INT(VL_DosInt33, 0x33)

/* Interrupt 16h function 01h: whether a keystroke is waiting (zero flag
 * clear), without taking it. */
static inline BOOL VL_DosKeyWaiting(void) {
    UINT16 a = 0x0100;
    UINT8 zf;
    __asm__ volatile("pushl %%ebp\n\t"
                     "int $0x16\n\t"
                     "popl %%ebp\n\t"
                     "setz %1"
                     : "+a"(a), "=m"(zf)
                     :
                     : "ebx", "ecx", "edx", "esi", "edi", "cc", "memory");
    return zf ? FALSE : TRUE;
}

#endif /* VL_DOSBIOS_H */
