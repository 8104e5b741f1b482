// dos_io.h - the DOS port's machine instructions as functions, for its
// display code compiled for the PC (the conformance build puts this file
// before every source with -include). Defining VL_DOSIO_H keeps the port's
// own inline asm out; dos_display.cpp carries them out on a model of the
// VGA and the video BIOS.
#ifndef VLKIT_CONFORMANCE_DOS_IO_H
#define VLKIT_CONFORMANCE_DOS_IO_H

#define VL_DOSIO_H

#include "VL_TYPES.h"

struct VL_DosRegs;

void VL_DosOut(UINT16 Port, UINT8 Value);
UINT8 VL_DosIn(UINT16 Port);
void VL_DosSetFs(UINT16 Segment);
UINT8 VL_DosPeek(UINT16 Offset);
void VL_DosPoke(UINT16 Offset, UINT8 Value);
void VL_DosFillFs(UINT16 Offset, UINT8 Value, UINT16 Count);
// Only the video BIOS: the display code calls no other interrupt.
void VL_DosInt10(struct VL_DosRegs *r);

#endif  // VLKIT_CONFORMANCE_DOS_IO_H
