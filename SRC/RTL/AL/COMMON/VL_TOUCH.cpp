// VL_TOUCH.cpp - touch readings to a pen state and a raw position.
#include "VL_TOUCH.h"

#include "VL_ROM.h"

namespace {

inline UINT16 Twelve(UINT16 v) { return static_cast<UINT16>(v & 0x0FFFu); }

// The result of the conversion in flight: busy bit, then 12 bits MSB first.
// Next is the control byte sent with its low byte.
UINT16 Result(UINT8 Next) {
    const UINT8 hi = VL_TouchSpiExchange(0);
    const UINT8 lo = VL_TouchSpiExchange(Next);
    return static_cast<UINT16>(((static_cast<UINT16>(hi) << 8) | lo) >> 3) & 0x0FFFu;
}

}  // namespace

void VL_TouchConvert(VL_TOUCHREADING *Reading) {
    UINT16 *const channel[4] = {Reading->X, Reading->Y, Reading->Z1, Reading->Z2};
    static const UINT8 kCmd[4] VL_ROM_ATTR = {VL_TOUCH_CMD_X, VL_TOUCH_CMD_Y, VL_TOUCH_CMD_Z1, VL_TOUCH_CMD_Z2};
    VL_TouchSpiExchange(VL_ROM_BYTE(&kCmd[0]));
    for (UINT8 n = 0; n < VL_TOUCH_SAMPLES * 4; ++n) {
        const UINT8 c = static_cast<UINT8>(n & 3u);
        const UINT8 next = static_cast<UINT8>(n + 1);
        UINT8 cmd = 0;
        if (next < VL_TOUCH_SAMPLES * 4) {
            cmd = VL_ROM_BYTE(&kCmd[next & 3u]);
            if (next == VL_TOUCH_SAMPLES * 4 - 1) cmd = static_cast<UINT8>(cmd & VL_TOUCH_CMD_LAST_MASK);
        }
        channel[c][n >> 2] = Result(cmd);
    }
}

void VL_TouchInit(VL_TOUCHSTATE *State, UINT16 Threshold) {
    State->X = 0;
    State->Y = 0;
    State->Threshold = Threshold;
    State->Down = FALSE;
}

UINT16 VL_TouchChannel(const UINT16 *Samples, UINT16 *pSpread) {
    // An insertion sort of five values: small, and no library.
    UINT16 s[VL_TOUCH_SAMPLES];
    for (UINT8 i = 0; i < VL_TOUCH_SAMPLES; ++i) {
        const UINT16 v = Twelve(Samples[i]);
        UINT8 j = i;
        while (j > 0 && s[j - 1] > v) {
            s[j] = s[j - 1];
            --j;
        }
        s[j] = v;
    }
    const UINT8 lo = (VL_TOUCH_SAMPLES - 3) / 2;
    if (pSpread != 0) *pSpread = static_cast<UINT16>(s[lo + 2] - s[lo]);
    // Three 12-bit values fit 16 bits.
    return static_cast<UINT16>((s[lo] + s[lo + 1] + s[lo + 2]) / 3u);
}

UINT16 VL_TouchResistance(UINT16 X, UINT16 Z1, UINT16 Z2) {
    X = Twelve(X);
    Z1 = Twelve(Z1);
    Z2 = Twelve(Z2);
    if (Z1 == 0 || Z2 <= Z1) return 0xFFFFu;
    const UINT32 r = static_cast<UINT32>(X) * static_cast<UINT32>(Z2 - Z1) / Z1;
    return r >= 0xFFFFu ? static_cast<UINT16>(0xFFFFu) : static_cast<UINT16>(r);
}

BOOL VL_TouchPoll(VL_TOUCHSTATE *State, BOOL PenIrq, const VL_TOUCHREADING *Reading) {
    BOOL pressed = FALSE;  // the pressure says touched
    BOOL steady = FALSE;   // and the position is worth taking
    UINT16 x = 0, y = 0;
    if (Reading != 0) {
        UINT16 sx, sy, s1, s2;
        x = VL_TouchChannel(Reading->X, &sx);
        y = VL_TouchChannel(Reading->Y, &sy);
        const UINT16 z1 = VL_TouchChannel(Reading->Z1, &s1);
        const UINT16 z2 = VL_TouchChannel(Reading->Z2, &s2);
        pressed = VL_TouchResistance(x, z1, z2) < State->Threshold ? TRUE : FALSE;
        steady = pressed && sx <= VL_TOUCH_MAX_SPREAD && sy <= VL_TOUCH_MAX_SPREAD ? TRUE : FALSE;
    }
    if (!State->Down) {
        if (PenIrq && steady) State->Down = TRUE;
    } else if (!PenIrq && !pressed) {
        State->Down = FALSE;
    }
    if (State->Down && steady) {
        State->X = x;
        State->Y = y;
    }
    return State->Down;
}
