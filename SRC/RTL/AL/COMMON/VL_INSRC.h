/* VL_INSRC.h - the input seam. A port supplies a keyboard source and a
 * pointer source; the shared layer (VL_INKDAL.cpp, VL_INPDAL.cpp) turns them
 * into VL_GetVirtualKeyCode and the pointing-device functions, with the
 * lock, the key tables, and the rules that make every port replay an input
 * script the same way: the first sample after a reset takes nothing, pointer
 * states are dropped when no pointer was found, and the cursor level is
 * counted as a mouse driver counts it. Internal to the porting layer. */
#ifndef VL_INSRC_H
#define VL_INSRC_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* ---- supplied by the port; all are called with VL_Lock held ---- */

/* Whether a keystroke waits (one whose value is 0 counts too). Never waits
 * for a person. A source that keeps keystrokes and pointer states in one
 * order (a script, a serial line) first drops the pointer states at its head
 * when DropPointerStates is TRUE: nothing samples them without a pointer.
 * A device source ignores the flag. */
BOOL VL_KeySourceWaiting(BOOL DropPointerStates);
/* Takes the waiting keystroke as (ScanCode << 8) | CharCode; called only
 * after VL_KeySourceWaiting returned TRUE. */
UINT16 VL_KeySourceRead(void);
/* The pointer driver's reset: TRUE if a pointer is present. */
BOOL VL_PointerSourceReset(void);
/* The pointer's position (logical pixels, passed through unchanged, also off
 * the screen) and buttons (bit 0 the primary one). With Take FALSE, the first
 * sample after a reset, a queueing source reports its state as it is without
 * taking a queued state; a device source reads the device either way. */
void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take);
/* Every show (TRUE) or hide (FALSE) request, in order, after the shared level
 * has been updated; a source without a visible cursor does nothing. */
void VL_PointerSourceCursor(BOOL Show);

/* ---- provided by the shared layer ---- */

/* TRUE while the cursor is shown: its level is 0. The level is -1 after a
 * reset (and at start), a show never raises it above 0 and a hide never
 * lowers it below -127, so 127 hides in a row need 127 shows to undo. */
BOOL VL_PointerCursorShown(void);
/* Back to the start state (no reset done, cursor level -1), for a program
 * that starts again in the same process. */
void VL_InputReset(void);

VL_END_DECLS

#endif /* VL_INSRC_H */
