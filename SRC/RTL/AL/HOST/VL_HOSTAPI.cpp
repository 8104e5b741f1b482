// VL_HOSTAPI.cpp - the host API of VL_HOST.h for tests and embedding
// harnesses.
#include <cstring>

#include "VL_HOST.h"
#include "VL_HOSTCLOCK.h"
#include "VL_HOSTCURSOR.h"
#include "VL_HOSTDEV.h"
#include "VL_HOSTENV.h"
#include "VL_HOSTQUEUE.h"
#include "VL_HOSTSHOT.h"

using namespace vlhost;

// Forwards the host API to the vlhost modules, turning the toolkit's BOOL into C++ bool and back
// on the way. Pixel reads and screenshots work straight on the shared Screen array, while pushed
// input joins the queue that the keyboard and pointer code reads.
extern "C" void VL_HostReset(void) {
    TakeControl();
    QueueClear();
    ClockReset();
    PointerStateReset();
    DisplaySetAvailable(true);
    std::memset(Screen, 0, sizeof Screen);
    // The memset bypasses the drawing operations that normally set this flag, so it is set by
    // hand.
    ScreenDirty = true;
}

extern "C" VL_COLOR VL_HostGetPixel(INT16 x, INT16 y) {
    // The coordinates are signed, so both ends are tested before indexing: (-1, 0) and (320, 0)
    // give 0, just like a pixel of colour 0.
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return Screen[y][x];
}

extern "C" void VL_HostPushKeystroke(UINT8 CharCode, UINT8 ScanCode) { QueuePushKeystroke(CharCode, ScanCode); }

extern "C" void VL_HostPushPointer(INT16 x, INT16 y, UINT8 Buttons) { QueuePushPointer(x, y, Buttons); }

extern "C" UINT16 VL_HostPendingInput(void) { return QueuePendingInput(); }

extern "C" void VL_HostSetPointerPresent(BOOL Present) { PointerSetPresent(Present != 0); }

extern "C" void VL_HostSetDisplayAvailable(BOOL Available) { DisplaySetAvailable(Available != 0); }

extern "C" BOOL VL_HostCursorVisible(void) { return CursorVisible() ? TRUE : FALSE; }

extern "C" void VL_HostSetInputExhaustedHandler(void (*Handler)(void)) { SetInputExhaustedHandler(Handler); }

extern "C" BOOL VL_HostSaveScreenshot(const char *Path) {
    return WritePngAtomic(Path, &Screen[0][0], kScreenWidth, kScreenHeight) ? TRUE : FALSE;
}

