// VL_HOSTDEV.h - internal interface of the PC port's one host device as the
// porting layer's modules see it: the in-memory screen, the keyboard and the
// pointer over the one input queue. The queue (VL_HOSTQUEUE.h), time
// (VL_HOSTCLOCK.h), the environment and exit policy (VL_HOSTENV.h), the
// pointer and cursor state (VL_HOSTCURSOR.h) and the window (VL_HOSTWIN.h)
// have their own headers. Only the PC port's modules include this header.
#ifndef VL_HOSTDEV_H
#define VL_HOSTDEV_H

#include <cstdint>
#include <string>

#include "VL_SURFACE.h"
#include "VL_TYPES.h"

namespace vlhost {

constexpr int kScreenWidth = VL_SURFACE_WIDTH;
constexpr int kScreenHeight = VL_SURFACE_HEIGHT;

// Colour indices (low 4 bits only), row-major: the shared surface the
// display operations draw on.
inline uint8_t (&Screen)[kScreenHeight][kScreenWidth] = VL_Surface;

// Set whenever the screen or the cursor changed since the last present
// (the drawing operations set it, the window clears it).
inline UINT8 &ScreenDirty = VL_SurfaceDirty;

// Display: prepares the device on VL_InitGraphEnv (reads the environment the
// first time unless the port is under a caller's control). Returns whether a
// display is available.
bool DisplayInit();
void DisplayEnd();
// Whether DisplayInit succeeds (VL_HostSetDisplayAvailable).
void DisplaySetAvailable(bool available);

// Keyboard: whether a keystroke is at the head of the input queue (runs the
// script's waits and screenshots that come first, drops pointer states at
// the head when dropPointerStates, and reports an exhausted queue); and
// taking that keystroke as (ScanCode << 8) | CharCode.
bool KeyWaiting(bool dropPointerStates);
uint16_t KeyRead();

// Pointer.
bool PointerReset();  // the driver reset: presence
bool CursorVisible();  // the shared layer's cursor level is 0
// The current state; with take, a pointer state at the head of the queue
// becomes the current state first.
void PointerSample(int16_t *x, int16_t *y, uint8_t *buttons, bool take);

// Pointer position and buttons as the device sees them now (for the window's
// cursor overlay).
void PointerCurrent(int16_t *x, int16_t *y, uint8_t *buttons);

// Live input from a window: appended to the same queue as scripted input.
void PushLiveKeystroke(uint8_t charCode, uint8_t scanCode);
void PushLivePointer(int16_t x, int16_t y, uint8_t buttons);

// Ends the program as the window's close button asks: saves the screenshot
// that the environment asked for, then exits with status 0.
[[noreturn]] void QuitFromWindow();

}  // namespace vlhost

#endif  // VL_HOSTDEV_H
