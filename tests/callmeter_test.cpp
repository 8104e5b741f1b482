// callmeter_test.cpp - avrboard's cycle meter of a firmware's calls, fed
// the part's state step by step: a call's own cycles leave out the time
// the part slept and other interrupt handlers ran, a handler can be the
// code measured, and code reached from inside another handler is not a
// call of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call_meter.h"

namespace {

// One observation of the part. The cycle count is a running total, so a call's length comes from
// differences between steps; sp falls by 2 on entry, from 0x8FF to 0x8FD.
struct Step {
    uint64_t cycle;
    uint32_t pc, sp;
    bool asleep;
};

struct MeterCase {
    const char *name;
    // Address whose calls are measured; it may itself be one of the handlers given to the meter.
    uint32_t entry;
    std::vector<Step> steps;
    unsigned calls;
    uint64_t sum, max;
};

constexpr uint32_t kFunction = 0x100, kHandler = 0x200;

class CallMeterCases : public testing::TestWithParam<MeterCase> {};

TEST_P(CallMeterCases, CountsTheCallsOwnCycles) {
    const MeterCase &c = GetParam();
    // The handler list stays the same in every case, so a_handler_measured has its entry in that
    // list too.
    avrboard::CallMeter m(c.entry, {kHandler, 0x300});
    for (const Step &s : c.steps) m.Step(s.cycle, s.pc, s.sp, s.asleep);
    EXPECT_EQ(m.figures().calls, c.calls);
    EXPECT_EQ(m.figures().sum, c.sum);
    EXPECT_EQ(m.figures().max, c.max);
}

// In plain_call, sp at cycle 30 is back at its entry value 0x8FD, yet the call runs on until 0x8FF
// at cycle 40: 40 - 10 = 30. The interrupted case loses the handler's cycles 20 to 60, leaving 20
// of 60. Two calls of 5 and 25 give sum 30 and max 25. A call that has not returned counts
// nothing.
const MeterCase kMeterCases[] = {
    {"plain_call", kFunction,
     {{0, 0x50, 0x8FF, false}, {10, kFunction, 0x8FD, false}, {20, 0x104, 0x8FB, false}, {30, 0x108, 0x8FD, false},
      {40, 0x52, 0x8FF, false}},
     1, 30, 30},
    {"interrupted_by_a_handler", kFunction,
     {{0, 0x50, 0x8FF, false}, {10, kFunction, 0x8FD, false}, {20, kHandler, 0x8FB, false},
      {50, 0x204, 0x8F9, false}, {60, 0x104, 0x8FD, false}, {70, 0x52, 0x8FF, false}},
     1, 20, 20},
    {"sleeping_inside", kFunction,
     {{0, 0x50, 0x8FF, false}, {10, kFunction, 0x8FD, false}, {20, 0x104, 0x8FD, true}, {1000, 0x104, 0x8FD, true},
      {1010, 0x106, 0x8FD, false}, {1020, 0x52, 0x8FF, false}},
     1, 10, 10},
    {"a_handler_measured", kHandler,
     {{0, 0x50, 0x8FF, false}, {10, kHandler, 0x8FD, false}, {30, 0x204, 0x8FB, false}, {45, 0x52, 0x8FF, false}},
     1, 35, 35},
    {"two_calls", kFunction,
     {{0, 0x50, 0x8FF, false}, {10, kFunction, 0x8FD, false}, {15, 0x52, 0x8FF, false}, {20, kFunction, 0x8FD, false},
      {45, 0x52, 0x8FF, false}},
     2, 30, 25},
    {"reached_from_another_handler", kFunction,
     {{0, 0x50, 0x8FF, false}, {10, kHandler, 0x8FD, false}, {20, kFunction, 0x8FB, false},
      {30, 0x204, 0x8FD, false}, {40, 0x52, 0x8FF, false}},
     0, 0, 0},
    {"never_returned", kFunction, {{0, 0x50, 0x8FF, false}, {10, kFunction, 0x8FD, false}, {90, 0x104, 0x8FB, false}},
     0, 0, 0},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CallMeterCases, testing::ValuesIn(kMeterCases),
                         [](const testing::TestParamInfo<MeterCase> &i) { return std::string(i.param.name); });

TEST(CallMeter, CallsGoToTheirBuckets) {
    avrboard::CallMeter m(kFunction, {kHandler}, 2);
    // One bucket for each call in turn; -1 puts the call in neither.
    const int kinds[] = {1, -1, 0, 1};
    int n = 0;
    // Has to run exactly once per call, or later calls take the wrong bucket and n can pass the
    // array's end.
    m.classify = [&]() { return kinds[n++]; };
    uint64_t t = 0;
    for (int i = 0; i < 4; ++i) {
        m.Step(t, 0x50, 0x8FF, false);
        m.Step(t + 1, kFunction, 0x8FD, false);
        // The calls last 10, 20, 30 and 40 cycles, so each sum shows which calls went into it.
        m.Step(t + 1 + 10 * (i + 1), 0x52, 0x8FF, false);
        t += 100;
    }
    EXPECT_EQ(m.figures(0).calls, 1u);
    EXPECT_EQ(m.figures(0).sum, 30u);
    EXPECT_EQ(m.figures(1).calls, 2u);
    // The first and fourth calls; the second, of 20 cycles, appears in no sum.
    EXPECT_EQ(m.figures(1).sum, 10u + 40u);
    EXPECT_EQ(m.figures(1).mean(), 25u);
}

}  // namespace
