/* VL_MSG.h - the message record and the polling message source. */
#ifndef VL_MSG_H
#define VL_MSG_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* The parameter union is five bytes with no padding, on every target. */
#pragma pack(push, 1)

typedef struct _VL_KDMSGPARAMS {
    VL_VIRTUALKEYCODE VKCode;
    UINT8 KeyASCII;
    UINT8 Reserved[3];
} VL_KDMSGPARAMS;

typedef struct _VL_PDMSGPARAMS {
    VL_POINTINGDEVICESTATUS Status;
    INT16 x;
    INT16 y;
} VL_PDMSGPARAMS;

typedef struct _VL_OTHERMSGPARAMS {
    UINT8 Params[5];
} VL_OTHERMSGPARAMS;

typedef union _VL_MSGPARAMS {
    VL_KDMSGPARAMS KDMsgParams;
    VL_PDMSGPARAMS PDMsgParams;
    VL_OTHERMSGPARAMS OtherMsgParams;
} VL_MSGPARAMS;

typedef struct _VL_MSG {
    UINT8 Message;
    VL_MSGPARAMS MsgParams;
} VL_MSG;

#pragma pack(pop)

typedef BOOL (*VL_GENERATEMESSAGECALLBACK)(VL_MSG *pMsg);
typedef void (*VL_MESSAGEONIDLECALLBACK)(void);
typedef void (*VL_INPUTMETHODCALLBACK)(VL_MSG *pMsg);

void VL_InstallGenerateMessageCallbac(VL_GENERATEMESSAGECALLBACK Callback);
void VL_InstallMessageOnIdleCallback(VL_MESSAGEONIDLECALLBACK Callback);
void VL_InstallInputMethodCallback(VL_INPUTMETHODCALLBACK Callback);

/* Call once after VL_InitGraph, before the first VL_GetMessage. */
void VL_InitMessageDevice(void);
/* Blocks until a message exists and stores it in *pMsg. */
void VL_GetMessage(VL_MSG *pMsg);

VL_END_DECLS

#endif /* VL_MSG_H */
