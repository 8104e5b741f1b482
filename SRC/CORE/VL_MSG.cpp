/* VL_MSG.cpp - the polling message source: one message per call, made by
 * sampling the keyboard and the pointing device, with three hooks
 * (generate-message, on-idle and input-method callbacks). */
#include "VL_MSG.h"

#include <string.h>

#include "VL_KDAL.h"
#include "VL_MTAL.h"
#include "VL_PDAL.h"

/* A firmware built with no pointer source (VL_NO_POINTER) finds no pointer
 * when it starts, so the pointer's sampling and cursor calls are left out
 * of it at compile time; its messages are those the run-time test gives. */
#if defined(VL_NO_POINTER)
#define VL_POINTER_BUILT 0
#else
#define VL_POINTER_BUILT 1
#endif

/* The source's state, in one record so that starting the device clears it
 * in one go: the hooks, the pointer's last sample and whether there is one. */
static struct {
    VL_GENERATEMESSAGECALLBACK GenerateMessageCallback;
    VL_MESSAGEONIDLECALLBACK MessageOnIdleCallback;
    VL_INPUTMETHODCALLBACK InputMethodCallback;
#if VL_POINTER_BUILT
    INT16 LastPDX;
    INT16 LastPDY;
    UINT8 LastPDStatus;
    BOOL PointingDeviceExisted;
#endif
} State;

static BOOL PointerPresent(void) {
#if VL_POINTER_BUILT
    return State.PointingDeviceExisted;
#else
    return FALSE;
#endif
}

extern "C" {

void VL_InstallGenerateMessageCallbac(VL_GENERATEMESSAGECALLBACK Callback) {
    VL_Lock();
    State.GenerateMessageCallback = Callback;
    VL_Unlock();
}

void VL_InstallMessageOnIdleCallback(VL_MESSAGEONIDLECALLBACK Callback) {
    VL_Lock();
    State.MessageOnIdleCallback = Callback;
    VL_Unlock();
}

void VL_InstallInputMethodCallback(VL_INPUTMETHODCALLBACK Callback) {
    VL_Lock();
    State.InputMethodCallback = Callback;
    VL_Unlock();
}

void VL_InitMessageDevice(void) {
    VL_Lock();
    memset(&State, 0, sizeof State);
    /* The driver's reset is made either way: it sets the input layer's state. */
    const BOOL Present = VL_InitPointingDevice();
#if VL_POINTER_BUILT
    if (Present) {
        State.PointingDeviceExisted = TRUE;
        VL_GetPointingDeviceStatus(&State.LastPDX, &State.LastPDY, &State.LastPDStatus);
    }
#else
    (void)Present;
#endif
    VL_Unlock();
}

void VL_GetMessage(VL_MSG *pMsg) {
    static_assert(VL_MSG_NONE == 0, "an all-zero record is no message");
    memset(pMsg, 0, sizeof *pMsg);

    if (State.GenerateMessageCallback != NULL && State.GenerateMessageCallback(pMsg)) return;

    if (PointerPresent()) VL_OpenPointingDeviceCursor();

    for (;;) {
        if (State.MessageOnIdleCallback != NULL) State.MessageOnIdleCallback();

        pMsg->Message = VL_MSG_NONE;
        UINT8 KeyASCII = 0;
        const VL_VIRTUALKEYCODE VKCode = VL_GetVirtualKeyCode(&KeyASCII);
        if (VKCode != VL_VK_NONE || KeyASCII != 0) {
            /* A key always wins over a pending pointer change. */
            pMsg->Message = VL_MSG_KEYDOWN;
            pMsg->MsgParams.KDMsgParams.VKCode = VKCode;
            pMsg->MsgParams.KDMsgParams.KeyASCII = KeyASCII;
            break;
        }
#if VL_POINTER_BUILT
        if (!PointerPresent()) continue;

        INT16 CurrPDX = State.LastPDX;
        INT16 CurrPDY = State.LastPDY;
        UINT8 CurrPDStatus = State.LastPDStatus;
        VL_GetPointingDeviceStatus(&CurrPDX, &CurrPDY, &CurrPDStatus);

        UINT8 Message = VL_MSG_NONE;
        if (State.LastPDStatus == VL_PDS_BUTTONUP && CurrPDStatus == VL_PDS_BUTTONDOWN) {
            Message = VL_MSG_PDBUTTONDOWN;
        } else if (State.LastPDStatus == VL_PDS_BUTTONDOWN && CurrPDStatus == VL_PDS_BUTTONUP) {
            Message = VL_MSG_PDBUTTONUP;
        } else if (CurrPDX != State.LastPDX || CurrPDY != State.LastPDY) {
            Message = VL_MSG_PDMOVE;
        }

        VL_Lock();
        State.LastPDX = CurrPDX;
        State.LastPDY = CurrPDY;
        State.LastPDStatus = CurrPDStatus;
        VL_Unlock();

        if (Message != VL_MSG_NONE) {
            pMsg->Message = Message;
            pMsg->MsgParams.PDMsgParams.Status = CurrPDStatus;
            pMsg->MsgParams.PDMsgParams.x = CurrPDX;
            pMsg->MsgParams.PDMsgParams.y = CurrPDY;
            break;
        }
#endif
    }

    if (PointerPresent()) VL_ClosePointingDeviceCursor();

    if (State.InputMethodCallback != NULL) State.InputMethodCallback(pMsg);
}

}  /* extern "C" */
