// cliprun_test.cpp - the clip of a run of pixels (VL_CLIPRUN.h), shared by
// the ports' line, rectangle and glyph operations, against the same clip
// done in 32-bit arithmetic: every start, length and clip range among the
// values where 16-bit arithmetic wraps or a test sits on an edge.
#include <gtest/gtest.h>

#include <cstdint>

#include "VL_CLIPRUN.h"

namespace {

TEST(ClipRun, SpanMatchesA32BitClip) {
    const int16_t kValues[] = {-32768, -32767, -1000, -2, -1, 0, 1, 2, 5, 100, 238, 239, 240, 318, 319, 320,
                               1000, 32000, 32766, 32767};
    const int16_t kLengths[] = {1, 2, 3, 50, 239, 240, 320, 321, 32000, 32766, 32767};
    const int16_t kMax[] = {239, 319};
    for (int16_t start : kValues) {
        for (int16_t len : kLengths) {
            for (int16_t lo : kValues) {
                for (int16_t hi : kValues) {
                    for (int16_t max : kMax) {
                        long first = start, last = static_cast<long>(start) + len - 1;
                        if (first < lo) first = lo;
                        if (last > hi) last = hi;
                        if (first < 0) first = 0;
                        if (last > max) last = max;
                        const bool want = first <= last;
                        INT16 f = -7, l = -7;
                        const BOOL got = VL_ClipSpan(start, len, lo, hi, max, &f, &l);
                        ASSERT_EQ(got != FALSE, want) << start << " " << len << " " << lo << " " << hi << " " << max;
                        if (want) {
                            ASSERT_EQ(f, first) << start << " " << len << " " << lo << " " << hi;
                            ASSERT_EQ(l, last) << start << " " << len << " " << lo << " " << hi;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
