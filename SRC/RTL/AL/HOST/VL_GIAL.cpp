// VL_GIAL.cpp - display device layer of the PC port: the start and end of
// the shared 320x240 surface of colour indices in memory (COMMON's
// VL_SURFACE.cpp and VL_SURFFAST.cpp draw on it), shown in a window when
// there is one.
#include "VL_GIAL.h"

#include "VL_GIALCOM.h"
#include "VL_HOSTDEV.h"
#include "VL_MTAL.h"

extern "C" {
BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    const bool ready = vlhost::DisplayInit();
    if (ready) {
        VL_GialScreenReady(vlhost::kScreenWidth, vlhost::kScreenHeight);
    } else {
        VL_GialScreenFailed();
    }
    VL_Unlock();
    return ready ? TRUE : FALSE;
}

void VL_EndGraphEnv(void) {
    VL_Lock();
    vlhost::DisplayEnd();
    VL_Unlock();
}

}  // extern "C"
