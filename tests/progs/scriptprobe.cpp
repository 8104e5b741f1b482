/* scriptprobe.cpp - a test program for input scripts. It prints every
 * message it receives as one line on stdout and marks it on the screen, so
 * that a run under an input script can be checked from its output and its
 * screenshots. Escape ends it.
 *
 * Output: "pointer yes" or "pointer no" first, then one line per message:
 *   key VK CH      virtual key and character, two hex digits each
 *   down X Y       button pressed at (X, Y)
 *   up X Y         button released at (X, Y)
 *   move X Y S     pointer moved to (X, Y), S the button status
 * Screen: background blue (1); the n-th key a white (15) 6x6 square at
 * (4 + 8 * (n % 38), 4 + 8 * (n / 38)); a 3x3 mark centred on the pointer
 * position: yellow (14) for down, light red (12) for up, light green (10)
 * for a move.
 * stdout is left to its normal buffering, as in any program: the port has to
 * flush it when it ends the program on its own (exit statuses 3 and 4). */
#include <stdio.h>

#include "VL.h"

enum {
    kBackground = 1,
    kKeyColour = 15,
    kDownColour = 14,
    kUpColour = 12,
    kMoveColour = 10,
};

static void MarkPointer(INT16 x, INT16 y, VL_COLOR colour) {
    VL_FillRectangle(static_cast<VL_XCOORD>(x - 1), static_cast<VL_YCOORD>(y - 1), 3, 3, colour);
}

int main(void) {
    if (!VL_InitGraph(kBackground)) {
        fprintf(stderr, "scriptprobe: no display\n");
        return 1;
    }
    /* The probe asks the driver itself, only to tell whether a device is
     * there; the message source resets it again right after. */
    printf("pointer %s\n", VL_InitPointingDevice() ? "yes" : "no");
    VL_InitMessageDevice();

    int keys = 0;
    for (;;) {
        VL_MSG msg;
        VL_GetMessage(&msg);
        const VL_PDMSGPARAMS pd = msg.MsgParams.PDMsgParams;
        switch (msg.Message) {
            case VL_MSG_KEYDOWN: {
                const VL_KDMSGPARAMS kd = msg.MsgParams.KDMsgParams;
                printf("key %02x %02x\n", kd.VKCode, kd.KeyASCII);
                VL_FillRectangle(static_cast<VL_XCOORD>(4 + 8 * (keys % 38)),
                                 static_cast<VL_YCOORD>(4 + 8 * (keys / 38)), 6, 6, kKeyColour);
                ++keys;
                break;
            }
            case VL_MSG_PDBUTTONDOWN:
                printf("down %d %d\n", pd.x, pd.y);
                MarkPointer(pd.x, pd.y, kDownColour);
                break;
            case VL_MSG_PDBUTTONUP:
                printf("up %d %d\n", pd.x, pd.y);
                MarkPointer(pd.x, pd.y, kUpColour);
                break;
            case VL_MSG_PDMOVE:
                printf("move %d %d %d\n", pd.x, pd.y, pd.Status);
                MarkPointer(pd.x, pd.y, kMoveColour);
                break;
            default:
                printf("message %02x\n", msg.Message);
                break;
        }
        if (msg.Message == VL_MSG_KEYDOWN && msg.MsgParams.KDMsgParams.VKCode == VL_VK_ESCAPE) break;
    }
    VL_EndGraph();
    return 0;
}
