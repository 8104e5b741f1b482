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

/* Each installer stores its callback (NULL removes it) under the lock, unchecked;
 * VL_InitMessageDevice drops all three. Generate-message: asked first by every VL_GetMessage;
 * non-zero hands back what it wrote, with no cursor and no input method. On-idle: called at the
 * start of every polling turn. Input method: called with every message before it is handed out
 * (also pointer messages) and may change it. */
void VL_InstallGenerateMessageCallbac(VL_GENERATEMESSAGECALLBACK Callback);
void VL_InstallMessageOnIdleCallback(VL_MESSAGEONIDLECALLBACK Callback);
void VL_InstallInputMethodCallback(VL_INPUTMETHODCALLBACK Callback);

/* Call once after VL_InitGraph, before the first VL_GetMessage: drops the callbacks, resets the
 * pointing device and takes its state as the starting one. Takes the lock. */
void VL_InitMessageDevice(void);
/* Blocks until a message exists and stores it in *pMsg: a key (which wins over a pointer change
 * in the same turn), or a change of the primary button (down or up, with the new position) or of
 * the position. The pointer is sampled, not queued. The cursor shows while it waits. Returns
 * without a message only when a generate-message callback returns non-zero with VL_MSG_NONE. */
void VL_GetMessage(VL_MSG *pMsg);

VL_END_DECLS

#endif /* VL_MSG_H */
