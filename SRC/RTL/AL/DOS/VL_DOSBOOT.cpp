// VL_DOSBOOT.cpp - the C++ side of the start-up: runs main and ends the
// program with its status (interrupt 21h AH=4Ch). A test build's session
// layer sees the start and the end (VL_DOSSESSION.h).
#include "VL_DOSBIOS.h"
#include "VL_DOSSESSION.h"

extern "C" int main(void);

extern "C" [[noreturn]] void VL_DosExit(UINT8 Status) {
    VL_DosSessionEnd(Status);
    VL_DosRegs r = {(UINT16)(0x4C00 | Status), 0, 0, 0, FALSE};
    VL_DosInt21(&r);
    for (;;) {
    }
}

extern "C" [[noreturn]] void VL_DosBoot(void) {
    VL_DosSessionStart();
    VL_DosExit((UINT8)main());
}
