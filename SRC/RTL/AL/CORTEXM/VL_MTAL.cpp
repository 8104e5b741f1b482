// VL_MTAL.cpp - the Cortex-M port's lock: interrupts masked (PRIMASK) from
// the outermost VL_Lock to its matching VL_Unlock, with a nesting count so
// the holder may lock again. The mask state found at the outermost VL_Lock is
// restored, so locking with interrupts already masked leaves them masked.
// An unlock without a lock is ignored. Interrupt handlers never take it.
// 8 bytes of RAM.
#include "VL_MTAL.h"

#include "VL_CMHW.h"

namespace {

uint32_t Depth = 0;
uint32_t OuterPrimask = 0;

}  // namespace

extern "C" void VL_Lock(void) {
    const uint32_t primask = VL_CmPrimask();
    VL_CmMaskInterrupts();
    if (Depth++ == 0) OuterPrimask = primask;
}

extern "C" void VL_Unlock(void) {
    if (Depth == 0) return;
    if (--Depth == 0 && (OuterPrimask & 1u) == 0) VL_CmUnmaskInterrupts();
}
