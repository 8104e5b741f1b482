// input_test.cpp - the Linux port's evdev input source and key map, fed
// recorded struct input_event reports through stand-in device pipes.
#include <fcntl.h>
#include <linux/input.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VL_HOSTKEYS.h"
#include "VL_INSRC.h"
#include "VL_LFB.h"

// Where the screen lies on the panel: set by each test (the display is not
// part of this program).
namespace {
int PlaceX = 0, PlaceY = 0, PlaceScale = 1, PanelW = 320, PanelH = 240;
}  // namespace

extern "C" void VL_LfbPlacement(int *pOffsetX, int *pOffsetY, int *pScale, int *pPanelWidth, int *pPanelHeight) {
    *pOffsetX = PlaceX;
    *pOffsetY = PlaceY;
    *pScale = PlaceScale;
    *pPanelWidth = PanelW;
    *pPanelHeight = PanelH;
}

// Drawing is not part of this program: nothing to flush.
extern "C" void VL_LfbFlush(void) {}

namespace {

using Report = std::vector<input_event>;

input_event Ev(uint16_t type, uint16_t code, int32_t value) {
    input_event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}
const input_event kSyn = Ev(EV_SYN, SYN_REPORT, 0);

struct Sample {
    INT16 x, y;
    UINT8 buttons;
};

// Two stand-in devices: a keyboard pipe and a pointer pipe whose .info
// says absolute with the given ranges, or relative when they are 0.
class LinuxInput : public ::testing::Test {
protected:
    void Open(long rangeX, long rangeY) {
        char tmpl[] = "/tmp/vlkit-lfbinput.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        const std::string k = dir_ + "/kbd", p = dir_ + "/ptr";
        ASSERT_EQ(mkfifo(k.c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
        if (rangeX != 0) {
            FILE *f = fopen((p + ".info").c_str(), "w");
            fprintf(f, "0 %ld 0 %ld\n", rangeX, rangeY);
            fclose(f);
        }
        kbd_ = open(k.c_str(), O_RDWR);
        ptr_ = open(p.c_str(), O_RDWR);
        setenv("VL_EVDEV_KEYBOARD", k.c_str(), 1);
        setenv("VL_EVDEV_POINTER", p.c_str(), 1);
        unsetenv("VL_EVDEV_STEP");
        ASSERT_TRUE(VL_PointerSourceReset());
    }
    void TearDown() override {
        for (const char *f : {"/kbd", "/ptr", "/ptr.info"}) unlink((dir_ + f).c_str());
        rmdir(dir_.c_str());
    }
    static void Send(int fd, const Report &r) {
        ASSERT_EQ(write(fd, r.data(), r.size() * sizeof r[0]), (ssize_t)(r.size() * sizeof r[0]));
    }
    static Sample Take() {
        Sample s;
        VL_PointerSourceSample(&s.x, &s.y, &s.buttons, TRUE);
        return s;
    }
    // Every keystroke now waiting, in order.
    static std::vector<UINT16> Keys() {
        std::vector<UINT16> out;
        while (VL_KeySourceWaiting(FALSE)) out.push_back(VL_KeySourceRead());
        return out;
    }
    std::string dir_;
    int kbd_ = -1, ptr_ = -1;
};

// A USB tablet sends the button before the coordinates of the same report:
// the state is taken at SYN_REPORT, never half-way.
TEST_F(LinuxInput, PointerStateIsTakenWholeAtTheReportsEnd) {
    Open(319, 239);
    Send(ptr_, {Ev(EV_KEY, BTN_LEFT, 1), Ev(EV_ABS, ABS_X, 100)});
    EXPECT_FALSE(VL_KeySourceWaiting(FALSE));
    Sample s = Take();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.buttons, 0);
    Send(ptr_, {Ev(EV_ABS, ABS_Y, 50), kSyn, Ev(EV_KEY, BTN_LEFT, 0), kSyn});
    s = Take();
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 50);
    EXPECT_EQ(s.buttons, 1);
    // The release is a state of its own, taken at the next sample.
    s = Take();
    EXPECT_EQ(s.buttons, 0);
    EXPECT_EQ(s.x, 100);
}

// Absolute axes cover the whole panel; the logical screen may be a
// centred, scaled part of it.
TEST_F(LinuxInput, AbsoluteAxesAreScaledToLogicalPixels) {
    struct Case {
        int offX, offY, scale, panelW, panelH;
        int32_t rawX, rawY;
        INT16 x, y;
    } cases[] = {
        {0, 0, 1, 320, 240, 0, 0, 0, 0},
        {0, 0, 1, 320, 240, 32767, 32767, 319, 239},
        {0, 0, 1, 320, 240, 16384, 8192, 160, 60},
        {80, 60, 2, 800, 600, 16384, 16384, 160, 120},      // panel (400, 300)
        {80, 60, 2, 800, 600, 0, 0, -40, -30},              // left of the screen: passed on
        {80, 60, 2, 800, 600, 3250, 3250, -1, -1},          // panel (79, 59): half a pixel off, not on 0
        {80, 60, 2, 800, 600, 3277, 3277, 0, 0},            // panel (80, 60): the first pixel
        {0, 0, 1, 1024, 768, 32767, 32767, 1023, 767},      // beyond the logical screen
    };
    Open(32767, 32767);
    for (const Case &c : cases) {
        PlaceX = c.offX;
        PlaceY = c.offY;
        PlaceScale = c.scale;
        PanelW = c.panelW;
        PanelH = c.panelH;
        Send(ptr_, {Ev(EV_ABS, ABS_X, c.rawX), Ev(EV_ABS, ABS_Y, c.rawY), kSyn});
        const Sample s = Take();
        EXPECT_EQ(s.x, c.x) << c.rawX << " on a panel " << c.panelW << " wide";
        EXPECT_EQ(s.y, c.y) << c.rawY << " on a panel " << c.panelH << " high";
    }
}

// A device may report past its own range (an uncalibrated touch panel):
// such a position stays off the screen however far out it is, never
// wrapping round onto it.
TEST_F(LinuxInput, PositionsFarOutsideTheRangeStayOffTheScreen) {
    struct Case {
        int32_t raw;
        INT16 x;
    } cases[] = {
        {400, 400},                 // just past the right edge: passed on
        {65536 + 100, 32767},       // would wrap to 100
        {-65536 + 100, -32768},     // would wrap to 100
        {2147483647, 32767},
        {-2147483647 - 1, -32768},
    };
    Open(319, 239);
    for (const Case &c : cases) {
        Send(ptr_, {Ev(EV_ABS, ABS_X, c.raw), Ev(EV_ABS, ABS_Y, 5), kSyn});
        const Sample s = Take();
        EXPECT_EQ(s.x, c.x) << c.raw;
        EXPECT_EQ(s.y, 5) << c.raw;
    }
}

// A stand-in stream may hand over an event in pieces (a writer's large
// write is split where the pipe fills): the piece is kept until the rest
// comes, and the events after it stay whole.
TEST_F(LinuxInput, EventSplitAcrossReadsIsJoined) {
    Open(319, 239);
    const Report r = {Ev(EV_KEY, KEY_A, 1), kSyn, Ev(EV_KEY, KEY_B, 1), kSyn};
    const char *bytes = reinterpret_cast<const char *>(r.data());
    const size_t total = r.size() * sizeof r[0];
    // Cut inside the first event, then inside the third.
    const size_t cuts[] = {0, sizeof r[0] / 2, 2 * sizeof r[0] + 5, total};
    std::vector<UINT16> keys;
    for (size_t i = 0; i + 1 < sizeof cuts / sizeof cuts[0]; ++i) {
        ASSERT_EQ(write(kbd_, bytes + cuts[i], cuts[i + 1] - cuts[i]), (ssize_t)(cuts[i + 1] - cuts[i]));
        for (UINT16 k : Keys()) keys.push_back(k);
    }
    EXPECT_EQ(keys, (std::vector<UINT16>{0x1E61, 0x3062}));
}

// A mouse's motion adds up within a report and across reports, and stays
// on the logical screen.
TEST_F(LinuxInput, RelativeMotionIsAccumulatedAndClamped) {
    Open(0, 0);
    Send(ptr_, {Ev(EV_REL, REL_X, 20), Ev(EV_REL, REL_X, 10), Ev(EV_REL, REL_Y, 7), kSyn});
    Sample s = Take();
    EXPECT_EQ(s.x, 30);
    EXPECT_EQ(s.y, 7);
    Send(ptr_, {Ev(EV_REL, REL_X, 5000), Ev(EV_REL, REL_Y, -50), Ev(EV_KEY, BTN_RIGHT, 1), kSyn});
    s = Take();
    EXPECT_EQ(s.x, 319);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.buttons, 2);
}

