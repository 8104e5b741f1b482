// VL_MTAL.cpp - the DOS port's lock. DOS runs one program with no threads
// and the toolkit never draws from an interrupt, so the lock guards nothing;
// it only counts nesting, so the holder may lock again and an unlock
// without a lock is ignored.
#include "VL_MTAL.h"

namespace {

UINT16 Depth = 0;

}  // namespace

extern "C" void VL_Lock(void) { ++Depth; }

extern "C" void VL_Unlock(void) {
    if (Depth != 0) --Depth;
}
