// touch_test.cpp - the touch decoders on their own: the robust channel
// value, the touch resistance, the pen state's rules (down and up only when
// the pen interrupt and the pressure agree), and the three-point
// calibration: exact maps, refused point sets, no overflow at the extremes,
// and the EEPROM record with its CRC.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "VL_TCAL.h"
#include "VL_TOUCH.h"

namespace {

struct ChannelCase {
    UINT16 in[VL_TOUCH_SAMPLES];
    UINT16 value, spread;
};

TEST(TouchChannel, MiddleThreeAveraged) {
    const ChannelCase cases[] = {
        {{100, 100, 100, 100, 100}, 100, 0},
        {{100, 100, 4095, 100, 100}, 100, 0},   // one outlier high
        {{100, 0, 100, 100, 100}, 100, 0},      // one outlier low
        {{4095, 100, 0, 100, 100}, 100, 0},     // one each way
        {{4095, 4000, 101, 100, 99}, 1400, 3900},  // two high: too wide a spread to use
        {{10, 11, 12, 13, 14}, 12, 2},
        {{14, 13, 12, 11, 10}, 12, 2},
        {{10, 11, 13, 13, 14}, 12, 2},          // 37 / 3 rounds down
        {{0xF123, 0x1123, 0x0123, 0x0123, 0x0123}, 0x123, 0},  // bits above 12 ignored
        {{4095, 4095, 4095, 4095, 4095}, 4095, 0},
    };
    for (const ChannelCase &c : cases) {
        UINT16 spread = 0xFFFF;
        EXPECT_EQ(VL_TouchChannel(c.in, &spread), c.value) << c.in[0] << "," << c.in[1] << "," << c.in[2];
        EXPECT_EQ(spread, c.spread);
        EXPECT_EQ(VL_TouchChannel(c.in, nullptr), c.value);
    }
}

TEST(TouchResistance, FromPressureConversions) {
    struct Case {
        UINT16 x, z1, z2, r;
    } cases[] = {
        {2000, 1000, 1450, 900},     // 2000 * 450 / 1000
        {4095, 1, 4095, 0xFFFF},     // saturates
        {2000, 0, 4095, 0xFFFF},     // no current: no press
        {2000, 1000, 1000, 0xFFFF},  // Z2 not above Z1
        {2000, 1000, 900, 0xFFFF},
        {0, 1000, 2000, 0},          // the plate's very edge
        {3, 3, 4, 1},
    };
    for (const Case &c : cases) EXPECT_EQ(VL_TouchResistance(c.x, c.z1, c.z2), c.r) << c.x << " " << c.z1 << " " << c.z2;
}

// A reading with every conversion of a channel the same.
VL_TOUCHREADING Reading(UINT16 x, UINT16 y, UINT16 z1, UINT16 z2) {
    VL_TOUCHREADING r;
    for (int i = 0; i < VL_TOUCH_SAMPLES; ++i) {
        r.X[i] = x;
        r.Y[i] = y;
        r.Z1[i] = z1;
        r.Z2[i] = z2;
    }
    return r;
}

// Kinds of poll for the pen-state table.
enum Kind { None, Pressed, Light, Lifted, Wobbly };

struct Poll {
    bool irq;
    Kind reading;
    bool down;       // the state after it
    UINT16 x, y;     // the position after it
};

void RunPolls(const char *name, const std::vector<Poll> &polls) {
    VL_TOUCHSTATE s;
    VL_TouchInit(&s, VL_TOUCH_THRESHOLD);
    int step = 0;
    for (const Poll &p : polls) {
        VL_TOUCHREADING r;
        const VL_TOUCHREADING *rp = &r;
        switch (p.reading) {
            case None: rp = nullptr; break;
            case Pressed: r = Reading(static_cast<UINT16>(1000 + step), 2000, 1000, 1450); break;  // 900
            case Light: r = Reading(1500, 2500, 1000, 4000); break;                                 // 4500
            case Lifted: r = Reading(3000, 111, 0, 4095); break;
            case Wobbly: r = Reading(1700, 2700, 1000, 1450);
                r.X[0] = 1600; r.X[1] = 1650; r.X[3] = 1750; r.X[4] = 1800;  // middle three span 100
                break;
        }
        EXPECT_EQ(VL_TouchPoll(&s, p.irq, rp), p.down ? TRUE : FALSE) << name << " poll " << step;
        EXPECT_EQ(s.X, p.x) << name << " poll " << step;
        EXPECT_EQ(s.Y, p.y) << name << " poll " << step;
        ++step;
    }
}

TEST(TouchPoll, DownAndUpNeedBothSignals) {
    RunPolls("press and lift", {{false, None, false, 0, 0}, {true, Pressed, true, 1001, 2000},
                                {true, Pressed, true, 1002, 2000}, {false, Lifted, false, 1002, 2000}});
    // A spurious pulse: the interrupt without pressure.
    RunPolls("spurious pulse", {{true, Lifted, false, 0, 0}, {true, Light, false, 0, 0}, {false, None, false, 0, 0}});
    // Pressure without the interrupt (a stray reading) puts no pen down.
    RunPolls("no interrupt", {{false, Pressed, false, 0, 0}});
    // While down: the interrupt dropping out alone, or the pressure
    // failing alone, lifts nothing; neither moves the position.
    RunPolls("interrupt glitch", {{true, Pressed, true, 1000, 2000}, {false, Pressed, true, 1001, 2000},
                                  {true, Lifted, true, 1001, 2000}, {true, Light, true, 1001, 2000},
                                  {false, Light, false, 1001, 2000}});
    // A reading whose samples wander (the pen moving or lifting in the
    // middle of it) neither puts the pen down nor moves it.
    RunPolls("wobbly", {{true, Wobbly, false, 0, 0}, {true, Pressed, true, 1001, 2000},
                        {true, Wobbly, true, 1001, 2000}, {false, None, false, 1001, 2000}});
}

TEST(TouchPoll, ThresholdIsTheCaller) {
    VL_TOUCHSTATE s;
    VL_TOUCHREADING r = Reading(1500, 2500, 1000, 3000);  // resistance 3000
    VL_TouchInit(&s, 3001);
    EXPECT_TRUE(VL_TouchPoll(&s, TRUE, &r));
    VL_TouchInit(&s, 3000);
    EXPECT_FALSE(VL_TouchPoll(&s, TRUE, &r));
    VL_TouchInit(&s, VL_TOUCH_THRESHOLD);
    EXPECT_TRUE(VL_TouchPoll(&s, TRUE, &r));
}

// ---- calibration ----

struct Affine {
    // raw = a * screen + b * screen + c per axis (the panel as mounted).
    double xa, xb, xc, ya, yb, yc;
    void Raw(double sx, double sy, UINT16 *rx, UINT16 *ry) const {
        *rx = static_cast<UINT16>(std::lround(xa * sx + xb * sy + xc));
        *ry = static_cast<UINT16>(std::lround(ya * sx + yb * sy + yc));
    }
};

VL_TCALMAP Calibrate(const Affine &a, const INT16 (&pts)[3][2]) {
    VL_TCALPOINT p[3];
    for (int i = 0; i < 3; ++i) {
        p[i].ScreenX = pts[i][0];
        p[i].ScreenY = pts[i][1];
        a.Raw(pts[i][0], pts[i][1], &p[i].RawX, &p[i].RawY);
    }
    VL_TCALMAP m;
    EXPECT_TRUE(VL_TouchCalCompute(p, &m));
    return m;
}

TEST(TouchCal, MapsEveryPixelBackWithinOne) {
    const INT16 pts[3][2] = {{32, 24}, {288, 120}, {160, 216}};
    const struct {
        const char *name;
        Affine a;
    } panels[] = {
        {"straight", {12.0, 0, 100, 0, 16.0, 150}},
        {"mirrored x", {-12.0, 0, 3950, 0, 16.0, 150}},
        {"quarter turn", {0, -15.5, 3900, 11.5, 0, 200}},
        {"turn mirror skew", {0.25, -14.8, 3850, 11.1, 0.4, 260}},
        {"small plate", {5.0, 0.5, 1000, -0.3, 5.5, 2000}},
    };
    for (const auto &panel : panels) {
        const VL_TCALMAP m = Calibrate(panel.a, pts);
        int worst = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                UINT16 rx, ry;
                panel.a.Raw(x, y, &rx, &ry);
                INT16 sx, sy;
                VL_TouchCalApply(&m, rx, ry, &sx, &sy);
                worst = std::max(worst, std::max(std::abs(sx - x), std::abs(sy - y)));
            }
        }
        EXPECT_LE(worst, 1) << panel.name;
    }
}