// After SYN_DROPPED the kernel lost events: the rest of that report is
// not taken; the next whole report is.
TEST_F(LinuxInput, ReportAfterDroppedEventsIsDiscarded) {
    Open(319, 239);
    Send(kbd_, {Ev(EV_KEY, KEY_A, 1), Ev(EV_SYN, SYN_DROPPED, 0), Ev(EV_KEY, KEY_B, 1), kSyn,
                Ev(EV_KEY, KEY_C, 1), kSyn});
    Send(ptr_, {Ev(EV_ABS, ABS_X, 9), Ev(EV_SYN, SYN_DROPPED, 0), kSyn, Ev(EV_ABS, ABS_Y, 4), kSyn});
    EXPECT_EQ(Keys(), (std::vector<UINT16>{0x2E63}));
    const Sample s = Take();
    EXPECT_EQ(s.y, 4);
    EXPECT_EQ(Take().y, 4);  // one state only
}

// A panel with no input device at all (a display-only kiosk) still waits
// between polls instead of spinning: each empty poll gives the processor
// up, seen as a voluntary context switch rather than measured on a clock.
TEST(LinuxInputNone, EmptyPollWithoutDevicesStillWaits) {
    setenv("VL_EVDEV_KEYBOARD", "", 1);
    setenv("VL_EVDEV_POINTER", "", 1);
    unsetenv("VL_EVDEV_STEP");
    EXPECT_FALSE(VL_PointerSourceReset());
    rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(VL_KeySourceWaiting(FALSE));
    getrusage(RUSAGE_SELF, &after);
    EXPECT_GE(after.ru_nvcsw - before.ru_nvcsw, 3) << "the polls returned at once";
}

