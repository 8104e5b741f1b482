// VL_WEB.cpp - the browser port: the 320x240 surface in wasm memory, shown on
// the page's <canvas> by VL_WEBPAGE.js; keystrokes and pointer states from the
// page's one input queue; waits that give the browser its turn (Asyncify), so
// a program blocked in its message loop costs the page nothing.
//
// The page and the program share one thread: nothing else can draw or queue
// while the program runs, so the lock has nothing to exclude.
#include <emscripten.h>

#include <cstdint>
#include <cstring>

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_GIALCOM.h"
#include "VL_HOSTKEYS.h"
#include "VL_INSRC.h"
#include "VL_MTAL.h"
#include "VL_TMAL.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

uint8_t Screen[kHeight][kWidth];
// Set by every drawing call, cleared by the page when it has painted the
// surface: the page repaints only frames that changed.
uint8_t Dirty = 1;

// The one VGA palette as the canvas's RGBA words (little-endian: red first).
#define VL_WEB_RGBA(r, g, b) (0xFF000000u | (uint32_t(b) << 16) | (uint32_t(g) << 8) | uint32_t(r)),
const uint32_t Rgba[16] = {VL_VGA_PALETTE(VL_WEB_RGBA)};
#undef VL_WEB_RGBA

}  // namespace

// The page's side (VL_WEBPAGE.js, Module.vlkit).
EM_JS(void, VL_WebAttach, (const uint8_t *screen, uint8_t *dirty, const uint32_t *rgba),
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

BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    // Setting the mode clears the screen, as a display does when it starts.
    std::memset(Screen, 0, sizeof Screen);
    Dirty = 1;
    VL_WebAttach(&Screen[0][0], &Dirty, Rgba);
    VL_GialScreenReady(kWidth, kHeight);
    VL_Unlock();
    return TRUE;
}

void VL_EndGraphEnv(void) { VL_WebFrame(); }

// The clip test is inclusive on all four edges; the surface bounds are
// checked as well, so globals set by hand never reach outside it.
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (!VL_PixelVisible(x, y, kWidth, kHeight)) return;
    Screen[y][x] = static_cast<uint8_t>(Color & 0x0F);
    Dirty = 1;
}

void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipRun(x, y, Len, kWidth, kHeight, &first, &last)) return;
    std::memset(&Screen[y][first], Color & 0x0F, static_cast<size_t>(last - first + 1));
    Dirty = 1;
}

// Exactly 0..VL_XCoordMax x 0..VL_YCoordMax, no clip test.
void VL_FillBackground(VL_COLOR Color) {
    const long rows = VL_FillExtent(VL_YCoordMax, kHeight);
    const long cols = VL_FillExtent(VL_XCoordMax, kWidth);
    if (rows == 0 || cols == 0) return;
    for (long r = 0; r < rows; ++r) std::memset(&Screen[r][0], Color & 0x0F, static_cast<size_t>(cols));
    Dirty = 1;
}

void VL_Lock(void) {}
void VL_Unlock(void) {}

// A real wait: the browser paints and handles events meanwhile.
void VL_WaitMilliseconds(UINT16 Milliseconds) {
    VL_WebFrame();
    emscripten_sleep(Milliseconds);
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
