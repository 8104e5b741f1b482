/* VL_HOST.h - the PC port's host API: test and automation hooks over the
 * port's in-memory screen and its one input queue.
 *
 * Without VL_HostReset the port reads its environment (VL_DISPLAY, VL_INPUT,
 * VL_SCREENSHOT, VL_SCALE) at VL_InitGraphEnv. VL_HostReset puts the port
 * under the caller's control for the rest of the process: headless, no
 * environment, never ending the process on its own. */
#ifndef VL_HOST_H
#define VL_HOST_H

#include "VL_TYPES.h"
#include "VL_TMAL.h"

VL_BEGIN_DECLS

/* Devices back to their start state: empty input queue, pointing device
 * present at (0,0) with no button, cursor hidden, display available, every
 * pixel 0, no input-exhausted handler. Toolkit globals are not touched. */
void VL_HostReset(void);

/* Colour index 0..15 of a screen pixel; 0 outside the 320x240 screen. */
VL_COLOR VL_HostGetPixel(INT16 x, INT16 y);

/* Append one BIOS-style keystroke (character code, scan code). */
void VL_HostPushKeystroke(UINT8 CharCode, UINT8 ScanCode);
/* Append one pointer state; Buttons: bit 0 primary, bit 1 right, bit 2 middle. */
void VL_HostPushPointer(INT16 x, INT16 y, UINT8 Buttons);
/* Number of queued keystrokes and pointer states not yet consumed. */
UINT16 VL_HostPendingInput(void);

/* Whether VL_InitPointingDevice finds a device (default TRUE). */
void VL_HostSetPointerPresent(BOOL Present);
/* FALSE makes the next VL_InitGraphEnv fail (default TRUE). */
void VL_HostSetDisplayAvailable(BOOL Available);
/* Whether the pointer cursor is shown now. */
BOOL VL_HostCursorVisible(void);

/* Write the screen as a 320x240 PNG in the VGA default palette. TRUE on
 * success; FALSE on failure, leaving no partial file behind. */
BOOL VL_HostSaveScreenshot(const char *Path);

/* Called each time the keyboard layer polls while the input queue is empty
 * and no live device feeds it; NULL (the default) calls nothing. */
void VL_HostSetInputExhaustedHandler(void (*Handler)(void));

VL_END_DECLS

#endif /* VL_HOST_H */
