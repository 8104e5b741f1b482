// VL_LFB.h - internals of the Linux framebuffer + evdev port.
//
// Devices are found through the environment (docs/port-linuxfb.md):
//   VL_FBDEV            the framebuffer (default /dev/fb0)
//   VL_FBSCALE          unset: the 320x240 screen at the top-left, 1:1;
//                       N: each pixel N x N, centred; max: the largest N that
//                       fits, 64 at most
//   VL_EVDEV_KEYBOARD   keyboards, ':'-separated (default: every
//                       /dev/input/event* with letter keys)
//   VL_EVDEV_POINTER    the pointer ("" for none; default: the first event
//                       device with ABS_X/ABS_Y or REL_X/REL_Y and a button)
//   VL_TTY              the console to put in graphics mode ("none" to leave
//                       it; default: standard input if it is a virtual
//                       terminal, else /dev/tty0)
//   VL_EVDEV_STEP=1     step mode, for harnesses: each wait for input is
//                       announced on stdout and lasts until an event arrives
// A device path that is not a character device (a sparse file, a pipe) is a
// stand-in for tests: what the kernel's ioctls would report is read from
// the text file PATH.info beside it, so no root and no kernel driver is
// needed to run the port against a recorded device.
#ifndef VL_LFB_H
#define VL_LFB_H

#include "VL_TYPES.h"

// The logical screen.
#define VL_LFB_WIDTH 320
#define VL_LFB_HEIGHT 240

// Modifier bits for the key map.
#define VL_LFB_SHIFT 1u
#define VL_LFB_ALT 2u
#define VL_LFB_CTRL 4u
#define VL_LFB_CAPS 8u

VL_BEGIN_DECLS

// The BIOS-style keystroke ((ScanCode << 8) | CharCode) that the Linux key
// code Code gives with the modifiers Mods (US layout), as the PC port's
// keyboard gives it. FALSE for a key that gives no keystroke (a modifier,
// an unknown key).
BOOL VL_LfbKeystroke(UINT16 Code, UINT8 Mods, UINT16 *pValue);

// Where the logical screen lies on the panel: the top-left panel pixel of
// logical (0, 0) and the pixel size. Valid after a successful
// VL_InitGraphEnv; the pointer uses it to map panel coordinates.
void VL_LfbPlacement(int *pOffsetX, int *pOffsetY, int *pScale, int *pPanelWidth, int *pPanelHeight);

// Puts what was drawn on the panel now: a framebuffer with deferred I/O
// (DRM's fbdev emulation) copies the mapping to the display only later.
void VL_LfbFlush(void);
// Waits until some input device has an event (step mode's end), taking
// nothing.
void VL_LfbAwaitEvent(void);

// Step mode (VL_EVDEV_STEP=1).
BOOL VL_LfbStepMode(void);
// One line on stdout, flushed at once: what a harness waits for.
void VL_LfbReport(const char *Line);

// Puts the console in graphics mode with the cursor off, and arranges for
// VL_LfbConsoleRestore to run at exit and on every fatal signal.
void VL_LfbConsoleTake(void);
// Gives the console back its mode; idempotent and async-signal-safe.
void VL_LfbConsoleRestore(void);

// Reads whitespace-separated integers from PATH.info into Values (at most
// Count); the number read, -1 when the file cannot be read.
int VL_LfbReadInfo(const char *Path, long *Values, int Count);

VL_END_DECLS

#endif  // VL_LFB_H
