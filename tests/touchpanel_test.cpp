// touchpanel_test.cpp - the simulated touch panel of avrboard connected
// straight to the firmware's touch decoders: the controller's byte
// protocol as VL_TouchConvert speaks it, a press anywhere on the screen
// (corners included) landing within a pixel after a three-point
// calibration made the way a person makes it, and noise, wild conversions
// and spurious pen pulses putting no pen down and moving none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "VL_TCAL.h"
#include "VL_TOUCH.h"
#include "touch_panel.h"

namespace {

avrboard::TouchPanel *gPanel = nullptr;
uint64_t gNow = 0;
std::vector<uint8_t> *gSent = nullptr;  // when set, every byte sent

const uint64_t kMs = 16000;  // cycles at 16 MHz

}  // namespace

extern "C" UINT8 VL_TouchSpiExchange(UINT8 Byte) {
    gNow += 64;  // a byte at 2 MHz and the code around it
    if (gSent != nullptr) gSent->push_back(Byte);
    return gPanel->Exchange(Byte, gNow);
}

namespace {

// One poll as the port makes it: the interrupt line first, then, when it
// says touched or the pen is down, a reading with chip select low.
BOOL PollOnce(VL_TOUCHSTATE *s) {
    const BOOL irq = gPanel->IrqHigh(gNow) ? FALSE : TRUE;
    if (!irq && !s->Down) return VL_TouchPoll(s, FALSE, nullptr);
    VL_TOUCHREADING r;
    gPanel->ChipSelect(true, gNow);
    VL_TouchConvert(&r);
    gPanel->ChipSelect(false, gNow);
    return VL_TouchPoll(s, irq, &r);
}

class TouchPanelTest : public ::testing::Test {
public:
    void Use(const avrboard::TouchPanelOptions &o) {
        panel = avrboard::TouchPanel(o);
        gPanel = &panel;
        gNow = 0;
        VL_TouchInit(&state, VL_TOUCH_THRESHOLD);
    }
    void SetUp() override { Use(avrboard::TouchPanelOptions()); }
    void TearDown() override { gPanel = nullptr; }
    // Polls every millisecond for ms milliseconds; the states seen.
    std::vector<BOOL> Polls(int ms) {
        std::vector<BOOL> seen;
        for (int i = 0; i < ms; ++i) {
            gNow += kMs;
            seen.push_back(PollOnce(&state));
        }
        return seen;
    }
    // A press held at (x, y) for a few polls: the raw position it settles on.
    void Press(int x, int y, UINT16 *rx, UINT16 *ry) {
        panel.PenDown(x, y, gNow);
        Polls(5);
        EXPECT_TRUE(state.Down) << x << "," << y;
        *rx = state.X;
        *ry = state.Y;
        panel.PenUp(gNow);
        Polls(3);
        EXPECT_FALSE(state.Down) << x << "," << y;
    }
    avrboard::TouchPanel panel;
    VL_TOUCHSTATE state;
};

TEST_F(TouchPanelTest, ConversionProtocol) {
    avrboard::TouchPanelOptions o;
    o.noise = 0;
    o.outlierPerMille = 0;
    Use(o);
    panel.PenDown(100, 50, 0);
    std::vector<uint8_t> sent;
    gSent = &sent;
    VL_TOUCHREADING r;
    panel.ChipSelect(true, 0);
    VL_TouchConvert(&r);
    panel.ChipSelect(false, 0);
    gSent = nullptr;
    // Control byte, then two bytes a conversion, each next control byte
    // with the last result's low byte; the last one turns the interrupt on.
    ASSERT_EQ(sent.size(), 1u + 2u * 4u * VL_TOUCH_SAMPLES);
    const uint8_t order[4] = {VL_TOUCH_CMD_X, VL_TOUCH_CMD_Y, VL_TOUCH_CMD_Z1, VL_TOUCH_CMD_Z2};
    for (int n = 0; n < 4 * VL_TOUCH_SAMPLES; ++n) {
        uint8_t want = order[n & 3];
        if (n == 4 * VL_TOUCH_SAMPLES - 1) want = static_cast<uint8_t>(want & VL_TOUCH_CMD_LAST_MASK);
        EXPECT_EQ(sent[n == 0 ? 0 : 2 * n], want) << "conversion " << n;
        EXPECT_EQ(sent[2 * n + 1], 0) << "conversion " << n;
    }
    EXPECT_EQ(sent.back(), 0);
    double rx, ry;
    panel.RawOf(100, 50, &rx, &ry);
    for (int i = 0; i < VL_TOUCH_SAMPLES; ++i) {
        EXPECT_EQ(r.X[i], static_cast<UINT16>(std::lround(rx)));
        EXPECT_EQ(r.Y[i], static_cast<UINT16>(std::lround(ry)));
    }
    EXPECT_LT(VL_TouchResistance(r.X[0], r.Z1[0], r.Z2[0]), VL_TOUCH_THRESHOLD);
    EXPECT_GT(panel.conversionsSinceChange(), 0u);
    // The pen interrupt is back on after the reading, off during one.
    EXPECT_FALSE(panel.IrqHigh(0));
}

// Calibrates at three crosshairs pressed a little off their centres, as a
// person presses them, then presses every pixel of a grid through the
// whole screen, the edges and corners included.
bool Calibrate(TouchPanelTest *t, VL_TCALMAP *m) {
    const INT16 cross[3][2] = {{32, 24}, {288, 120}, {160, 216}};
    const int off[3][2] = {{1, -1}, {-2, 1}, {0, 2}};
    VL_TCALPOINT p[3];
    for (int i = 0; i < 3; ++i) {
        t->Press(cross[i][0] + off[i][0], cross[i][1] + off[i][1], &p[i].RawX, &p[i].RawY);
        p[i].ScreenX = static_cast<INT16>(cross[i][0] + off[i][0]);
        p[i].ScreenY = static_cast<INT16>(cross[i][1] + off[i][1]);
    }
    return VL_TouchCalCompute(p, m) != FALSE;
}

void CheckWholeScreen(TouchPanelTest *t, const avrboard::TouchPanelOptions &o, const char *name) {
    t->Use(o);
    VL_TCALMAP m;
    ASSERT_TRUE(Calibrate(t, &m)) << name;
    int worst = 0, wx = 0, wy = 0;
    std::vector<int> xs, ys;
    for (int x = 0; x < 320; x += 7) xs.push_back(x);
    for (int y = 0; y < 240; y += 7) ys.push_back(y);
    xs.push_back(319);
    ys.push_back(239);
    for (int y : ys) {
        for (int x : xs) {
            UINT16 rx, ry;
            t->Press(x, y, &rx, &ry);
            INT16 sx, sy;
            VL_TouchCalApply(&m, rx, ry, &sx, &sy);
            const int e = std::max(std::abs(sx - x), std::abs(sy - y));
            if (e > worst) {
                worst = e;
                wx = x;
                wy = y;
            }
        }
    }
    EXPECT_LE(worst, 1) << name << ": worst at " << wx << "," << wy;
}

TEST_F(TouchPanelTest, PressLandsWithinAPixelEverywhere) {
    struct Case {
        const char *name;
        uint32_t seed;
        avrboard::PanelTransform t;
    } cases[] = {
        {"default panel", 1, avrboard::PanelTransform::Default()},
        {"default panel, other noise", 77, avrboard::PanelTransform::Default()},
        {"upright, mirrored in y", 5, {11.6, 0, 180, 0, -15.2, 3900}},
        {"quarter turn the other way", 9, {0, 15.0, 250, -11.4, 0.3, 3870}},
    };
    for (const Case &c : cases) {
        avrboard::TouchPanelOptions o;
        o.seed = c.seed;
        o.transform = c.t;
        CheckWholeScreen(this, o, c.name);
    }
}

// A drag: the pen stays down from the first poll to the lift, and every
// poll after a move reports the new pixel within one.
TEST_F(TouchPanelTest, DragFollowsThePen) {
    VL_TCALMAP m;
    ASSERT_TRUE(Calibrate(this, &m));
    panel.PenDown(5, 5, gNow);
    for (int i = 0; i <= 100; ++i) {
        const int x = 5 + i * 3, y = 5 + i * 23 / 10;
        panel.PenMove(x, y, gNow);
        gNow += kMs;
        ASSERT_TRUE(PollOnce(&state)) << "step " << i;
        INT16 sx, sy;
        VL_TouchCalApply(&m, state.X, state.Y, &sx, &sy);
        // A reading dropped as unsteady keeps the last pixel: one step back.
        EXPECT_LE(std::abs(sx - x), 4) << "step " << i;
        EXPECT_LE(std::abs(sy - y), 4) << "step " << i;
        gNow += kMs;
        ASSERT_TRUE(PollOnce(&state)) << "step " << i;
        VL_TouchCalApply(&m, state.X, state.Y, &sx, &sy);
        EXPECT_LE(std::abs(sx - x), 1) << "step " << i << " settled";
        EXPECT_LE(std::abs(sy - y), 1) << "step " << i << " settled";
    }
    panel.PenUp(gNow);
    EXPECT_FALSE(Polls(1)[0]);
}

// While no pen is down, a minute of polls through spurious pulses, noise
// and wild conversions never puts the pen down.
TEST_F(TouchPanelTest, SpuriousPulsesPutNoPenDown) {
    const struct {
        int everyMs, maxUs;
    } cases[] = {{40, 200}, {5, 2000}, {1, 900}};
    for (const auto &c : cases) {
        avrboard::TouchPanelOptions o;
        o.pulseEveryMs = c.everyMs;
        o.pulseMaxUs = c.maxUs;
        o.outlierPerMille = 50;
        Use(o);
        int reads = 0;
        for (int i = 0; i < 60000; ++i) {
            const uint64_t before = panel.conversionsSinceChange();
            gNow += kMs;
            ASSERT_FALSE(PollOnce(&state)) << "poll " << i << " every " << c.everyMs;
            if (panel.conversionsSinceChange() != before) ++reads;
        }
        EXPECT_GT(reads, 0) << "the pulses were never seen: the test would prove nothing";
    }
}

// A held pen stays down through noise, wild conversions and the interrupt
// it drives, and moves by at most a pixel's worth of raw units.
TEST_F(TouchPanelTest, HeldPenStaysPut) {
    avrboard::TouchPanelOptions o;
    o.outlierPerMille = 50;
    Use(o);
    panel.PenDown(200, 100, gNow);
    Polls(3);
    ASSERT_TRUE(state.Down);
    const UINT16 x0 = state.X, y0 = state.Y;
    for (int i = 0; i < 5000; ++i) {
        gNow += kMs;
        ASSERT_TRUE(PollOnce(&state)) << "poll " << i;
        ASSERT_LE(std::abs(state.X - x0), 12) << "poll " << i;
        ASSERT_LE(std::abs(state.Y - y0), 12) << "poll " << i;
    }
    panel.PenUp(gNow);
    const std::vector<BOOL> after = Polls(2);
    EXPECT_FALSE(after[0]);
}

}  // namespace