// A reading a few raw units off a pixel's centre (the pen's noise left
// after the filter) still gives that pixel on panels with eleven or more
// raw units a pixel, whose pixels reach five and a half units either side
// of their centres: readings cut to 10 bits before the map moved such
// readings onto the next pixel.
struct NearCentreCase {
    const char *name;
    Affine a;
    int offset;          // raw units off the centre, either way on each axis
    int maxMissesPerMillion;
};

class TouchCalNearCentre : public testing::TestWithParam<NearCentreCase> {};

TEST_P(TouchCalNearCentre, GivesThePixel) {
    const NearCentreCase &c = GetParam();
    const INT16 pts[3][2] = {{20, 20}, {300, 120}, {160, 220}};
    const VL_TCALMAP m = Calibrate(c.a, pts);
    long misses = 0, tries = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            UINT16 rx, ry;
            c.a.Raw(x, y, &rx, &ry);
            for (int ox = -c.offset; ox <= c.offset; ox += c.offset) {
                for (int oy = -c.offset; oy <= c.offset; oy += c.offset) {
                    INT16 sx, sy;
                    VL_TouchCalApply(&m, static_cast<UINT16>(rx + ox), static_cast<UINT16>(ry + oy), &sx, &sy);
                    if (sx != x || sy != y) ++misses;
                    ++tries;
                }
            }
        }
    }
    EXPECT_LE(misses * 1000000 / tries, c.maxMissesPerMillion) << misses << " of " << tries;
}

