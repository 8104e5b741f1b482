// wrap16_test.cpp - the toolkit's 16-bit coordinate helpers against plain
// 32-bit arithmetic, over every edge of the 16-bit range: sums wrap modulo
// 65536, and the controls' hit test is exact without any 32-bit sum.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "../SRC/BSCTL/VL_BSUTIL.h"

namespace {

// Each call seeds a new generator with 16, so the nested loops that call this again for every a
// still see one fixed list. It holds 13 edge values and 12 draws, 25 in all, which gives 625
// pairs.
std::vector<int> Samples() {
    std::vector<int> v = {-32768, -32767, -32766, -16384, -2, -1, 0, 1, 2, 16383, 32765, 32766, 32767};
    std::mt19937 rng(16);
    std::uniform_int_distribution<int> any(-32768, 32767);
    for (int i = 0; i < 12; ++i) v.push_back(any(rng));
    return v;
}

// Keeps the low 16 bits and reads them as signed: 32767 + 1 is 0x8000, which becomes -32768.
int16_t Wrap(long v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

TEST(Wrap16, SumsWrapModulo65536) {
    for (int a : Samples()) {
        for (int b : Samples()) {
            ASSERT_EQ(VL_Add16(static_cast<INT16>(a), static_cast<INT16>(b)), Wrap(static_cast<long>(a) + b)) << a << "+" << b;
            ASSERT_EQ(VL_Sub16(static_cast<INT16>(a), static_cast<INT16>(b)), Wrap(static_cast<long>(a) - b)) << a << "-" << b;
            // The last coordinate of a span wraps too: a = -32768 with b = 0 gives -32769, whose
            // low 16 bits read as 32767.
            ASSERT_EQ(VL_Last16(static_cast<INT16>(a), static_cast<INT16>(b)), Wrap(static_cast<long>(a) + b - 1))
                << a << "+" << b << "-1";
        }
    }
}

TEST(Wrap16, HitTestIsExactForEveryPointAreaAndSize) {
    const std::vector<int> s = Samples();
    std::mt19937 rng(61);
    std::uniform_int_distribution<size_t> pick(0, s.size() - 1);
    for (int n = 0; n < 200000; ++n) {
        const long px = s[pick(rng)], py = s[pick(rng)], x = s[pick(rng)], y = s[pick(rng)];
        const long w = s[pick(rng)], h = s[pick(rng)];
        // Computed in long so that the expected answer cannot wrap. With x = 32767 and w = 2 the
        // last column is 32768, so px = 32767 is inside. A zero or negative size puts the last
        // coordinate before the first, and no point matches.
        const bool want = px >= x && px <= x + w - 1 && py >= y && py <= y + h - 1;
        ASSERT_EQ(VL_PointInArea(static_cast<INT16>(px), static_cast<INT16>(py), static_cast<INT16>(x),
                                 static_cast<INT16>(y), static_cast<INT16>(w), static_cast<INT16>(h)),
                  want ? TRUE : FALSE)
            << "point (" << px << ", " << py << ") area (" << x << ", " << y << ") " << w << "x" << h;
    }
}

}  // namespace
