// VL_TMAL.cpp - the browser port's millisecond wait: a real wait, in which
// the browser paints and handles events (Asyncify gives it its turn).
#include <emscripten.h>

#include "VL_TMAL.h"
#include "VL_WEBPAGE.h"

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    VL_WebFrame();
    emscripten_sleep(Milliseconds);
}