const NearCentreCase kNearCentreCases[] = {
    {"straight_two_units", {12.0, 0, 100, 0, 16.0, 150}, 2, 0},
    {"straight_four_units", {12.0, 0, 100, 0, 16.0, 150}, 4, 0},
    {"turn_mirror_skew_one_unit", {0.25, -14.8, 3850, 11.1, 0.4, 260}, 1, 0},
    {"turn_mirror_skew_three_units", {0.25, -14.8, 3850, 11.1, 0.4, 260}, 3, 0},
    {"turn_mirror_skew_half_a_pixel_off", {0.25, -14.8, 3850, 11.1, 0.4, 260}, 5, 100000},
    {"quarter_turn_four_units", {0, -15.5, 3900, 11.5, 0, 200}, 4, 0},
};

INSTANTIATE_TEST_SUITE_P(Panels, TouchCalNearCentre, testing::ValuesIn(kNearCentreCases),
                         [](const testing::TestParamInfo<NearCentreCase> &i) { return std::string(i.param.name); });

TEST(TouchCal, ExactForPointsOnTheRawGrid) {
    // raw = 4 * (2x + 10, 3y + 20): every raw value is a whole 10-bit unit,
    // so the map is exact, corners included.
    const Affine a = {8, 0, 40, 0, 12, 80};
    const INT16 pts[3][2] = {{0, 0}, {319, 0}, {0, 239}};
    const VL_TCALMAP m = Calibrate(a, pts);
    const INT16 probes[][2] = {{0, 0}, {319, 239}, {319, 0}, {0, 239}, {160, 120}, {1, 1}};
    for (const auto &p : probes) {
        UINT16 rx, ry;
        a.Raw(p[0], p[1], &rx, &ry);
        INT16 sx, sy;
        VL_TouchCalApply(&m, rx, ry, &sx, &sy);
        EXPECT_EQ(sx, p[0]);
        EXPECT_EQ(sy, p[1]);
    }
}

TEST(TouchCal, RefusesDegenerateSets) {
    struct Case {
        const char *name;
        VL_TCALPOINT p[3];
    } cases[] = {
        {"same point three times", {{2000, 2000, 10, 10}, {2000, 2000, 300, 10}, {2000, 2000, 10, 230}}},
        {"raw on a line", {{400, 400, 10, 10}, {2000, 2000, 300, 10}, {3600, 3600, 10, 230}}},
        {"raw too close", {{2000, 2000, 10, 10}, {2300, 2000, 300, 10}, {2000, 2300, 10, 230}}},
        {"screen on a line", {{400, 400, 10, 10}, {3600, 400, 160, 120}, {400, 3600, 310, 230}}},
        {"screen too close", {{400, 400, 10, 10}, {3600, 400, 40, 10}, {400, 3600, 10, 40}}},
        {"raw above 12 bits", {{4096, 400, 10, 10}, {3600, 400, 300, 10}, {400, 3600, 10, 230}}},
        {"pixel negative", {{400, 400, -1, 10}, {3600, 400, 300, 10}, {400, 3600, 10, 230}}},
        {"pixel too far", {{400, 400, 10, 10}, {3600, 400, 512, 10}, {400, 3600, 10, 230}}},
        {"under a quarter raw unit a pixel", {{0, 0, 0, 0}, {4092, 0, 511, 0}, {2048, 68, 0, 511}}},
    };
    for (const Case &c : cases) {
        VL_TCALMAP m;
        std::memset(&m, 0x5A, sizeof m);
        EXPECT_FALSE(VL_TouchCalCompute(c.p, &m)) << c.name;
        const unsigned char *b = reinterpret_cast<const unsigned char *>(&m);
        for (size_t i = 0; i < sizeof m; ++i) ASSERT_EQ(b[i], 0x5A) << c.name << ": the map was touched";
    }
    // The smallest accepted triangle, just over the limits, still works.
    const VL_TCALPOINT ok[3] = {{0, 0, 0, 0}, {4095, 0, 511, 0}, {0, 4095, 0, 511}};
    VL_TCALMAP m;
    EXPECT_TRUE(VL_TouchCalCompute(ok, &m));
}

