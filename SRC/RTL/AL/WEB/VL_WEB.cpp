// VL_WEB.cpp - the browser port's glue to the page: the surface
// (VL_GIAL.cpp) shown on the page's <canvas> by VL_WEBPAGE.js; keystrokes
// and pointer states from the page's one input queue; waits that give the
// browser its turn (Asyncify), so a program blocked in its message loop
// costs the page nothing. The lock is VL_MTAL.cpp's, the wait VL_TMAL.cpp's.
#include <emscripten.h>

#include <cstdint>

#include "VL_HOSTKEYS.h"
#include "VL_INSRC.h"
#include "VL_WEBPAGE.h"

// The page's side (VL_WEBPAGE.js, Module.vlkit); the display's two calls
// are declared in VL_WEBPAGE.h.
EM_JS(void, VL_WebAttach, (const UINT8 *screen, UINT8 *dirty, const UINT32 *rgba),
      { Module.vlkit.attach(screen, dirty, rgba); });
EM_JS(void, VL_WebFrame, (void), { Module.vlkit.frame(); });
EM_JS(int, VL_WebHead, (int dropPointerStates), { return Module.vlkit.head(dropPointerStates); });
EM_JS(int, VL_WebTakeKey, (void), { return Module.vlkit.takeKey(); });
EM_JS(void, VL_WebSample, (int16_t *px, int16_t *py, uint8_t *pb, int take),
      { Module.vlkit.sample(px, py, pb, take); });
EM_ASYNC_JS(void, VL_WebAwaitInput, (void), { await Module.vlkit.awaitInput(); });

extern "C" {

// The page maps its key names through the PC port's one table, so a key
// gives the same character and scan code in both.
EMSCRIPTEN_KEEPALIVE int VL_WebNamedKeyCount(void) { return static_cast<int>(vlhost::NamedKeyCount()); }
EMSCRIPTEN_KEEPALIVE const char *VL_WebNamedKeyName(int i) { return vlhost::NamedKeyAt(static_cast<size_t>(i)).name; }
// (ScanCode << 8) | CharCode of the i-th named key.
EMSCRIPTEN_KEEPALIVE int VL_WebNamedKeyValue(int i) {
    const vlhost::NamedKey &k = vlhost::NamedKeyAt(static_cast<size_t>(i));
    return (k.scanCode << 8) | k.charCode;
}
// (ScanCode << 8) | CharCode of typing printable ASCII character c.
EMSCRIPTEN_KEEPALIVE int VL_WebTypedValue(int c) {
    const vlhost::Keystroke s = vlhost::TypedStroke(static_cast<char>(c));
    return (s.scanCode << 8) | s.charCode;
}

// With the queue empty the program gives the browser its turn until input
// comes (or, unless the page replays a script step by step, until a short
// time has passed, so that idle work such as an animation goes on).
BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    int head = VL_WebHead(DropPointerStates);
    if (head < 0) {
        VL_WebAwaitInput();
        head = VL_WebHead(DropPointerStates);
    }
    return head == 1 ? TRUE : FALSE;
}

UINT16 VL_KeySourceRead(void) { return static_cast<UINT16>(VL_WebTakeKey()); }

BOOL VL_PointerSourceReset(void) { return TRUE; }

void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    VL_WebSample(px, py, pButtons, Take ? 1 : 0);
}

// The page's own cursor stands for the pointer.
void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

}  // extern "C"
