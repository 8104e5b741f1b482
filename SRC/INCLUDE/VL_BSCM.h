/* VL_BSCM.h - the base control manager: message loop, routing in array
 * order, focus movement, three-layer painting and delayed refresh. */
#ifndef VL_BSCM_H
#define VL_BSCM_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

VL_BEGIN_DECLS

typedef struct _VL_BASECONTROLMANAGER {
    VL_IControlManager ControlManagerIntf;
    void *Container;
    VL_IWindow *ContainerControl;
    VL_IControl **Controls;
    INT16 MaxControlCount;
    INT16 ControlCount;
    INT8 ExitCode;
    BOOL RefreshDelayedEnabled;
    BOOL RefreshDelayedNeeded;
    BOOL RefreshDelayed;
    VL_EVENTHANDLER OnPaint;
    VL_EVENTHANDLER OnMessage;
} VL_BASECONTROLMANAGER;

void VL_CreateBaseControlManager(VL_BASECONTROLMANAGER *pBaseControlManager,
                                 VL_IControl **Controls, INT16 MaxControlCount);
void VL_CreateBaseControlManagerEx(VL_BASECONTROLMANAGER *pBaseControlManager,
                                   VL_IWindow *ContainerControl,
                                   VL_IControl **Controls, INT16 MaxControlCount);
void VL_ClearBaseControlManagerContro(VL_BASECONTROLMANAGER *pBaseControlManager);
BOOL VL_AddBaseControlManagerControl(VL_BASECONTROLMANAGER *pBaseControlManager,
                                     VL_IControl *Control);

/* The operations of BaseControlManagerVTBL; call them through the table. */
void BaseControlManager_Refresh(VL_IControlManager *This);
BOOL BaseControlManager_ProcessMessag(VL_IControlManager *This, VL_MSG *pMsg);
INT8 BaseControlManager_Run(VL_IControlManager *This);
void BaseControlManager_Exit(VL_IControlManager *This, INT8 ExitCode);

VL_END_DECLS

#endif /* VL_BSCM_H */