// Presses and auto-repeats give keystrokes in order, releases none; Shift
// (on either side), Caps Lock and Ctrl change the character.
TEST_F(LinuxInput, KeyboardGivesThePcKeystrokes) {
    Open(319, 239);
    Send(kbd_, {Ev(EV_KEY, KEY_H, 1), Ev(EV_KEY, KEY_H, 2), kSyn, Ev(EV_KEY, KEY_H, 0), kSyn});
    Send(kbd_, {Ev(EV_KEY, KEY_RIGHTSHIFT, 1), kSyn, Ev(EV_KEY, KEY_1, 1), kSyn, Ev(EV_KEY, KEY_1, 0),
                Ev(EV_KEY, KEY_RIGHTSHIFT, 0), kSyn});
    Send(kbd_, {Ev(EV_KEY, KEY_CAPSLOCK, 1), Ev(EV_KEY, KEY_CAPSLOCK, 0), kSyn, Ev(EV_KEY, KEY_Q, 1), kSyn,
                Ev(EV_KEY, KEY_LEFTSHIFT, 1), Ev(EV_KEY, KEY_Q, 1), Ev(EV_KEY, KEY_SLASH, 1), kSyn,
                Ev(EV_KEY, KEY_LEFTSHIFT, 0), Ev(EV_KEY, KEY_LEFTCTRL, 1), Ev(EV_KEY, KEY_C, 1), kSyn});
    EXPECT_EQ(Keys(), (std::vector<UINT16>{0x2368, 0x2368, 0x0221, 0x1051, 0x1071, 0x353F, 0x2E03}));
}

// Every printable character the PC port types comes from its own key of
// the US layout, with or without Shift (never both, but for space).
TEST(LinuxKeyMap, EveryTypedCharacterHasItsUsKey) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        const vlhost::Keystroke want = vlhost::TypedStroke(static_cast<char>(c));
        const UINT16 w = static_cast<UINT16>(want.scanCode << 8 | want.charCode);
        int found = 0;
        for (UINT8 mods : {UINT8(0), UINT8(VL_LFB_SHIFT)}) {
            UINT16 v = 0;
            if (VL_LfbKeystroke(want.scanCode, mods, &v) && v == w) ++found;
        }
        // Space is space with Shift too.
        EXPECT_EQ(found, c == ' ' ? 2 : 1) << "character '" << static_cast<char>(c) << "'";
    }
}

// The named keys of the PC port's scripts from the keys that carry them.
TEST(LinuxKeyMap, NamedKeysComeFromTheirLinuxKeys) {
    struct Case {
        uint16_t code;
        UINT8 mods;
        vlhost::KeyId id;
    } cases[] = {
        {KEY_ENTER, 0, vlhost::KeyId::Enter},     {KEY_KPENTER, 0, vlhost::KeyId::Enter},
        {KEY_ESC, 0, vlhost::KeyId::Esc},         {KEY_BACKSPACE, 0, vlhost::KeyId::Backspace},
        {KEY_TAB, 0, vlhost::KeyId::Tab},         {KEY_TAB, VL_LFB_SHIFT, vlhost::KeyId::ShiftTab},
        {KEY_UP, 0, vlhost::KeyId::Up},           {KEY_DOWN, 0, vlhost::KeyId::Down},
        {KEY_LEFT, 0, vlhost::KeyId::Left},       {KEY_RIGHT, 0, vlhost::KeyId::Right},
        {KEY_PAGEUP, 0, vlhost::KeyId::PgUp},     {KEY_PAGEDOWN, 0, vlhost::KeyId::PgDn},
        {KEY_HOME, 0, vlhost::KeyId::Home},       {KEY_END, 0, vlhost::KeyId::End},
        {KEY_INSERT, 0, vlhost::KeyId::Insert},   {KEY_DELETE, 0, vlhost::KeyId::Delete},
        {KEY_F4, VL_LFB_ALT, vlhost::KeyId::AltF4}, {KEY_F1, 0, vlhost::KeyId::F1},
        {KEY_F10, 0, vlhost::KeyId::F10},
    };
    for (const Case &c : cases) {
        const vlhost::Keystroke want = vlhost::StrokeOf(c.id);
        UINT16 v = 0;
        ASSERT_TRUE(VL_LfbKeystroke(c.code, c.mods, &v)) << vlhost::KeyOf(c.id).name;
        EXPECT_EQ(v, static_cast<UINT16>(want.scanCode << 8 | want.charCode)) << vlhost::KeyOf(c.id).name;
    }
    // Modifiers alone give nothing.
    UINT16 v = 0;
    for (uint16_t code : {KEY_LEFTSHIFT, KEY_RIGHTSHIFT, KEY_LEFTCTRL, KEY_LEFTALT, KEY_RIGHTALT}) {
        EXPECT_FALSE(VL_LfbKeystroke(code, 0, &v)) << code;
    }
}

}  // namespace
