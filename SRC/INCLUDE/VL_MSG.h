/** @file VL_MSG.h
 * MSG, messages: the message record and the polling message source. */
#ifndef VL_MSG_H
#define VL_MSG_H

#include "VL_TYPES.h"

/** @defgroup vl_messages Messages (MSG)
 * The message record, the three callbacks a program may install, and
 * VL_GetMessage, which polls the keyboard and the pointing device.
 * @{ */

VL_BEGIN_DECLS

/* The parameter union is five bytes with no padding, on every target. */
#pragma pack(push, 1)

/** Parameters of VL_MSG_KEYDOWN. */
typedef struct _VL_KDMSGPARAMS {
    VL_VIRTUALKEYCODE VKCode;  /**< VL_VK_ code, VL_VK_NONE for a character key. */
    UINT8 KeyASCII;  /**< The keystroke's character byte. */
    UINT8 Reserved[3];  /**< Cleared by VL_GetMessage on entry, never written. */
} VL_KDMSGPARAMS;

/** Parameters of the pointer messages VL_MSG_PDMOVE, VL_MSG_PDBUTTONUP and VL_MSG_PDBUTTONDOWN. */
typedef struct _VL_PDMSGPARAMS {
    VL_POINTINGDEVICESTATUS Status;  /**< VL_PDS_BUTTONDOWN or VL_PDS_BUTTONUP. */
    INT16 x;  /**< Pointer position, logical screen pixels (may lie off the screen). */
    INT16 y;  /**< Pointer position, logical screen pixels (may lie off the screen). */
} VL_PDMSGPARAMS;

/** Parameters of any other message, as bytes. */
typedef struct _VL_OTHERMSGPARAMS {
    UINT8 Params[5];  /**< The five parameter bytes. */
} VL_OTHERMSGPARAMS;

/** The five parameter bytes of a message, by kind. */
typedef union _VL_MSGPARAMS {
    VL_KDMSGPARAMS KDMsgParams;  /**< For VL_MSG_KEYDOWN. */
    VL_PDMSGPARAMS PDMsgParams;  /**< For the pointer messages. */
    VL_OTHERMSGPARAMS OtherMsgParams;  /**< For other messages. */
} VL_MSGPARAMS;

/** A message: six bytes, no padding. */
typedef struct _VL_MSG {
    UINT8 Message;  /**< VL_MSG_ code; VL_MSG_NONE for no message. */
    VL_MSGPARAMS MsgParams;  /**< Its parameters. */
} VL_MSG;

#pragma pack(pop)

/** Asked first by every VL_GetMessage; non-zero hands back what it wrote into *pMsg, with no
 * cursor and no input method. */
typedef BOOL (*VL_GENERATEMESSAGECALLBACK)(VL_MSG *pMsg);
/** Called at the start of every polling turn of VL_GetMessage. */
typedef void (*VL_MESSAGEONIDLECALLBACK)(void);
/** Called with every message (also pointer messages) before VL_GetMessage hands it out; may
 * change it. */
typedef void (*VL_INPUTMETHODCALLBACK)(VL_MSG *pMsg);

/** Installs the generate-message callback (NULL removes it) under the lock, unchecked;
 * VL_InitMessageDevice removes it. */
void VL_InstallGenerateMessageCallbac(VL_GENERATEMESSAGECALLBACK Callback);
/** Installs the on-idle callback (NULL removes it) under the lock, unchecked;
 * VL_InitMessageDevice removes it. */
void VL_InstallMessageOnIdleCallback(VL_MESSAGEONIDLECALLBACK Callback);
/** Installs the input-method callback (NULL removes it) under the lock, unchecked;
 * VL_InitMessageDevice removes it. */
void VL_InstallInputMethodCallback(VL_INPUTMETHODCALLBACK Callback);

/** Call once after VL_InitGraph, before the first VL_GetMessage: drops the callbacks, resets the
 * pointing device and takes its state as the starting one. Takes the lock. */
void VL_InitMessageDevice(void);
/** Blocks until a message exists and stores it in *pMsg: a key (which wins over a pointer change
 * in the same turn), or a change of the primary button (down or up, with the new position) or of
 * the position. The pointer is sampled, not queued. The cursor shows while it waits. Returns
 * without a message only when a generate-message callback returns non-zero with VL_MSG_NONE. */
void VL_GetMessage(VL_MSG *pMsg);

/** @} */

VL_END_DECLS

#endif /* VL_MSG_H */
