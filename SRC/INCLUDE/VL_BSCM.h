/** @file VL_BSCM.h
 * BSCM, the Base Control Manager: message loop, routing in array order,
 * focus movement, three-layer painting and delayed refresh. */
#ifndef VL_BSCM_H
#define VL_BSCM_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

/** @defgroup vl_manager Control manager (BSCM, Base Control Manager)
 * Runs a page of controls: the message loop, routing, focus and painting.
 * @{ */

VL_BEGIN_DECLS

/** The control manager: routes messages to its controls in array order, moves the focus, paints in
 * three layers. The program owns the manager, the array and the controls. "program" marks the
 * fields it sets after creation; "toolkit" the manager's own. */
typedef struct _VL_BASECONTROLMANAGER {
    VL_IControlManager ControlManagerIntf;  /**< toolkit: VPTR to the shared table */
    void *Container;  /**< program: first argument of OnPaint and OnMessage */
    VL_IWindow *ContainerControl;  /**< toolkit: from VL_CreateBaseControlManagerEx, or NULL */
    VL_IControl **Controls;  /**< the program's array; NULL entries are skipped */
    INT16 MaxControlCount;  /**< Entries of Controls. */
    INT16 ControlCount;  /**< toolkit: entries in use (VL_ClearBaseControlManagerContro, VL_Add...) */
    INT8 ExitCode;  /**< toolkit: 0 while Run goes on; set by Exit */
    BOOL RefreshDelayedEnabled;  /**< program: gather refreshes asked for while a message is handled */
    BOOL RefreshDelayedNeeded;  /**< toolkit */
    BOOL RefreshDelayed;  /**< toolkit */
    VL_EVENTHANDLER OnPaint;  /**< program: called at the start of every full repaint, or NULL */
    VL_EVENTHANDLER OnMessage;  /**< program: called with every message before the controls, or NULL */
} VL_BASECONTROLMANAGER;

/** Fills the manager over the program's array: no container window, ExitCode 0, flags FALSE, no
 * handlers, and ControlCount = MaxControlCount (not 0: call VL_ClearBaseControlManagerContro
 * before adding). Draws nothing. Takes the lock only to fill the shared table. */
void VL_CreateBaseControlManager(VL_BASECONTROLMANAGER *pBaseControlManager,
                                 VL_IControl **Controls, INT16 MaxControlCount);
/** The same with a container window (a pop-up window makes the manager modal: Run shows it, and
 * ends when it is hidden). Controls may be NULL when MaxControlCount is 0. */
void VL_CreateBaseControlManagerEx(VL_BASECONTROLMANAGER *pBaseControlManager,
                                   VL_IWindow *ContainerControl,
                                   VL_IControl **Controls, INT16 MaxControlCount);
/** Sets every entry of Controls to NULL and ControlCount to 0. */
void VL_ClearBaseControlManagerContro(VL_BASECONTROLMANAGER *pBaseControlManager);
/** Appends Control (NULL or a repeat included): TRUE; FALSE, changing nothing, when the array is
 * full. */
BOOL VL_AddBaseControlManagerControl(VL_BASECONTROLMANAGER *pBaseControlManager,
                                     VL_IControl *Control);

/** @name The operations of the shared table
 * Call them through ControlManagerIntf.VPTR.
 * @{ */
/** Repaints the page (OnPaint, then the controls in three layers: no-focus, focusable, pop-up),
 * or with delayed refresh only notes that one is due at the end of the message. */
void BaseControlManager_Refresh(VL_IControlManager *This);
/** OnMessage, then routes one message; TRUE if a control or the container window took it. */
BOOL BaseControlManager_ProcessMessag(VL_IControlManager *This, VL_MSG *pMsg);
/** Shows a pop-up container window, gives the focus, then handles messages from VL_GetMessage
 * until ExitCode is not 0 (or the container window is hidden).
 * @return ExitCode. */
INT8 BaseControlManager_Run(VL_IControlManager *This);
/** Stores ExitCode; Run stops after the message being handled, if the code is not 0. */
void BaseControlManager_Exit(VL_IControlManager *This, INT8 ExitCode);
/** @} */

/** @} */

VL_END_DECLS

#endif /* VL_BSCM_H */
