// fault.cpp - a board test firmware that crashes on purpose, after drawing
// and reading one key: 's' recurses until the stack overflows, 'l' loops for
// ever without a word on the serial line, 'n' stores through a null pointer
// (over the vector table), 'c' stores into the code, any other key stores
// through a pointer into unmapped memory. The harness must report each as a
// firmware fault.
#include "VL.h"

namespace {

// Never cleared; read each time, so the compiler cannot see the end.
volatile bool gDeeper = true;

// Read through volatile, so the compiler can neither see the null pointer
// (and put a trap in place of the store) nor drop the stores.
volatile UINT32 *volatile gNull = nullptr;
// Inside the code of any firmware: past the 192-byte vector table, well
// short of the end of the smallest program's text.
volatile UINT32 *volatile gInCode = reinterpret_cast<volatile UINT32 *>(0x400u);

// Each level keeps a buffer alive across the call, so the compiler can
// neither drop the recursion nor turn it into a loop.
UINT32 Recurse(UINT32 depth) {
    volatile UINT8 buffer[64];
    buffer[depth & 63u] = static_cast<UINT8>(depth);
    if (!gDeeper) return buffer[0];
    return Recurse(depth + 1u) + buffer[(depth + 1u) & 63u];
}

}  // namespace

int main(void) {
    VL_InitGraph(VL_CC_Blue);
    VL_InitMessageDevice();
    VL_MSG msg;
    do {
        VL_GetMessage(&msg);
    } while (msg.Message != VL_MSG_KEYDOWN);
    if (msg.MsgParams.KDMsgParams.KeyASCII == 's') return static_cast<int>(Recurse(0));
    if (msg.MsgParams.KDMsgParams.KeyASCII == 'l') {
        for (volatile UINT32 spin = 0;; spin = spin + 1u) {
        }
    }
    // Without the MPU both stores succeed and the program ends normally.
    if (msg.MsgParams.KDMsgParams.KeyASCII == 'n') {
        *gNull = 0xDEADBEEFu;
        return 0;
    }
    if (msg.MsgParams.KDMsgParams.KeyASCII == 'c') {
        *gInCode = 0xDEADBEEFu;
        return 0;
    }
    // Nothing answers at 0x60000000 on this board: the store is a bus error.
    volatile UINT32 *bad = reinterpret_cast<volatile UINT32 *>(0x60000000u);
    *bad = 0xDEADBEEFu;
    return 0;
}
