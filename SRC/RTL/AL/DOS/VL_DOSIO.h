/* VL_DOSIO.h - the DOS port's machine instructions: port I/O, far memory
 * through FS and the software interrupts, each one inline asm statement.
 * Included by VL_DOSBIOS.h only (after the VL_DosRegs it uses); a build of
 * the port's display code for another machine defines VL_DOSIO_H and
 * supplies functions of the same names instead. */
#ifndef VL_DOSIO_H
#define VL_DOSIO_H

static inline void VL_DosOut(UINT16 Port, UINT8 Value) {
    __asm__ volatile("outb %0, %1" : : "a"(Value), "d"(Port));
}

static inline UINT8 VL_DosIn(UINT16 Port) {
    UINT8 v;
    __asm__ volatile("inb %1, %0" : "=a"(v) : "d"(Port));
    return v;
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

#endif /* VL_DOSIO_H */