// The largest products: the widest screen triangles on raw triangles from
// the largest to the smallest accepted, applied at the far corners of the
// raw range. Checked against a double reference, so an overflow anywhere
// shows.
TEST(TouchCal, NoOverflowAtTheExtremes) {
    const VL_TCALPOINT sets[][3] = {
        {{0, 0, 0, 0}, {4095, 0, 511, 0}, {0, 4095, 0, 511}},
        {{0, 0, 511, 511}, {4095, 0, 0, 511}, {0, 4095, 511, 0}},
        {{1024, 1024, 0, 0}, {2476, 1024, 511, 0}, {1024, 2476, 0, 511}},  // near the smallest raw area
        {{4095, 4095, 0, 0}, {2643, 4095, 511, 0}, {4095, 2643, 0, 511}},
        {{0, 0, 0, 0}, {4095, 4095, 511, 0}, {4095, 0, 0, 511}},
        {{2000, 2000, 0, 0}, {2516, 2000, 511, 0}, {2000, 2516, 0, 511}},  // the smallest raw area
        {{0, 0, 0, 0}, {4095, 0, 511, 0}, {2048, 131, 0, 511}},           // thin: coefficients near their limit
        {{0, 4095, 0, 0}, {4095, 4095, 511, 0}, {2048, 3964, 0, 511}},    // and the other way up
    };
    for (const auto &set : sets) {
        VL_TCALMAP m;
        ASSERT_TRUE(VL_TouchCalCompute(set, &m)) << set[1].RawX;
        for (INT32 c : {m.Ax, m.Bx, m.Ay, m.By}) {
            EXPECT_LT(std::abs(c), VL_TCAL_COEFF_LIMIT);
        }
        for (UINT16 rx : {0, 1, 2047, 4092, 4095}) {
            for (UINT16 ry : {0, 3, 2048, 4095}) {
                const double dx = rx - m.Rx2, dy = ry - m.Ry2;
                auto limit = [](double q) { return std::min(16383.0, std::max(-16384.0, q)); };
                const double ex = m.Sx2 + limit(std::floor((m.Ax * dx + m.Bx * dy) / 65536.0 + 0.5));
                const double ey = m.Sy2 + limit(std::floor((m.Ay * dx + m.By * dy) / 65536.0 + 0.5));
                INT16 sx, sy;
                VL_TouchCalApply(&m, rx, ry, &sx, &sy);
                EXPECT_EQ(sx, ex) << rx << "," << ry;
                EXPECT_EQ(sy, ey) << rx << "," << ry;
            }
        }
    }
}

TEST(TouchCal, RecordRoundTripAndDamage) {
    const VL_TCALPOINT p[3] = {{3500, 600, 32, 24}, {2100, 3400, 288, 120}, {700, 2000, 160, 216}};
    UINT8 rec[VL_TCAL_RECORD_BYTES];
    VL_TouchCalPack(p, rec);
    EXPECT_EQ(rec[0], 'V');
    EXPECT_EQ(rec[1], 'T');
    EXPECT_EQ(rec[2], 1);
    EXPECT_EQ(rec[3], 3500 & 0xFF);
    EXPECT_EQ(rec[4], 3500 >> 8);
    VL_TCALPOINT q[3];
    VL_TCALMAP m, want;
    ASSERT_TRUE(VL_TouchCalUnpack(rec, q, &m));
    ASSERT_TRUE(VL_TouchCalCompute(p, &want));
    EXPECT_EQ(std::memcmp(q, p, sizeof p), 0);
    EXPECT_EQ(std::memcmp(&m, &want, sizeof m), 0);
    // Any one bit changed anywhere in the record is caught.
    for (int i = 0; i < VL_TCAL_RECORD_BYTES; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            UINT8 bad[VL_TCAL_RECORD_BYTES];
            std::memcpy(bad, rec, sizeof bad);
            bad[i] = static_cast<UINT8>(bad[i] ^ (1 << bit));
            EXPECT_FALSE(VL_TouchCalUnpack(bad, q, &m)) << "byte " << i << " bit " << bit;
        }
    }
    // An erased EEPROM, and one cleared to zero.
    UINT8 erased[VL_TCAL_RECORD_BYTES];
    std::memset(erased, 0xFF, sizeof erased);
    EXPECT_FALSE(VL_TouchCalUnpack(erased, q, &m));
    std::memset(erased, 0, sizeof erased);
    EXPECT_FALSE(VL_TouchCalUnpack(erased, q, &m));
    // A record whose CRC is right but whose points cannot calibrate.
    const VL_TCALPOINT line[3] = {{400, 400, 10, 10}, {2000, 2000, 300, 10}, {3600, 3600, 10, 230}};
    VL_TouchCalPack(line, rec);
    EXPECT_FALSE(VL_TouchCalUnpack(rec, q, &m));
}

}  // namespace
