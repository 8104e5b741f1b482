/* VL_BSUTIL.h - small helpers the base controls share (private to
 * SRC/BSCTL): the operations-table copy, the calls through an object's
 * table, the event call, the hit test of a control's area and the 3D edge. */
#ifndef VL_BSUTIL_H
#define VL_BSUTIL_H

#include "VL_CRAL.h"
#include "VL_GI.h"
#include "VL_ICTL.h"
#include "VL_ROM.h"
#include "VL_TYPES.h"
#include "../CORE/VL_NOINL.h"
#include "../CORE/VL_WRAP16.h"

/* Copies Size bytes of a class's operations, kept in program memory as
 * RomTable (VL_ROM_ATTR), into its operations table between VL_Lock and
 * VL_Unlock: what every create function does each time it runs. One copy
 * loop for all classes is smaller than a store per operation. The controls'
 * create functions call it last, as a tail call: no argument has to be kept
 * across it. */
void VL_FillOperations(void *Table, const void *RomTable, UINT8 Size);

/* The operations of a control, a manager and a window, called through the
 * object's table out of line: a call at each site is smaller than loading
 * the table there. */
void VL_RefreshControl(VL_IControl *Control);
UINT8 VL_ActivatedOf(VL_IControl *Control);
void VL_SetControlActivated(VL_IControl *Control, UINT8 ActivatedValue);
void VL_RefreshManager(VL_IControlManager *Manager);
BOOL VL_WindowVisible(VL_IWindow *Window);
void VL_SetWindowVisible(VL_IWindow *Window, BOOL VisibleValue);
BOOL VL_WindowLastRefreshed(VL_IWindow *Window);

/* Calls Handler (Container, Sender, NULL) unless Handler is NULL: the
 * controls' events, which carry no parameters. */
void VL_RaiseEvent(VL_EVENTHANDLER Handler, void *Container, void *Sender);

/* Gives Control the focus when it is focusable and without it (its
 * GetActivated answers VL_ACT_DEACTIVATED); TRUE when it did. */
BOOL VL_TakeFocus(VL_IControl *Control);

/* Is (px, py) in the area from (x, y) to (x + Width - 1, y + Height - 1),
 * both ends included? Exact for every 16-bit value without 32-bit
 * arithmetic: once px >= x, px - x (0..65535) is exact in unsigned 16 bits,
 * and a size of 0 or less holds no point. */
static inline BOOL VL_PointInArea(INT16 px, INT16 py, INT16 x, INT16 y, INT16 Width, INT16 Height) {
    return (Width > 0 && Height > 0 && px >= x && py >= y &&
            (UINT16)((UINT16)px - (UINT16)x) < (UINT16)Width && (UINT16)((UINT16)py - (UINT16)y) < (UINT16)Height)
               ? TRUE
               : FALSE;
}

/* The one-pixel 3D edge around (x, y, Width, Height): raised is light on
 * the top and left, dark on the bottom and right; sunken the other way. The
 * pair drawn second wins the two shared corners (top-right, bottom-left):
 * the light pair when raised, the light pair when sunken too. */
void VL_Draw3DEdge(INT16 x, INT16 y, INT16 Width, INT16 Height, BOOL Raised);
/* (VL_FillOperations, the calls above, VL_RaiseEvent and VL_Draw3DEdge are
 * in VL_BSCM.cpp: out of line, so that the link-time optimizer keeps one
 * copy, not one per partition.) */

#endif /* VL_BSUTIL_H */
