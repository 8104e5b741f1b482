// keypad_test.cpp - buttons and the rotary encoder: the debouncer and its
// repeat, the quadrature state table, the keypad's tables and ring, and
// the simulated bouncing contacts of avrboard driving them (1,000 presses
// with seeded bounce give exactly 1,000 keystrokes; encoder steps give
// exactly their keystrokes, in order).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "VL_BUTTONS.h"
#include "VL_HOSTKEYS.h"
#include "VL_KEYPAD.h"
#include "VL_QUAD.h"
#include "VL_ROM.h"
#include "keypad_device.h"

namespace {

UINT16 Pair(vlhost::KeyId id) {
    const vlhost::Keystroke k = vlhost::StrokeOf(id);
    return static_cast<UINT16>((k.scanCode << 8) | k.charCode);
}

// Contact levels by tick, as a string: one character per tick, '1' closed.
std::vector<UINT8> Ticks(const std::string &s) {
    std::vector<UINT8> v;
    for (char c : s) v.push_back(c == '1' ? 1 : 0);
    return v;
}

std::string Repeat(const std::string &s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Ticks at which button 0 counts, for the contact levels given.
std::vector<int> Counted(const std::string &levels) {
    VL_BUTTONS b;
    VL_ButtonsInit(&b, 0);
    std::vector<int> at;
    int t = 0;
    for (UINT8 l : Ticks(levels)) {
        if (VL_ButtonsTick(&b, l) == 0) at.push_back(t);
        ++t;
    }
    return at;
}

TEST(Buttons, DebounceCountsOnce) {
    const std::string held = Repeat("1", VL_BUTTONS_STABLE);
    const std::string open = Repeat("0", VL_BUTTONS_STABLE);
    struct Case {
        const char *name;
        std::string levels;
        std::vector<int> at;
    } cases[] = {
        {"clean press", "00" + held + open, {2 + VL_BUTTONS_STABLE - 1}},
        {"too short", "00" + Repeat("1", VL_BUTTONS_STABLE - 1) + open, {}},
        {"bouncing press", "0101101110" + held + open, {10 + VL_BUTTONS_STABLE - 1}},
        {"bouncing release", held + "1010010001" + open + held,
         {VL_BUTTONS_STABLE - 1, 2 * VL_BUTTONS_STABLE + 10 + VL_BUTTONS_STABLE - 1}},
        {"glitch while held", held + "0" + held + open, {VL_BUTTONS_STABLE - 1}},
        {"glitch while open", "0001000" + open, {}},
        {"two presses", held + open + held + open, {VL_BUTTONS_STABLE - 1, 3 * VL_BUTTONS_STABLE - 1}},
    };
    for (const Case &c : cases) EXPECT_EQ(Counted(c.levels), c.at) << c.name;
}

TEST(Buttons, RepeatAfterDelayThenEvery) {
    VL_BUTTONS b;
    VL_ButtonsInit(&b, 0x02);  // button 1 repeats, button 0 does not
    std::vector<int> at0, at1;
    const int hold = VL_BUTTONS_STABLE + VL_BUTTONS_REPEAT_DELAY + 3 * VL_BUTTONS_REPEAT_EVERY;
    for (int t = 0; t < hold; ++t) {
        const UINT8 k = VL_ButtonsTick(&b, 0x03);
        if (k == 0) at0.push_back(t);
        if (k == 1) at1.push_back(t);
    }
    // Both presses count, one a tick, lowest first.
    const int first = VL_BUTTONS_STABLE - 1;
    EXPECT_EQ(at0, std::vector<int>({first}));
    const int p1 = first + 1;
    EXPECT_EQ(at1, std::vector<int>({p1, p1 + VL_BUTTONS_REPEAT_DELAY, p1 + VL_BUTTONS_REPEAT_DELAY + VL_BUTTONS_REPEAT_EVERY,
                                     p1 + VL_BUTTONS_REPEAT_DELAY + 2 * VL_BUTTONS_REPEAT_EVERY}));
    // A release stops the repeat at once, however long it takes to count.
    for (int t = 0; t < 2 * VL_BUTTONS_REPEAT_DELAY; ++t) ASSERT_EQ(VL_ButtonsTick(&b, 0x01), VL_BUTTONS_NONE) << t;
}

TEST(Buttons, LastPressedRepeats) {
    VL_BUTTONS b;
    VL_ButtonsInit(&b, 0xFF);
    for (int t = 0; t < VL_BUTTONS_STABLE + 100; ++t) VL_ButtonsTick(&b, 0x04);
    std::vector<UINT8> got;
    for (int t = 0; t < VL_BUTTONS_STABLE + VL_BUTTONS_REPEAT_DELAY + 1; ++t) {
        const UINT8 k = VL_ButtonsTick(&b, 0x84);
        if (k != VL_BUTTONS_NONE) got.push_back(k);
    }
    // Button 7 counts, then repeats; button 2, held all along, no longer.
    EXPECT_EQ(got, std::vector<UINT8>({7, 7}));
}

struct QuadCase {
    const char *name;
    std::vector<UINT8> samples;  // contacts A (bit 1), B (bit 0)
    std::vector<INT8> steps;     // nonzero results, in order
};

TEST(Quad, StateTable) {
    const QuadCase cases[] = {
        {"clockwise detent", {3, 1, 0, 2, 3}, {1}},
        {"anticlockwise detent", {3, 2, 0, 1, 3}, {-1}},
        {"two clockwise", {3, 1, 0, 2, 3, 1, 0, 2, 3}, {1, 1}},
        {"half way and back", {3, 1, 0, 1, 3}, {}},
        {"A bounces at the detent", {3, 1, 3, 1, 3, 1, 3}, {}},
        {"B bounces mid-step", {3, 1, 0, 1, 0, 1, 0, 2, 3}, {1}},
        {"repeated samples", {3, 3, 1, 1, 1, 0, 0, 2, 2, 3, 3}, {1}},
        {"both change at once, ignored", {3, 0, 3, 0, 3}, {}},
        {"one missed phase still steps", {3, 1, 2, 3}, {1}},  // 1 -> 2 is impossible: two quarters left
        {"clockwise then anticlockwise", {3, 1, 0, 2, 3, 2, 0, 1, 3}, {1, -1}},
        {"bits above two ignored", {0xFF, 0xFD, 0xFC, 0xFE, 0xFF}, {1}},
    };
    for (const QuadCase &c : cases) {
        VL_QUAD q;
        VL_QuadInit(&q);
        std::vector<INT8> got;
        for (UINT8 s : c.samples) {
            const INT8 r = VL_QuadSample(&q, s);
            if (r != 0) got.push_back(r);
        }
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

std::vector<UINT16> Drain() {
    std::vector<UINT16> keys;
    while (VL_KeypadWaiting()) keys.push_back(VL_KeypadRead());
    return keys;
}

// Ticks with the keypad's contacts as the tick would read them.
void Tick(int n, UINT8 buttons, UINT8 encoder = 3, bool push = false) {
    for (int i = 0; i < n; ++i) VL_KeypadTick(buttons, encoder, push ? TRUE : FALSE);
}

TEST(Keypad, DefaultTablesArePcKeystrokes) {
    using vlhost::KeyId;
    VL_KeypadInit();
    const KeyId want[8] = {KeyId::Up, KeyId::Down, KeyId::Left, KeyId::Right,
                           KeyId::Enter, KeyId::Esc, KeyId::Tab, KeyId::ShiftTab};
    for (int i = 0; i < 8; ++i) {
        Tick(VL_BUTTONS_STABLE, static_cast<UINT8>(1 << i));
        Tick(VL_BUTTONS_STABLE, 0);
        EXPECT_EQ(Drain(), std::vector<UINT16>({Pair(want[i])})) << "button " << i;
    }
    for (UINT8 e : {1, 0, 2, 3}) Tick(1, 0, e);
    for (UINT8 e : {2, 0, 1, 3}) Tick(1, 0, e);
    Tick(VL_BUTTONS_STABLE, 0, 3, true);
    Tick(VL_BUTTONS_STABLE + VL_BUTTONS_REPEAT_DELAY * 2, 0, 3, true);  // the push does not repeat
    Tick(VL_BUTTONS_STABLE, 0);
    EXPECT_EQ(Drain(), std::vector<UINT16>({Pair(KeyId::Tab), Pair(KeyId::ShiftTab), Pair(KeyId::Enter)}));
    EXPECT_EQ(VL_KeypadRead(), 0);
}

const UINT16 kMine[3] VL_ROM_ATTR = {0x3B00, 0, 0x0231};  // F1, nothing, '1'
const UINT16 kMyEncoder[3] VL_ROM_ATTR = {0x4D00, 0x4B00, 0x3920};  // right, left, space

TEST(Keypad, ProgramTables) {
    VL_KeypadInit();
    VL_KeypadSetButtons(kMine, 3, 0x04);
    VL_KeypadSetEncoder(kMyEncoder);
    for (int i = 0; i < 8; ++i) {
        Tick(VL_BUTTONS_STABLE, static_cast<UINT8>(1 << i));
        Tick(VL_BUTTONS_STABLE, 0);
    }
    EXPECT_EQ(Drain(), std::vector<UINT16>({0x3B00, 0x0231}));  // button 1 maps to nothing, 3..7 beyond the table
    Tick(VL_BUTTONS_STABLE + VL_BUTTONS_REPEAT_DELAY, 0x04);
    Tick(VL_BUTTONS_STABLE, 0);
    EXPECT_EQ(Drain(), std::vector<UINT16>({0x0231, 0x0231}));  // button 2 repeats
    for (UINT8 e : {1, 0, 2, 3, 2, 0, 1, 3}) Tick(1, 0, e);
    Tick(VL_BUTTONS_STABLE, 0, 3, true);
    Tick(VL_BUTTONS_STABLE, 0);
    EXPECT_EQ(Drain(), std::vector<UINT16>({0x4D00, 0x4B00, 0x3920}));
}

TEST(Keypad, FullRingDropsNewKeys) {
    VL_KeypadInit();
    for (int i = 0; i < VL_KEYPAD_RING + 3; ++i) {
        for (UINT8 e : {1, 0, 2, 3}) Tick(1, 0, e);
    }
    EXPECT_EQ(Drain().size(), static_cast<size_t>(VL_KEYPAD_RING));
    for (UINT8 e : {2, 0, 1, 3}) Tick(1, 0, e);
    EXPECT_EQ(Drain(), std::vector<UINT16>({Pair(vlhost::KeyId::ShiftTab)}));
}

// The simulated keypad sampled every millisecond, as the port's tick does.
struct Rig {
    explicit Rig(uint32_t seed) {
        avrboard::KeypadOptions o;
        o.seed = seed;
        device = avrboard::KeypadDevice(o);
        VL_KeypadInit();
    }
    void RunUntil(uint64_t until) {
        for (; now < until; now += kMs) {
            UINT8 buttons = 0;
            for (int i = 0; i < avrboard::KeypadDevice::kButtons; ++i) {
                if (!device.PinHigh(i, now)) buttons = static_cast<UINT8>(buttons | (1 << i));
            }
            const UINT8 enc = static_cast<UINT8>((device.PinHigh(avrboard::KeypadDevice::kA, now) ? 2 : 0) |
                                                 (device.PinHigh(avrboard::KeypadDevice::kB, now) ? 1 : 0));
            VL_KeypadTick(buttons, enc, device.PinHigh(avrboard::KeypadDevice::kPush, now) ? FALSE : TRUE);
            while (VL_KeypadWaiting()) keys.push_back(VL_KeypadRead());
        }
    }
    static constexpr uint64_t kMs = 16000;
    avrboard::KeypadDevice device;
    uint64_t now = 0;
    std::vector<UINT16> keys;
};

// The contacts themselves: a change chatters for a while (up to the
// bounce time), then rests at its new level by settled().
TEST(KeypadDevice, ContactsBounceThenSettle) {
    avrboard::KeypadOptions o;
    o.seed = 9;
    avrboard::KeypadDevice d(o);
    const uint64_t us = 16;
    int bouncy = 0;
    for (int i = 0; i < 50; ++i) {
        const uint64_t t0 = i * 20000 * us;
        const bool close = i % 2 == 0;
        d.Set(3, close, t0);
        int changes = 0;
        bool level = d.PinHigh(3, t0);
        EXPECT_EQ(level, !close) << i;  // the first touch of the contact is at once
        for (uint64_t t = t0; t <= d.settled(); t += us) {
            if (d.PinHigh(3, t) != level) {
                ++changes;
                level = !level;
            }
        }
        EXPECT_LE(d.settled(), t0 + (o.bounceMaxUs + 600) * us) << i;
        EXPECT_EQ(d.PinHigh(3, d.settled()), !close) << i;
        EXPECT_EQ(d.PinHigh(3, d.settled() + 10000 * us), !close) << i;
        if (changes > 0) ++bouncy;
    }
    EXPECT_GT(bouncy, 30);  // most changes bounce
    EXPECT_TRUE(d.PinHigh(5, 0));  // an untouched contact is open
}

TEST(KeypadDevice, ThousandBouncingPressesThousandKeys) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        Rig rig(seed);
        std::mt19937 rng(seed * 7919u);
        std::vector<UINT16> want;
        const UINT16 table[8] = {Pair(vlhost::KeyId::Up),    Pair(vlhost::KeyId::Down), Pair(vlhost::KeyId::Left),
                                 Pair(vlhost::KeyId::Right), Pair(vlhost::KeyId::Enter), Pair(vlhost::KeyId::Esc),
                                 Pair(vlhost::KeyId::Tab),   Pair(vlhost::KeyId::ShiftTab)};
        for (int i = 0; i < 1000; ++i) {
            const int b = std::uniform_int_distribution<int>(0, 7)(rng);
            // Held 30 to 300 ms (under the repeat delay), released as long.
            const uint64_t hold = std::uniform_int_distribution<int>(30, 300)(rng) * Rig::kMs;
            rig.device.Set(b, true, rig.now);
            rig.RunUntil(rig.now + hold);
            rig.device.Set(b, false, rig.now);
            rig.RunUntil(rig.now + hold);
            want.push_back(table[b]);
        }
        EXPECT_EQ(rig.keys.size(), 1000u) << "seed " << seed;
        EXPECT_EQ(rig.keys, want) << "seed " << seed;
    }
}

TEST(KeypadDevice, BouncingEncoderStepsExactly) {
    for (uint32_t seed : {4u, 5u}) {
        Rig rig(seed);
        std::mt19937 rng(seed);
        std::vector<UINT16> want;
        for (int i = 0; i < 500; ++i) {
            const int dir = std::uniform_int_distribution<int>(0, 1)(rng) != 0 ? 1 : -1;
            const uint64_t end = rig.device.Step(dir, rig.now);
            rig.RunUntil(end + 5 * Rig::kMs);
            want.push_back(Pair(dir > 0 ? vlhost::KeyId::Tab : vlhost::KeyId::ShiftTab));
            if (i % 50 == 49) {  // now and then a push
                rig.device.Set(avrboard::KeypadDevice::kPush, true, rig.now);
                rig.RunUntil(rig.now + 80 * Rig::kMs);
                rig.device.Set(avrboard::KeypadDevice::kPush, false, rig.now);
                rig.RunUntil(rig.now + 80 * Rig::kMs);
                want.push_back(Pair(vlhost::KeyId::Enter));
            }
        }
        EXPECT_EQ(rig.keys, want) << "seed " << seed;
    }
}

// The harness's side of the keypad: every key a script can name or type
// either maps to an action that, carried out on the bouncing contacts,
// gives exactly that keystroke through the firmware's decoder, or is
// refused; the default tables agree with the firmware's defaults.
TEST(KeypadDevice, ScriptKeysThroughTheContacts) {
    const avrboard::KeypadKeys keys = avrboard::KeypadKeys::Default();
    std::vector<UINT16> all;
    for (size_t i = 0; i < vlhost::NamedKeyCount(); ++i) {
        const vlhost::NamedKey &k = vlhost::NamedKeyAt(i);
        all.push_back(static_cast<UINT16>((k.scanCode << 8) | k.charCode));
    }
    for (char c = 0x20; c < 0x7F; ++c) {
        const vlhost::Keystroke k = vlhost::TypedStroke(c);
        all.push_back(static_cast<UINT16>((k.scanCode << 8) | k.charCode));
    }
    int given = 0;
    Rig rig(11);
    for (UINT16 key : all) {
        const avrboard::KeypadAction a = keys.ActionFor(key);
        if (a.kind == avrboard::KeypadAction::None) continue;
        ++given;
        rig.keys.clear();
        const uint64_t end = rig.device.Perform(a, rig.now, 60);
        rig.RunUntil(end + 20 * Rig::kMs);
        EXPECT_EQ(rig.keys, std::vector<UINT16>({key})) << std::hex << key;
    }
    // The eight buttons' keys (Tab and Shift+Tab by button, not encoder).
    EXPECT_EQ(given, 8);
    EXPECT_EQ(keys.ActionFor(Pair(vlhost::KeyId::Tab)).kind, avrboard::KeypadAction::Button);
    const vlhost::Keystroke letter = vlhost::TypedStroke('a');
    EXPECT_EQ(keys.ActionFor(static_cast<uint16_t>((letter.scanCode << 8) | letter.charCode)).kind,
              avrboard::KeypadAction::None);
    // A keypad with only an encoder gives Tab, Shift+Tab and Enter by it.
    avrboard::KeypadKeys enc = keys;
    enc.buttons.clear();
    Rig rig2(12);
    VL_KeypadSetButtons(kMine, 0, 0);  // the firmware's buttons gone too
    for (vlhost::KeyId id : {vlhost::KeyId::Tab, vlhost::KeyId::ShiftTab, vlhost::KeyId::Enter}) {
        const avrboard::KeypadAction a = enc.ActionFor(Pair(id));
        ASSERT_NE(a.kind, avrboard::KeypadAction::None);
        ASSERT_NE(a.kind, avrboard::KeypadAction::Button);
        rig2.keys.clear();
        rig2.RunUntil(rig2.device.Perform(a, rig2.now, 60) + 20 * Rig::kMs);
        EXPECT_EQ(rig2.keys, std::vector<UINT16>({Pair(id)}));
    }
}

}  // namespace
