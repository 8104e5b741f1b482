// VL_TMAL.cpp - the DOS port's millisecond wait: the BIOS wait service
// (interrupt 15h AH=86h, microseconds in CX:DX). A BIOS without it (the
// original PC and XT) reports carry; the wait then counts the BIOS timer
// ticks at 0040:006Ch instead, about 55 ms each, rounded up.
#include "VL_TMAL.h"

#include "VL_DOSBIOS.h"

namespace {

UINT16 TickCount(void) {
    VL_DosSetFs(VL_DOS_BIOS_DATA_SEGMENT);
    return VL_DosPeekWord(0x6C);
}

}  // namespace

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    if (Milliseconds == 0) return;
    const UINT32 Micro = (UINT32)Milliseconds * 1000u;
    VL_DosRegs r = {0x8600, 0, (UINT16)(Micro >> 16), (UINT16)(Micro & 0xFFFF), FALSE};
    VL_DosInt15(&r);
    if (!r.carry) return;
    // 18.2 ticks a second: ms * 182 / 10000, rounded up, at least one.
    const UINT16 Ticks = (UINT16)(((UINT32)Milliseconds * 182u + 9999u) / 10000u);
    const UINT16 Start = TickCount();
    // The low word's difference survives its 16-bit wrap; the restart at
    // midnight ends the wait early rather than never.
    while ((UINT16)(TickCount() - Start) < Ticks) {
        __asm__ volatile("sti\n\thlt");
    }
}
