// fuzz_quad.cpp - the rotary encoder's quadrature decoder, the button
// debouncer and the keypad's ring fed any contact samples. The properties:
// a step needs at least two quarter turns in its direction since the
// contacts last rested at the detent; a button counts a press only after
// its contact has read closed for the debounce time, and at most once per
// closing (a repeating button again only while held); the ring never holds
// more than it can.
#include <cstdint>

#include "VL_BUTTONS.h"
#include "VL_KEYPAD.h"
#include "VL_QUAD.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    VL_QUAD q;
    VL_QuadInit(&q);
    VL_BUTTONS b;
    VL_ButtonsInit(&b, in.u8());
    VL_KeypadInit();
    int quarters = 0;        // signed quarter turns (valid transitions) since the last detent
    UINT8 last = 3;
    int closedFor[8] = {0};  // ticks each contact has read closed
    bool counted[8] = {false};
    while (!in.empty()) {
        const uint8_t s = in.u8();
        // The encoder.
        const UINT8 now = static_cast<UINT8>(s & 3);
        const UINT8 diff = static_cast<UINT8>(now ^ last);
        if (diff == 1 || diff == 2) {
            // Gray order 3, 1, 0, 2: clockwise when `now` follows `last`.
            static const int pos[4] = {2, 1, 3, 0};
            quarters += ((pos[now] - pos[last] + 4) % 4) == 1 ? 1 : -1;
        }
        last = now;
        const INT8 step = VL_QuadSample(&q, s);
        FUZZ_CHECK(step >= -1 && step <= 1, "step %d", step);
        if (step != 0) FUZZ_CHECK(now == 3 && step * quarters >= 2, "step %d after %d quarters", step, quarters);
        if (now == 3) quarters = 0;
        // The buttons: the same byte as their contacts, held for a few ticks.
        const UINT8 contacts = in.u8();
        const int ticks = 1 + (s >> 4);
        for (int t = 0; t < ticks; ++t) {
            for (int i = 0; i < 8; ++i) {
                if (contacts & (1 << i)) {
                    ++closedFor[i];
                } else {
                    closedFor[i] = 0;
                    counted[i] = false;
                }
            }
            const UINT8 k = VL_ButtonsTick(&b, contacts);
            if (k != VL_BUTTONS_NONE) {
                // A repeat needs the button held (its level still pressed,
                // through short bounces), a first count the full time.
                const bool repeat = (b.Repeats & b.Level & (1 << k)) != 0 && closedFor[k] > 0;
                FUZZ_CHECK(k < 8 && (closedFor[k] >= VL_BUTTONS_STABLE || repeat), "button %u counted after %d ticks", k,
                           closedFor[k]);
                FUZZ_CHECK(!counted[k] || (b.Repeats & (1 << k)) != 0, "button %u counted twice in one closing", k);
                counted[k] = true;
            }
            VL_KeypadTick(contacts, s, (s & 4) != 0 ? TRUE : FALSE);
            FUZZ_CHECK(static_cast<UINT8>(VL_KeypadHead - VL_KeypadTail) <= VL_KEYPAD_RING, "ring over its size");
        }
        if (s & 8) {
            while (VL_KeypadWaiting()) FUZZ_CHECK(VL_KeypadRead() != 0, "a zero keystroke in the ring");
        }
    }
    return 0;
}
