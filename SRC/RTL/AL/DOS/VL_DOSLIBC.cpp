// VL_DOSLIBC.cpp - the freestanding helpers of the DOS programs: memory and
// string functions and reading files through DOS handles.
#include <stdio.h>
#include <string.h>

#include "VL_DOSBIOS.h"

struct VL_DosFile {
    UINT16 Handle;
    BOOL Open;
};

namespace {

// The font layer holds one file at a time; two leave room for a caller that
// nests a read.
VL_DosFile Files[2];

}  // namespace

extern "C" {

void *memset(void *Dest, int Value, size_t Count) {
    unsigned char *d = static_cast<unsigned char *>(Dest);
    while (Count--) *d++ = static_cast<unsigned char>(Value);
    return Dest;
}

void *memcpy(void *Dest, const void *Src, size_t Count) {
    unsigned char *d = static_cast<unsigned char *>(Dest);
    const unsigned char *s = static_cast<const unsigned char *>(Src);
    while (Count--) *d++ = *s++;
    return Dest;
}

void *memmove(void *Dest, const void *Src, size_t Count) {
    unsigned char *d = static_cast<unsigned char *>(Dest);
    const unsigned char *s = static_cast<const unsigned char *>(Src);
    if (d < s) {
        while (Count--) *d++ = *s++;
    } else {
        while (Count--) d[Count] = s[Count];
    }
    return Dest;
}

int memcmp(const void *a, const void *b, size_t Count) {
    const unsigned char *p = static_cast<const unsigned char *>(a);
    const unsigned char *q = static_cast<const unsigned char *>(b);
    for (; Count; --Count, ++p, ++q) {
        if (*p != *q) return *p < *q ? -1 : 1;
    }
    return 0;
}

size_t strlen(const char *s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// Function 3Dh, access mode 0 (read); the name is an ASCIIZ path in DS.
FILE *fopen(const char *Name, const char * /*Mode*/) {
    VL_DosFile *f = nullptr;
    for (VL_DosFile &c : Files) {
        if (!c.Open) {
            f = &c;
            break;
        }
    }
    if (f == nullptr) return nullptr;
    VL_DosRegs r = {0x3D00, 0, 0, (UINT16)(UINT32)Name, FALSE};
    VL_DosInt21(&r);
    if (r.carry) return nullptr;
    f->Handle = r.ax;
    f->Open = TRUE;
    return f;
}

// Function 42h: CX:DX is the offset from the origin AL names.
int fseek(FILE *File, long Offset, int Whence) {
    const UINT32 o = (UINT32)Offset;
    VL_DosRegs r = {(UINT16)(0x4200 | (Whence & 3)), File->Handle, (UINT16)(o >> 16), (UINT16)(o & 0xFFFF), FALSE};
    VL_DosInt21(&r);
    return r.carry ? -1 : 0;
}

// Function 3Fh: CX bytes to DS:DX; AX says how many came (fewer at the end
// of the file, the rest of the buffer left as it was).
size_t fread(void *Buffer, size_t Size, size_t Count, FILE *File) {
    const size_t Want = Size * Count;
    if (Want == 0 || Want > 0xFFFF) return 0;
    VL_DosRegs r = {0x3F00, File->Handle, (UINT16)Want, (UINT16)(UINT32)Buffer, FALSE};
    VL_DosInt21(&r);
    if (r.carry) return 0;
    return r.ax / Size;
}

int fclose(FILE *File) {
    VL_DosRegs r = {0x3E00, File->Handle, 0, 0, FALSE};
    VL_DosInt21(&r);
    File->Open = FALSE;
    return r.carry ? -1 : 0;
}

}  // extern "C"
