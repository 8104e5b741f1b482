/** @file VL_ICTL.h
 * ICTL, the Interfaces of Controls: the three control interfaces, their
 * operations tables and the event handler type.
 *
 * Every object begins with its interface member, so its address is its
 * interface pointer; the second member is Container, a context pointer of
 * the program's choosing. Operations are always called through the table:
 *     p->VPTR->Refresh(p);
 * Each class's one static table is filled by its create function every time
 * that function runs, not by a static initialiser: a start-up without
 * initialised data (some ROM targets) still gets working tables, and the
 * few stores it costs happen once per create. */
#ifndef VL_ICTL_H
#define VL_ICTL_H

#include "VL_TYPES.h"
#include "VL_MSG.h"

/** @defgroup vl_interfaces Control interfaces (ICTL, Interfaces of Controls)
 * VL_IControl, VL_IWindow and VL_IControlManager, each a pointer to an
 * operations table, and the event handler type.
 * @{ */

VL_BEGIN_DECLS

/** An event handler: Container is the raising object's Container field, Sender the object itself;
 * EventParams as each event says (NULL for clicks, the message for a manager's OnMessage). */
typedef void (*VL_EVENTHANDLER)(void *Container, void *Sender, void *EventParams);

typedef struct _VL_IControlVTBL VL_IControlVTBL;
/** A control's interface: the first member of every button, menu and text box. */
typedef struct _VL_IControl {
    VL_IControlVTBL *VPTR;  /**< The class's one operations table. */
} VL_IControl;

/** Operations of a control; each takes the control as This. */
struct _VL_IControlVTBL {
    void (*Refresh)(VL_IControl *This);  /**< draws the whole object now */
    UINT8 (*GetActivated)(VL_IControl *This);  /**< VL_ACT_DEACTIVATED, _ACTIVATED (focus), _NOFOCUS or _POPUP */
    void (*SetActivated)(VL_IControl *This, UINT8 ActivatedValue);  /**< 0 or 1 stored and redrawn; other values ignored */
    BOOL (*ProcessMessage)(VL_IControl *This, VL_MSG *pMsg);  /**< TRUE when the object took the message */
};

typedef struct _VL_IWindowVTBL VL_IWindowVTBL;
/** A window's interface: the first member of a pop-up window, a manager's container control. */
typedef struct _VL_IWindow {
    VL_IWindowVTBL *VPTR;  /**< The class's one operations table. */
} VL_IWindow;

/** Operations of a window: the four of a control, then four of its own. */
struct _VL_IWindowVTBL {
    void (*Refresh)(VL_IWindow *This);  /**< draws the whole window now */
    UINT8 (*GetActivated)(VL_IWindow *This);  /**< as for a control */
    void (*SetActivated)(VL_IWindow *This, UINT8 ActivatedValue);  /**< as for a control */
    BOOL (*ProcessMessage)(VL_IWindow *This, VL_MSG *pMsg);  /**< TRUE when the window took the message */
    BOOL (*GetVisible)(VL_IWindow *This);  /**< whether the window is shown */
    void (*SetVisible)(VL_IWindow *This, BOOL VisibleValue);  /**< shows (draws) or hides (parent redraws) it */
    BOOL (*GetLastRefreshed)(VL_IWindow *This);  /**< whether it drew since last asked; clears that flag */
    void (*GetClientRect)(VL_IWindow *This, VL_RECT *pClientRect);  /**< the area its controls live in */
};

typedef struct _VL_IControlManagerVTBL VL_IControlManagerVTBL;
/** A control manager's interface: the first member of VL_BASECONTROLMANAGER. */
typedef struct _VL_IControlManager {
    VL_IControlManagerVTBL *VPTR;  /**< The class's one operations table. */
} VL_IControlManager;

/** Operations of a control manager (VL_BSCM.h says what the base manager's do). */
struct _VL_IControlManagerVTBL {
    void (*Refresh)(VL_IControlManager *This);  /**< repaints the page and its controls */
    BOOL (*ProcessMessage)(VL_IControlManager *This, VL_MSG *pMsg);  /**< routes one message; TRUE if taken */
    INT8 (*Run)(VL_IControlManager *This);  /**< handles messages until Exit with a non-zero code */
    void (*Exit)(VL_IControlManager *This, INT8 ExitCode);  /**< ends Run after the current message */
};

/** @} */

VL_END_DECLS

#endif /* VL_ICTL_H */