namespace {

// A pen resting too lightly (a touch resistance over the threshold) is no
// press, though it holds the interrupt low; a firmer one is.
TEST_F(TouchPanelTest, LightTouchIsNoPress) {
    const struct {
        int resistance;
        bool down;
    } cases[] = {{6000, false}, {VL_TOUCH_THRESHOLD + 200, false}, {VL_TOUCH_THRESHOLD - 400, true}, {300, true}};
    for (const auto &c : cases) {
        avrboard::TouchPanelOptions o;
        o.pressResistance = c.resistance;
        Use(o);
        panel.PenDown(160, 40, gNow);
        const std::vector<BOOL> seen = Polls(20);
        for (size_t i = 0; i < seen.size(); ++i) {
            ASSERT_EQ(seen[i] != FALSE, c.down) << "resistance " << c.resistance << " poll " << i;
        }
    }
}

}  // namespace

namespace {

// The model itself: spurious pulses come at about the rate asked, each no
// longer than the longest asked, and never while a pen is down (the line is
// low then anyway); a controller not selected ignores the bus, and chip
// select rising drops a result not yet shifted out.
TEST(TouchPanelModel, SpuriousPulsesAsConfigured) {
    avrboard::TouchPanelOptions o;
    o.pulseEveryMs = 10;
    o.pulseMaxUs = 300;
    avrboard::TouchPanel p(o);
    const uint64_t us = 16;  // cycles
    int pulses = 0;
    uint64_t longest = 0, start = 0;
    bool high = true;
    for (uint64_t t = 0; t < 2000 * 1000 * us; t += us) {  // two seconds, every microsecond
        const bool h = p.IrqHigh(t);
        if (high && !h) {
            ++pulses;
            start = t;
        }
        if (!high && h) longest = std::max(longest, t - start);
        high = h;
    }
    EXPECT_GT(pulses, 100);  // 200 on average
    EXPECT_LT(pulses, 300);
    EXPECT_LE(longest, 300 * us + us);
    EXPECT_GT(longest, 0u);
}

TEST(TouchPanelModel, ChipSelectGatesTheBus) {
    avrboard::TouchPanelOptions o;
    o.noise = 0;
    o.outlierPerMille = 0;
    avrboard::TouchPanel p(o);
    p.PenDown(10, 10, 0);
    EXPECT_EQ(p.Exchange(VL_TOUCH_CMD_X, 0), 0);  // not selected: nothing starts
    EXPECT_EQ(p.conversionsSinceChange(), 0u);
    EXPECT_EQ(p.Exchange(0, 0), 0);
    p.ChipSelect(true, 0);
    p.Exchange(VL_TOUCH_CMD_X, 0);
    const uint8_t hi = p.Exchange(0, 0);
    EXPECT_NE(hi, 0);
    p.ChipSelect(false, 0);
    p.ChipSelect(true, 0);
    EXPECT_EQ(p.Exchange(0, 0), 0);  // the low byte was dropped with the rise
    // 8-bit mode: the result's eight bits in the same place as a 12-bit
    // one's top eight.
    p.Exchange(VL_TOUCH_CMD_X | 0x08, 0);
    const uint8_t h8 = p.Exchange(0, 0), l8 = p.Exchange(0, 0);
    p.Exchange(VL_TOUCH_CMD_X, 0);
    const uint8_t h12 = p.Exchange(0, 0), l12 = p.Exchange(0, 0);
    EXPECT_EQ(((h8 << 8 | l8) >> 7) & 0xFF, ((h12 << 8 | l12) >> 7) & 0xFF);
}

}  // namespace
