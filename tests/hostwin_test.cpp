// hostwin_test.cpp - the PC port's SDL2 window: the key, text and mouse
// translation tables, letterboxed integer scaling, an offscreen SDL window fed
// with SDL events (queue order, presented pixels, cursor overlay, quitting),
// and panel3 run live in a real X server (Xvfb) under real X input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "VL_HOSTDEV.h"
#include "VL_HOSTKEYS.h"
#include "VL_HOSTWIN.h"
#include "vltest.h"

#ifdef VLKIT_HAVE_SDL2
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "VL_HOSTSDLMAP.h"
#endif

#ifdef VLKIT_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

// Indexed by the byte stored in vlhost::Screen, giving the colour as 0xRRGGBB. The tests look up a
// screen value here to know what the renderer or the X server must show. The literal strings in
// the resize test agree with it: 14 is FFFF55, 4 is AA0000 and 10 is 55FF55.
const uint32_t kRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Six hex digits for failure messages and string comparisons. The mask drops the top byte, so two
// values that differ only there look the same.
std::string Hex(uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buf;
}

}  // namespace

#ifdef VLKIT_HAVE_SDL2

// ---------------------------------------------------------------------------
// Translation tables

namespace {

using vlhost::Keystroke;
using Strokes = std::vector<Keystroke>;

// Joins the strokes as "CC/SS" with one space between them and none at the ends. An empty list
// gives an empty string, which is how the tables below say that an event must push nothing.
std::string Show(const Strokes &strokes) {
    std::string s;
    for (const Keystroke &k : strokes) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%02X/%02X", s.empty() ? "" : " ", k.charCode, k.scanCode);
        s += buf;
    }
    return s;
}

// One key press and what it must push. An empty strokes string is a real expectation, not a gap:
// the key either has no keystroke or leaves it to the text event that follows.
struct KeyCase {
    const char *what;
    SDL_Keycode sym;
    uint16_t mod;
    const char *strokes;  // "CC/SS ..." as pushed to the queue
};

// Keys without a character carry 00 and are told apart by the scan code alone. A Ctrl+letter
// carries the letter's low five bits: m is 6D, so Ctrl+m gives 0D, and only the scan code 32
// separates it from Enter's 0D/1C. Function keys change their scan code with the modifier,
// counting up from F1: Alt+F1 is 68, so Alt+F4 is 68 + 3 = 6B.
const KeyCase kKeyDownCases[] = {
    {"Enter", SDLK_RETURN, KMOD_NONE, "0D/1C"},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, "0D/1C"},
    {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, "0D/1C"},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, "1B/01"},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, "08/0E"},
    {"Tab", SDLK_TAB, KMOD_NONE, "09/0F"},
    {"Tab with Num Lock", SDLK_TAB, KMOD_NUM, "09/0F"},
    {"left Shift+Tab", SDLK_TAB, KMOD_LSHIFT, "00/0F"},
    {"right Shift+Tab", SDLK_TAB, KMOD_RSHIFT, "00/0F"},
    {"Up", SDLK_UP, KMOD_NONE, "00/48"},
    {"Down", SDLK_DOWN, KMOD_NONE, "00/50"},
    {"Left", SDLK_LEFT, KMOD_NONE, "00/4B"},
    {"Right", SDLK_RIGHT, KMOD_NONE, "00/4D"},
    {"Page Up", SDLK_PAGEUP, KMOD_NONE, "00/49"},
    {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, "00/51"},
    {"Home", SDLK_HOME, KMOD_NONE, "00/47"},
    {"End", SDLK_END, KMOD_NONE, "00/4F"},
    {"Insert", SDLK_INSERT, KMOD_NONE, "00/52"},
    {"Delete", SDLK_DELETE, KMOD_NONE, "00/53"},
    {"Up with Num Lock", SDLK_UP, KMOD_NUM, "00/48"},
    {"F1", SDLK_F1, KMOD_NONE, "00/3B"},
    {"F4", SDLK_F4, KMOD_NONE, "00/3E"},
    {"F10", SDLK_F10, KMOD_NONE, "00/44"},
    {"left Alt+F4", SDLK_F4, KMOD_LALT, "00/6B"},
    {"right Alt+F4", SDLK_F4, KMOD_RALT, "00/6B"},
    {"Shift+F1", SDLK_F1, KMOD_LSHIFT, "00/54"},
    {"Ctrl+F10", SDLK_F10, KMOD_LCTRL, "00/67"},
    {"Alt+F1", SDLK_F1, KMOD_LALT, "00/68"},
    {"Ctrl+Alt+F4 (Alt wins)", SDLK_F4, KMOD_LCTRL | KMOD_LALT, "00/6B"},
    {"F11", SDLK_F11, KMOD_NONE, "00/85"},
    {"Alt+F12", SDLK_F12, KMOD_LALT, "00/8C"},
    {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, "00/48"},
    {"keypad 2, Num Lock off", SDLK_KP_2, KMOD_NONE, "00/50"},
    {"keypad 4, Num Lock off", SDLK_KP_4, KMOD_NONE, "00/4B"},
    {"keypad 6, Num Lock off", SDLK_KP_6, KMOD_NONE, "00/4D"},
    {"keypad 9, Num Lock off", SDLK_KP_9, KMOD_NONE, "00/49"},
    {"keypad 3, Num Lock off", SDLK_KP_3, KMOD_NONE, "00/51"},
    {"keypad 7, Num Lock off", SDLK_KP_7, KMOD_NONE, "00/47"},
    {"keypad 1, Num Lock off", SDLK_KP_1, KMOD_NONE, "00/4F"},
    {"keypad 0, Num Lock off", SDLK_KP_0, KMOD_NONE, "00/52"},
    {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, "00/53"},
    {"keypad 8, Num Lock on (text brings 8)", SDLK_KP_8, KMOD_NUM, ""},
    {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, ""},
    {"a (text brings it)", SDLK_a, KMOD_NONE, ""},
    {"Shift+a (text brings A)", SDLK_a, KMOD_LSHIFT, ""},
    {"space (text brings it)", SDLK_SPACE, KMOD_NONE, ""},
    {"Ctrl+a", SDLK_a, KMOD_LCTRL, "01/1E"},
    {"Ctrl+m", SDLK_m, KMOD_RCTRL, "0D/32"},
    {"Ctrl+Shift+z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, "1A/2C"},
    {"Ctrl+[", SDLK_LEFTBRACKET, KMOD_LCTRL, "1B/1A"},
    {"Ctrl+1", SDLK_1, KMOD_LCTRL, ""},
    {"Alt+x", SDLK_x, KMOD_LALT, "00/2D"},
    {"Alt+1", SDLK_1, KMOD_LALT, "00/02"},
    {"AltGr+q (right Alt: the layout decides)", SDLK_q, KMOD_RALT, ""},
    {"left Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, ""},
    {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, ""},
    {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, ""},
    {"F13", SDLK_F13, KMOD_NONE, ""},
};

// A new translator serves one row, because a translator carries state from one event to the next:
// the sequence test below expects text after a Ctrl or Alt key to be dropped. Sharing one would
// make a row depend on the row before it.
TEST(HostWindowMap, KeyDownGivesBiosKeystrokes) {
    for (const KeyCase &c : kKeyDownCases) {
        vlhost::KeyTranslator t;
        Strokes out;
        t.KeyDown(c.sym, c.mod, &out);
        EXPECT_EQ(Show(out), c.strokes) << c.what;
    }
}

// The scan code names the US key that types the character, whatever the shift state: "a" and "A"
// both give 1E, and "!" gives 02, the code Alt+1 has in the key table. Characters outside
// printable ASCII push nothing but do not stop the rest of the string, so the two bytes between h
// and ! vanish and two strokes remain. Tab is empty here because its key-down already delivers it.
TEST(HostWindowMap, TextGivesPrintableAsciiWithUsScanCodes) {
    const struct {
        const char *text;
        const char *strokes;
    } cases[] = {
        {"a", "61/1E"},   {"A", "41/1E"},  {"!", "21/02"},       {"@", "40/03"},
        {"~", "7E/29"},   {"`", "60/29"},  {" ", "20/39"},       {"\\", "5C/2B"},
        {"|", "7C/2B"},   {"?", "3F/35"},  {"\"", "22/28"},      {"ab", "61/1E 62/30"},
        {"h\xC3\xA9!", "68/23 21/02"},  // "hé!": é is not ASCII
        {"\xE4\xB8\xAD", ""},           // "中"
        {"\x7F", ""},     {"\t", ""},      {"", ""},
    };
    for (const auto &c : cases) {
        vlhost::KeyTranslator t;
        Strokes out;
        t.TextInput(c.text, &out);
        EXPECT_EQ(Show(out), c.strokes) << "text '" << c.text << "'";
    }
}

// Key and text events in the order SDL delivers them: every key press gives
// its keystroke exactly once.
TEST(HostWindowMap, KeyAndTextSequencesDeliverEachKeyOnce) {
    // One event of a sequence. The kind decides which fields count: Down uses sym and mod, Text
    // uses text, and Up uses none of them, since KeyUp takes no arguments.
    struct Step {
        enum { Down, Up, Text } kind;
        SDL_Keycode sym;
        uint16_t mod;
        const char *text;
    };
    using S = Step;
    // The rows fix how long a dropped text lasts. After Ctrl+a the "a" arrives before the release
    // and is lost, while in the Ctrl+1 row the "z" arrives after the release and must come through
    // as 7A/2C. A translator that kept dropping past the key-up would swallow input method text.
    const struct {
        const char *what;
        std::vector<Step> steps;
        const char *strokes;
    } cases[] = {
        {"a typed", {{S::Down, SDLK_a, 0, nullptr}, {S::Text, 0, 0, "a"}, {S::Up, SDLK_a, 0, nullptr}}, "61/1E"},
        {"Shift+a typed",
         {{S::Down, SDLK_LSHIFT, KMOD_LSHIFT, nullptr},
          {S::Down, SDLK_a, KMOD_LSHIFT, nullptr},
          {S::Text, 0, 0, "A"},
          {S::Up, SDLK_a, KMOD_LSHIFT, nullptr},
          {S::Up, SDLK_LSHIFT, 0, nullptr}},
         "41/1E"},
        {"Enter pressed", {{S::Down, SDLK_RETURN, 0, nullptr}, {S::Up, SDLK_RETURN, 0, nullptr}}, "0D/1C"},
        {"a held: repeated key-downs each with text",
         {{S::Down, SDLK_a, 0, nullptr},
          {S::Text, 0, 0, "a"},
          {S::Down, SDLK_a, 0, nullptr},
          {S::Text, 0, 0, "a"},
          {S::Down, SDLK_a, 0, nullptr},
          {S::Text, 0, 0, "a"},
          {S::Up, SDLK_a, 0, nullptr}},
         "61/1E 61/1E 61/1E"},
        {"Left held",
         {{S::Down, SDLK_LEFT, 0, nullptr}, {S::Down, SDLK_LEFT, 0, nullptr}, {S::Down, SDLK_LEFT, 0, nullptr}},
         "00/4B 00/4B 00/4B"},
        {"Ctrl+a drops its text, the next key types again",
         {{S::Down, SDLK_LCTRL, KMOD_LCTRL, nullptr},
          {S::Down, SDLK_a, KMOD_LCTRL, nullptr},
          {S::Text, 0, 0, "a"},
          {S::Up, SDLK_a, KMOD_LCTRL, nullptr},
          {S::Up, SDLK_LCTRL, 0, nullptr},
          {S::Down, SDLK_b, 0, nullptr},
          {S::Text, 0, 0, "b"}},
         "01/1E 62/30"},
        {"Alt+x drops its text", {{S::Down, SDLK_x, KMOD_LALT, nullptr}, {S::Text, 0, 0, "x"}}, "00/2D"},
        {"AltGr+q types the layout's @", {{S::Down, SDLK_q, KMOD_RALT, nullptr}, {S::Text, 0, 0, "@"}}, "40/03"},
        {"Ctrl+1 without text, then text from an input method",
         {{S::Down, SDLK_1, KMOD_LCTRL, nullptr}, {S::Up, SDLK_1, KMOD_LCTRL, nullptr}, {S::Text, 0, 0, "z"}},
         "7A/2C"},
        {"Tab then Enter",
         {{S::Down, SDLK_TAB, 0, nullptr},
          {S::Up, SDLK_TAB, 0, nullptr},
          {S::Down, SDLK_RETURN, 0, nullptr},
          {S::Up, SDLK_RETURN, 0, nullptr}},
         "09/0F 0D/1C"},
    };
    for (const auto &c : cases) {
        vlhost::KeyTranslator t;
        Strokes out;
        // All steps of a row go through the same translator and add to the same list, so the final
        // string checks both the order of the strokes and that none is doubled between key-down
        // and text.
        for (const Step &s : c.steps) {
            if (s.kind == S::Down) t.KeyDown(s.sym, s.mod, &out);
            if (s.kind == S::Up) t.KeyUp();
            if (s.kind == S::Text) t.TextInput(s.text, &out);
        }
        EXPECT_EQ(Show(out), c.strokes) << c.what;
    }
}

// The scale is the largest whole number at which 320x240 fits, but at least 1, and half of what is
// left over becomes the offset, rounded toward zero. For 639x479 only scale 1 fits, and (639 -
// 320) / 2 gives 159. A window smaller than the screen keeps scale 1 and gets negative offsets:
// (300 - 320) / 2 = -10, which crops both sides evenly.
TEST(HostWindowMap, LayoutIsLargestIntegerScaleCentred) {
    const struct {
        int w, h, scale, offX, offY;
    } cases[] = {
        {960, 720, 3, 0, 0},    {320, 240, 1, 0, 0},       {640, 480, 2, 0, 0},   {1000, 720, 3, 20, 0},
        {960, 800, 3, 0, 40},   {1920, 1080, 4, 320, 60},  {639, 479, 1, 159, 119}, {959, 720, 2, 159, 120},
        {300, 200, 1, -10, -20},
    };
    for (const auto &c : cases) {
        const vlhost::Layout l = vlhost::ComputeLayout(c.w, c.h);
        EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(l.offsetX, c.offX) << c.w << "x" << c.h;
        EXPECT_EQ(l.offsetY, c.offY) << c.w << "x" << c.h;
    }
}

// A window coordinate is first converted to output pixels, then the offset is taken off and the
// result divided by the scale, rounding down. Rounding toward zero would be wrong left of the
// image: at x 19 the difference is -1, which must give -1 and not 0, and at x 0 it is -20, which
// gives -7. On the high-density rows 480 becomes output pixel 960, and 960 / 6 = 160.
TEST(HostWindowMap, MousePositionToLogicalPixels) {
    const struct {
        int outW, outH, winW, winH, wx, wy, x, y;
    } cases[] = {
        // 1000x720: scale 3, image from x 20 to 979
        {1000, 720, 1000, 720, 20, 0, 0, 0},
        {1000, 720, 1000, 720, 22, 2, 0, 0},
        {1000, 720, 1000, 720, 23, 3, 1, 1},
        {1000, 720, 1000, 720, 979, 719, 319, 239},
        {1000, 720, 1000, 720, 980, 720, 320, 240},  // right of and below the image: as is
        {1000, 720, 1000, 720, 19, -1, -1, -1},      // in the letterbox: negative
        {1000, 720, 1000, 720, 0, 0, -7, 0},
        {1000, 720, 1000, 720, -40, -3, -20, -1},
        // 640x480: scale 2
        {640, 480, 640, 480, 1, 1, 0, 0},
        {640, 480, 640, 480, 2, 3, 1, 1},
        {640, 480, 640, 480, 193, 385, 96, 192},
        // output pixels twice the window's coordinates (high-density display)
        {1920, 1440, 960, 720, 480, 360, 160, 120},
        {1920, 1440, 960, 720, 959, 719, 319, 239},
        // limited to the INT16 range
        {320, 240, 320, 240, 100000, -100000, 32767, -32768},
    };
    for (const auto &c : cases) {
        const vlhost::Layout l = vlhost::ComputeLayout(c.outW, c.outH);
        int16_t x = 0;
        int16_t y = 0;
        vlhost::WindowToLogical(l, c.winW, c.winH, c.wx, c.wy, &x, &y);
        EXPECT_EQ(x, c.x) << "window (" << c.wx << "," << c.wy << ") in " << c.winW << "x" << c.winH;
        EXPECT_EQ(y, c.y) << "window (" << c.wx << "," << c.wy << ") in " << c.winW << "x" << c.winH;
    }
}

// ButtonBit takes a button number, ButtonMask a set of SDL state bits. SDL's state has middle as
// its second bit and right as its third, while the port's mask has right as 2 and middle as 4, so
// the state cannot be passed on unchanged. The extra buttons must vanish from both without
// disturbing the others.
TEST(HostWindowMap, MouseButtonsToMask) {
    EXPECT_EQ(vlhost::ButtonBit(SDL_BUTTON_LEFT), 0x01);
    EXPECT_EQ(vlhost::ButtonBit(SDL_BUTTON_RIGHT), 0x02);
    EXPECT_EQ(vlhost::ButtonBit(SDL_BUTTON_MIDDLE), 0x04);
    EXPECT_EQ(vlhost::ButtonBit(SDL_BUTTON_X1), 0x00);
    EXPECT_EQ(vlhost::ButtonBit(SDL_BUTTON_X2), 0x00);
    const struct {
        uint32_t state;
        uint8_t mask;
    } cases[] = {
        {0, 0},
        {SDL_BUTTON_LMASK, 1},
        {SDL_BUTTON_RMASK, 2},
        {SDL_BUTTON_MMASK, 4},
        {SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 3},
        {SDL_BUTTON_X1MASK | SDL_BUTTON_X2MASK, 0},
        {SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK | SDL_BUTTON_X1MASK, 7},
    };
    for (const auto &c : cases) EXPECT_EQ(vlhost::ButtonMask(c.state), c.mask) << "state " << c.state;
}

// ---------------------------------------------------------------------------
// An offscreen SDL window (no display needed): events in, queue and pixels out

class EnvOverride {
public:
    // The old value is saved only at the first Set of a name. A second Set of the same name would
    // otherwise record the test's own value and put that back at the end.
    void Set(const char *name, const char *value) {
        if (saved_.count(name) == 0) {
            const char *old = std::getenv(name);
            saved_[name] = old != nullptr ? std::make_pair(true, std::string(old)) : std::make_pair(false, std::string());
        }
        setenv(name, value, 1);
    }
    // A variable that did not exist before is removed rather than set to an empty string, because
    // programs and libraries can tell the two apart.
    ~EnvOverride() {
        for (const auto &kv : saved_) {
            if (kv.second.first) {
                setenv(kv.first.c_str(), kv.second.second.c_str(), 1);
            } else {
                unsetenv(kv.first.c_str());
            }
        }
    }

private:
    // Maps a name to whether it was set before and, if so, its old value.
    std::map<std::string, std::pair<bool, std::string>> saved_;
};

// Opens the port's window on SDL's offscreen driver with the software renderer, so events can be
// pushed and presented pixels read back without a display. At scale 2 the window is 640x480 and
// fills exactly, so output position is twice the logical one until a test resizes it.
class OffscreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        // The variables must be in place before WindowOpen, since SDL picks its video and render
        // drivers while it starts.
        env_.Set("SDL_VIDEODRIVER", "offscreen");
        env_.Set("SDL_RENDER_DRIVER", "software");
        env_.Set("SDL_FRAMEBUFFER_ACCELERATION", "0");  // no OpenGL behind the software renderer
        std::string error;
        ASSERT_TRUE(vlhost::WindowOpen(2, "hostwin_test", &error)) << error;
        ASSERT_TRUE(vlhost::WindowIsOpen());
        // WindowOpen returns no handle, so the window is found through SDL's ids, which are small
        // numbers counted from 1. The loop stops at the first id that names a window, and the
        // bound keeps a failed search finite.
        for (Uint32 id = 1; id < 10000 && window_ == nullptr; ++id) window_ = SDL_GetWindowFromID(id);
        ASSERT_NE(window_, nullptr);
        renderer_ = SDL_GetRenderer(window_);
        ASSERT_NE(renderer_, nullptr);
    }
    // googletest runs this after a failed SetUp too, so it can be reached with no window open. The
    // open-failure test below covers that call.
    void TearDown() override { vlhost::WindowClose(); }

    // The presented image's pixel at output position (x, y), as 0xRRGGBB.
    uint32_t Out(int x, int y) {
        SDL_Rect r = {x, y, 1, 1};
        Uint32 px = 0;
        // Takes output pixels, not logical ones. The pitch of 4 bytes is one ARGB8888 pixel, and
        // the alpha byte is masked off so that the result compares directly with kRgb.
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0) << SDL_GetError();
        return px & 0xFFFFFF;
    }

    // SDL_PushEvent wants a writable event, hence the copy. It returns 1 only when the event was
    // queued; 0 means a filter dropped it. A failed ASSERT here leaves this helper but does not
    // end the calling test.
    static void Push(const SDL_Event &e) {
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    // The position is in window coordinates, before scaling, and state holds SDL's button bits,
    // not the port's mask.
    static void Motion(int x, int y, uint32_t state) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        Push(e);
    }
    // The event names just the button that changed. The port has to combine it with those already
    // held, which is why the queue test expects the masks 1, 3, 2 and 0 as left and right go down
    // and up.
    static void Button(bool down, uint8_t button, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Sends a key-down alone. A pushed event makes SDL generate no text, so a printable key also
    // needs a call of Text() to produce its keystroke.
    static void Key(SDL_Keycode sym, uint16_t mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        Push(e);
    }
    static void Text(const char *text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed array, so longer text is cut to fit and still ends in a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        Push(e);
    }

    // The queue as the devices consume it: "K<cc>/<ss>" or "P<x>,<y>,<mask>".
    static std::string Drain() {
        std::string s;
        // Keys and pointer samples share one queue, and taking one item per round shows their
        // common order. That needs KeyWaiting to answer false while a pointer sample is ahead of a
        // key; otherwise the expected string, which starts with P50,30,0 before two keys, could
        // not come out.
        while (VL_HostPendingInput() > 0) {
            char buf[32];
            if (vlhost::KeyWaiting(false)) {
                // The character is in the low byte and the scan code in the high byte: 0x1C0D
                // prints as K0D/1C.
                const uint16_t v = vlhost::KeyRead();
                std::snprintf(buf, sizeof buf, "K%02X/%02X", v & 0xFF, v >> 8);
            } else {
                int16_t x = 0;
                int16_t y = 0;
                uint8_t b = 0;
                // The last argument true takes the sample off the queue. With false the loop would
                // not get past it.
                vlhost::PointerSample(&x, &y, &b, true);
                std::snprintf(buf, sizeof buf, "P%d,%d,%d", x, y, b);
            }
            s += s.empty() ? "" : " ";
            s += buf;
        }
        return s;
    }

    // Being a member, it is destroyed after TearDown has run, so the environment is put back only
    // once the window is closed.
    EnvOverride env_;
    // Looked up from SDL, not created here. The fixture never destroys them itself; after
    // WindowClose they must not be used.
    SDL_Window *window_ = nullptr;
    SDL_Renderer *renderer_ = nullptr;
};

TEST_F(OffscreenWindow, EventsReachTheQueueInOrderInLogicalPixels) {
    // Gives the pointer a known start, so that the movements below count as changes or repeats
    // against that state and not against an earlier test's.
    ASSERT_TRUE(vlhost::PointerReset());
    int16_t x = 0;
    int16_t y = 0;
    uint8_t b = 0;
    vlhost::PointerSample(&x, &y, &b, false);  // the starting sample takes nothing

    // The window is 640x480: scale 2.
    Motion(11, 11, 0);
    Motion(101, 61, 0);  // collapses with the movement before it
    Key(SDLK_RETURN, KMOD_NONE);
    Key(SDLK_a, KMOD_NONE);
    Text("a");
    Motion(100, 60, 0);  // same logical pixel, same buttons: nothing new
    Button(true, SDL_BUTTON_LEFT, 101, 61);
    Motion(121, 61, SDL_BUTTON_LMASK);
    Button(true, SDL_BUTTON_RIGHT, 121, 61);
    Button(true, SDL_BUTTON_X1, 121, 61);  // not reported
    Button(false, SDL_BUTTON_LEFT, 121, 61);
    Button(false, SDL_BUTTON_RIGHT, 121, 61);
    Motion(-9, 1000, 0);  // outside the window (captured): as is
    Key(SDLK_TAB, KMOD_LSHIFT);
    vlhost::WindowPump(0);

    // Fourteen events go in and ten entries come out. The first movement is merged into the
    // second, the key-down of "a" leaves its stroke to the text, the movement to (100, 60) lands
    // on the same logical pixel, and the X1 button is not reported. Positions are halved rounding
    // down: 101 gives 50, 121 gives 60 and -9 gives -5.
    EXPECT_EQ(VL_HostPendingInput(), 10);
    EXPECT_EQ(Drain(),
              "P50,30,0 K0D/1C K61/1E P50,30,1 P60,30,1 P60,30,3 P60,30,2 P60,30,0 P-5,500,0 K00/0F");
}

TEST_F(OffscreenWindow, PresentsTheScreenScaledWithTheCursorOverIt) {
    for (int yy = 0; yy < vlhost::kScreenHeight; ++yy) {
        for (int xx = 0; xx < vlhost::kScreenWidth; ++xx) {
            // Tiles of 20x20 pixels with values 1 to 14. Leaving out 0 and 15 means that black or
            // white in the output can come only from the cursor or a wrong draw. At (100, 50) the
            // value is 1 + (5 + 2) % 14 = 8.
            vlhost::Screen[yy][xx] = static_cast<uint8_t>(1 + (xx / 20 + yy / 20) % 14);  // never black or white
        }
    }
    // The test writes straight into the array, so it marks the change itself before presenting.
    vlhost::ScreenDirty = true;
    vlhost::WindowPresent();
    // Checks all four output pixels that one logical pixel becomes at scale 2, so a smoothed edge
    // or an image shifted by a single output pixel fails too.
    auto expectLogical = [&](int lx, int ly, uint32_t rgb, const char *what) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                EXPECT_EQ(Hex(Out(lx * 2 + dx, ly * 2 + dy)), Hex(rgb)) << what << " at logical (" << lx << "," << ly << ")";
            }
        }
    };
    for (const auto &p : {std::make_pair(0, 0), std::make_pair(319, 239), std::make_pair(100, 50), std::make_pair(21, 45)}) {
        expectLogical(p.first, p.second, kRgb[vlhost::Screen[p.second][p.first]], "screen");
    }

    // The cursor, shown at the sampled pointer position: black outline at the
    // hot spot, white inside, the screen around it; the screen itself keeps
    // its pixels.
    uint8_t before[vlhost::kScreenHeight][vlhost::kScreenWidth];
    // Kept to prove that the cursor is laid over the presented image only. If it were drawn into
    // the screen, hiding it could not bring the old pixels back and a screenshot would contain it.
    std::memcpy(before, vlhost::Screen, sizeof before);
    ASSERT_TRUE(vlhost::PointerReset());
    int16_t x = 0;
    int16_t y = 0;
    uint8_t b = 0;
    vlhost::PointerSample(&x, &y, &b, false);
    VL_HostPushPointer(100, 50, 0);
    // Taking the queued sample is what moves the pointer to (100, 50); the earlier call with false
    // left the queue alone.
    vlhost::PointerSample(&x, &y, &b, true);
    ASSERT_EQ(x, 100);
    VL_OpenPointingDeviceCursor();
    // The test does not mark the screen as changed again, so showing the cursor, and hiding it
    // further down, has to be enough for the next present to redraw.
    vlhost::WindowPresent();
    expectLogical(100, 50, 0x000000, "cursor outline");
    expectLogical(101, 52, 0xFFFFFF, "cursor fill");
    expectLogical(101, 50, kRgb[vlhost::Screen[50][101]], "beside the cursor");
    expectLogical(99, 50, kRgb[vlhost::Screen[50][99]], "left of the cursor");
    EXPECT_EQ(std::memcmp(before, vlhost::Screen, sizeof before), 0) << "the cursor was drawn into the screen";

    VL_ClosePointingDeviceCursor();
    vlhost::WindowPresent();
    expectLogical(100, 50, kRgb[vlhost::Screen[50][100]], "cursor hidden");
    expectLogical(101, 52, kRgb[vlhost::Screen[52][101]], "cursor hidden");
}

// Marks the first and last logical pixel in colours of their own on a plain field, so that the
// corners of the scaled image can be located exactly at several window sizes.
TEST_F(OffscreenWindow, ResizedWindowKeepsIntegerScaleLetterboxed) {
    std::memset(vlhost::Screen, 4, sizeof vlhost::Screen);
    vlhost::Screen[0][0] = 14;
    vlhost::Screen[239][319] = 10;
    vlhost::ScreenDirty = true;
    const struct {
        int w, h, scale, offX, offY;
    } sizes[] = {{1000, 720, 3, 20, 0}, {700, 500, 2, 30, 10}, {640, 480, 2, 0, 0}};
    for (const auto &s : sizes) {
        SDL_SetWindowSize(window_, s.w, s.h);
        // Nothing in this loop calls WindowPresent, so handling the size change in the pump must
        // also bring the image back at its new place.
        vlhost::WindowPump(0);
        int ow = 0;
        int oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        ASSERT_EQ(ow, s.w);
        ASSERT_EQ(oh, s.h);
        // The first column and row past the image. At 1000x720 they are 20 + 960 = 980 and 720, so
        // there is a bar on the right to check but none below, which the conditions sort out.
        const int right = s.offX + 320 * s.scale;
        const int bottom = s.offY + 240 * s.scale;
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        if (s.offX > 0) { EXPECT_EQ(Hex(Out(s.offX - 1, s.offY)), "000000"); }
        if (s.offY > 0) { EXPECT_EQ(Hex(Out(s.offX, s.offY - 1)), "000000"); }
        // The marked pixel must fill a square of scale by scale and no more. At scale 3 with
        // offset 20, output (20, 0) and (22, 2) are inside it and (23, 3) already shows the field.
        // The opposite corner is checked the same way.
        EXPECT_EQ(Hex(Out(s.offX, s.offY)), "FFFF55");
        EXPECT_EQ(Hex(Out(s.offX + s.scale - 1, s.offY + s.scale - 1)), "FFFF55");
        EXPECT_EQ(Hex(Out(s.offX + s.scale, s.offY + s.scale)), "AA0000");
        EXPECT_EQ(Hex(Out(right - 1, bottom - 1)), "55FF55");
        EXPECT_EQ(Hex(Out(right - s.scale, bottom - s.scale)), "55FF55");
        EXPECT_EQ(Hex(Out(right - s.scale - 1, bottom - s.scale - 1)), "AA0000");
        if (right < s.w) { EXPECT_EQ(Hex(Out(right, bottom - 1)), "000000"); }
        if (bottom < s.h) { EXPECT_EQ(Hex(Out(right - 1, bottom)), "000000"); }

        // The mouse maps through the same placement.
        ASSERT_TRUE(vlhost::PointerReset());
        int16_t x = 0;
        int16_t y = 0;
        uint8_t b = 0;
        vlhost::PointerSample(&x, &y, &b, false);
        // Aims at the left column but the last row of logical pixel (7, 9), so that rounding
        // matters. At 1000x720 this is (41, 29): 21 / 3 = 7 and 29 / 3 = 9 with 2 left over.
        Motion(s.offX + 7 * s.scale, s.offY + 9 * s.scale + s.scale - 1, 0);
        vlhost::WindowPump(0);
        EXPECT_EQ(Drain(), "P7,9,0");
        Motion(0, 0, 0);  // make the next size's first movement a change
        vlhost::WindowPump(0);
        // Empties the queue so that the next round's Drain sees only its own movement.
        Drain();
    }
}

TEST_F(OffscreenWindow, QuitAndCloseEndTheProgramWithStatus0) {
    // SDL's video drivers may run threads: the death test starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (Uint32 type : {static_cast<Uint32>(SDL_QUIT), static_cast<Uint32>(SDL_WINDOWEVENT)}) {
        SCOPED_TRACE(type == SDL_QUIT ? "SDL_QUIT" : "SDL_WINDOWEVENT_CLOSE");
        // The block runs in a child process, which in this style starts the test program again and
        // goes through SetUp to open a window of its own. The pump has to end that process itself:
        // if it returned, the exit with 7 would be reached and the check for status 0 would fail.
        EXPECT_EXIT(
            {
                SDL_Event e{};
                e.type = type;
                if (type == SDL_WINDOWEVENT) {
                    e.window.event = SDL_WINDOWEVENT_CLOSE;
                    // A window event is addressed by id, so it carries the id of the window that
                    // this process really opened.
                    e.window.windowID = SDL_GetWindowID(window_);
                }
                SDL_PushEvent(&e);
                vlhost::WindowPump(0);
                std::_Exit(7);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Uses no fixture, because the fixture's SetUp insists on a window that opens. The local
// EnvOverride restores the driver setting when the test ends, also after a failure.
TEST(HostWindow, OpenFailsWithAReasonWhenSdlHasNoDisplay) {
    VL_HostReset();
    EnvOverride env;
    // SDL refuses a video driver it does not have, so the open fails the same way on machines with
    // and without a display.
    env.Set("SDL_VIDEODRIVER", "no-such-video-driver");
    std::string error;
    EXPECT_FALSE(vlhost::WindowOpen(3, "hostwin_test", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(vlhost::WindowIsOpen());
    vlhost::WindowPump(5);  // harmless without a window
    vlhost::WindowPresent();
    vlhost::WindowClose();
}

}  // namespace

#endif  // VLKIT_HAVE_SDL2

// ---------------------------------------------------------------------------
// panel3 live in a real X server: Xvfb, real pointer and key events through
// xdotool, the window manager's close request through Xlib.

#if defined(VLKIT_HAVE_SDL2) && defined(VLKIT_HAVE_X11)

namespace {

// Looks through PATH as a shell does: an empty entry means the current directory, and an unset
// PATH falls back to the two usual places. Returns an empty string when nothing executable is
// found, which the callers test for.
std::string FindInPath(const std::string &name) {
    const char *path = std::getenv("PATH");
    std::stringstream ss(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        std::string p = (dir.empty() ? "." : dir) + "/" + name;
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return "";
}

// The test's environment without the port's variables and the display
// settings, plus the given entries.
std::vector<std::string> ChildEnv(const std::map<std::string, std::string> &extra) {
    // Settings from the developer's own session, such as a scale or a real display, would
    // otherwise change what the child does.
    std::map<std::string, std::string> vars = vltest::EnvironmentWithout([](const std::string &k) {
        return k.rfind("VL_", 0) == 0 || k.rfind("SDL_", 0) == 0 || k == "DISPLAY" || k == "WAYLAND_DISPLAY";
    });
    // Applied after the filter, so an extra entry may bring back a name that was just removed, as
    // DISPLAY is, and replaces an inherited entry of the same name.
    for (const auto &kv : extra) vars[kv.first] = kv.second;
    std::vector<std::string> out;
    for (const auto &kv : vars) out.push_back(kv.first + "=" + kv.second);
    return out;
}

using vltest::Spawn;
using vltest::WaitExit;

// An X error (say, reading a window that has just gone) fails the check that
// caused it instead of ending the test program.
int IgnoreXError(Display *, XErrorEvent *) { return 0; }

// Gives a test its own X server and a connection of its own to it. Start runs panel3 there,
// xdotool supplies the input, and the pixels are read back through x_, independent of what the
// program believes it has drawn. The end is judged by the exit status and the screenshot the
// program leaves. No window manager is started.
class XvfbRun : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = vltest::BinDir() + "/panel3";
        // A missing panel3 is a failure, while missing X tools below only skip the test: the
        // program belongs to the build, the tools to the machine.
        ASSERT_EQ(access(program_.c_str(), X_OK), 0) << program_ << " is not built";
        const std::string xvfb = FindInPath("Xvfb");
        xdotool_ = FindInPath("xdotool");
        if (xvfb.empty() || xdotool_.empty()) {
            VLTEST_SKIP_MISSING() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
        }

        // Xvfb picks a free display number itself and writes it to the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string errPath = tmp_.file("xvfb.err");
        xvfbPid_ = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-cc", "4",
                          "-nolisten", "tcp", "-noreset"},
                         ChildEnv({}), "", tmp_.file("xvfb.out"), errPath, fds[0]);
        // The write end must be closed here as well. As long as this process held it, a server
        // that ended early would not show up as end of file, and the loop would wait out its full
        // 30 seconds.
        close(fds[1]);
        std::string number;
        if (xvfbPid_ > 0) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // Reads a byte at a time up to the newline that ends the number, so "99" and a newline
            // become display ":99". The short poll lets the deadline be checked even when the
            // server stays silent.
            while (std::chrono::steady_clock::now() < deadline) {
                pollfd p = {fds[0], POLLIN, 0};
                if (poll(&p, 1, 100) > 0) {
                    char c = 0;
                    if (read(fds[0], &c, 1) != 1) break;  // Xvfb ended
                    if (c == '\n') break;
                    number += c;
                }
            }
        }
        close(fds[0]);
        // No number means the server did not start, for instance in a restricted environment. That
        // says nothing about the port, so the test is skipped with the server's own error output.
        if (number.empty()) {
            GTEST_SKIP() << "Xvfb cannot run here: " << vltest::ReadFile(errPath);
        }
        display_ = ":" + number;
        x_ = XOpenDisplay(display_.c_str());
        ASSERT_NE(x_, nullptr) << "cannot connect to Xvfb at " << display_;
        XSetErrorHandler(IgnoreXError);
    }

    void TearDown() override {
        // Runs after a skipped or failed SetUp too, so each step checks that there is something to
        // undo. The program goes before the server, or it would see its display vanish. Code that
        // has already collected a process sets its pid to -1, which keeps a number that may be in
        // use again from being signalled.
        if (programPid_ > 0) {
            kill(programPid_, SIGKILL);
            waitpid(programPid_, nullptr, 0);
        }
        if (x_ != nullptr) XCloseDisplay(x_);
        if (xvfbPid_ > 0) {
            kill(xvfbPid_, SIGTERM);
            if (WaitExit(xvfbPid_, 10) == -1) waitpid(xvfbPid_, nullptr, WNOHANG);
        }
    }

    // May be called again within a test once the previous run has ended, as the close request test
    // does. The extra entries are merged last and so override the defaults set here.
    void Start(int scale, const std::map<std::string, std::string> &extra = {}) {
        std::map<std::string, std::string> env = {{"DISPLAY", display_},
                                                  {"VL_DISPLAY", "window"},
                                                  {"VL_SCALE", std::to_string(scale)},
                                                  {"VL_SCREENSHOT", shot_}};
        // In a sanitizer build, the desktop libraries that SDL loads (D-Bus,
        // Mesa) keep memory to the end of the process; the toolkit's and the
        // port's own memory is leak-checked in the headless runs.
        const char *asan = std::getenv("ASAN_OPTIONS");
        // Adds to options that are already set instead of replacing them: "verbosity=1" becomes
        // "verbosity=1:detect_leaks=0". With none set there is no leading colon.
        env["ASAN_OPTIONS"] = std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") + "detect_leaks=0";
        for (const auto &kv : extra) env[kv.first] = kv.second;
        // WindowPixel needs the scale to turn logical positions into window positions, so it must
        // match what the program was given.
        scale_ = scale;
        programPid_ = Spawn({program_}, ChildEnv(env), vltest::BinDir(), tmp_.file("out.txt"), tmp_.file("err.txt"));
        ASSERT_GT(programPid_, 0);
    }

    // Runs xdotool with the given arguments: its exit status, output and
    // error output.
    int RunXdotool(const std::vector<std::string> &args, std::string *out, std::string *err) {
        std::vector<std::string> argv = {xdotool_};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_t pid = Spawn(argv, ChildEnv({{"DISPLAY", display_}}), "", tmp_.file("xdotool.out"),
                          tmp_.file("xdotool.err"));
        // The output files are read only after xdotool has ended, and the same two names serve
        // each call, so calls must not overlap. A failed start is reported as -1.
        const int status = pid > 0 ? WaitExit(pid, 60) : -1;
        *out = vltest::ReadFile(tmp_.file("xdotool.out"));
        *err = vltest::ReadFile(tmp_.file("xdotool.err"));
        return status;
    }

    std::string Xdotool(const std::vector<std::string> &args) {
        std::string out;
        std::string err;
        // For commands that have to work: a non-zero exit fails the test but lets it go on.
        // FindWindow calls RunXdotool directly because there an error is expected now and then.
        EXPECT_EQ(RunXdotool(args, &out, &err), 0) << "xdotool failed: " << err;
        return out;
    }

    // Waits until the program's window is mapped; its id. xdotool's search
    // stops with an X error when a window it looks at goes away meanwhile (SDL
    // makes and drops helper windows while it starts), so it is asked again.
    unsigned long FindWindow() {
        std::string out;
        std::string err;
        for (int attempt = 0; attempt < 20; ++attempt) {
            // The anchored name keeps other windows out of the result. The search may print
            // several ids, one to a line; strtoul stops at the first newline and so takes the
            // first, and gives 0 when there is no number.
            if (RunXdotool({"search", "--sync", "--onlyvisible", "--name", "^panel3$"}, &out, &err) == 0) {
                const unsigned long w = std::strtoul(out.c_str(), nullptr, 10);
                if (w != 0) return w;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // X has no window 0, so it serves as the failure value. Callers assert on it, since the
        // calls that follow would have nothing to act on.
        ADD_FAILURE() << "the window of panel3 did not appear: " << err;
        return 0;
    }

    // The window's pixel at logical (lx, ly), from the X server, as 0xRRGGBB.
    uint32_t WindowPixel(unsigned long w, int lx, int ly) {
        // Reads from the middle of the scaled logical pixel: at scale 2, (150, 120) is read at
        // (301, 241). There is no offset in this, so it holds only while the window is exactly
        // 320x240 times the scale.
        XImage *img = XGetImage(x_, w, lx * scale_ + scale_ / 2, ly * scale_ + scale_ / 2, 1, 1, AllPlanes, ZPixmap);
        // A failed read gives a value with its top byte set. No colour in kRgb has that, not even
        // white, so it can never pass for a match.
        if (img == nullptr) return 0xFFFFFFFF;
        const unsigned long p = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        return static_cast<uint32_t>(p & 0xFFFFFF);
    }

    // Waits until every (x, y, rgb) holds in the window (the program draws
    // and presents at its own pace).
    bool WaitForPixels(unsigned long w, const std::vector<std::tuple<int, int, uint32_t>> &want, std::string *seen) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            // All wanted pixels must hold in the same round, so colours from different moments are
            // not added up to a success. The text is rebuilt each round and on a timeout shows the
            // last state seen.
            bool all = true;
            seen->clear();
            for (const auto &t : want) {
                const uint32_t p = WindowPixel(w, std::get<0>(t), std::get<1>(t));
                *seen += "(" + std::to_string(std::get<0>(t)) + "," + std::to_string(std::get<1>(t)) + ")=" + Hex(p) + " ";
                if (p != std::get<2>(t)) all = false;
            }
            if (all) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // The run ended by itself with status 0.
    void ExpectEndedWithStatus0() {
        const int status = WaitExit(programPid_, 60);
        // The process has been waited for, so TearDown must leave this number alone.
        programPid_ = -1;
        EXPECT_EQ(status, 0) << "stderr: " << vltest::ReadFile(tmp_.file("err.txt"));
    }

    // The screenshot shows the window's area back in the cyan background.
    void ExpectWindowAreaCyan() {
        vltest::Image img;
        std::string error;
        ASSERT_TRUE(vltest::ReadPng(shot_, &img, &error)) << error;
        // The area is 256 wide and 208 high, which makes the 53248 pixels of the message. Colour 3
        // throughout means that the panel was taken off the screen before the program saved it.
        EXPECT_TRUE(img.all(32, 16, 256, 208, 3)) << img.count(32, 16, 256, 208, 3) << " of 53248 pixels are cyan";
    }

    // Must stay ahead of shot_, whose initialiser calls tmp_.file: members are initialised in the
    // order they are declared.
    vltest::TempDir tmp_;
    std::string program_;
    std::string xdotool_;
    std::string display_;
    std::string shot_ = tmp_.file("shot.png");
    // -1 stands for no process, both before a start and after the end has been collected.
    pid_t xvfbPid_ = -1;
    pid_t programPid_ = -1;
    Display *x_ = nullptr;
    int scale_ = 1;
};

TEST_F(XvfbRun, PointerClickOnOkEndsPanel3) {
    Start(2);
    const unsigned long w = FindWindow();
    ASSERT_NE(w, 0UL);
    const std::string geometry = Xdotool({"getwindowgeometry", std::to_string(w)});
    // 320x240 at scale 2, so the window coordinates used below are twice the logical ones.
    EXPECT_NE(geometry.find("Geometry: 640x480"), std::string::npos) << geometry;

    // The panel on the cyan background, as the X server shows it.
    std::string seen;
    // Two background points, one on either side of the panel, and one point on the panel itself.
    // Waiting for them also makes sure that the program has drawn before the mouse moves.
    EXPECT_TRUE(WaitForPixels(w, {{10, 10, kRgb[3]}, {40, 120, kRgb[7]}, {300, 230, kRgb[3]}}, &seen)) << seen;
    // The cursor follows the real pointer while the program waits: black
    // outline at the hot spot, white inside.
    Xdotool({"mousemove", "--window", std::to_string(w), "--sync", "300", "240"});  // logical (150, 120)
    // The point one pixel left of the hot spot must still have the panel's colour, so a cursor
    // drawn one pixel off is noticed.
    EXPECT_TRUE(WaitForPixels(w, {{150, 120, kRgb[0]}, {151, 122, kRgb[15]}, {149, 120, kRgb[7]}}, &seen)) << seen;

    // Both coordinates are odd, so they are the second output pixel of their logical pixel: 193 /
    // 2 and 385 / 2 must round down to 96 and 192.
    Xdotool({"mousemove", "--window", std::to_string(w), "--sync", "193", "385"});  // logical (96, 192): OK
    Xdotool({"click", "1"});
    ExpectEndedWithStatus0();
    ExpectWindowAreaCyan();
}

TEST_F(XvfbRun, TabThenEnterClicksCancel) {
    Start(1);
    const unsigned long w = FindWindow();
    ASSERT_NE(w, 0UL);
    // The last key only goes down: the program ends on it, and a release sent
    // to its window after that would be an error.
    Xdotool({"key", "--window", std::to_string(w), "Tab"});
    Xdotool({"keydown", "--window", std::to_string(w), "Return"});
    ExpectEndedWithStatus0();
    ExpectWindowAreaCyan();
}

TEST_F(XvfbRun, AltF4KeysCloseThePanel) {
    Start(1);
    const unsigned long w = FindWindow();
    ASSERT_NE(w, 0UL);
    // Only goes down, for the same reason as the Enter key above. In the key table this
    // combination is the stroke 00/6B.
    Xdotool({"keydown", "--window", std::to_string(w), "alt+F4"});
    ExpectEndedWithStatus0();
    ExpectWindowAreaCyan();
}

// The input script replaces the live devices also in a window.
TEST_F(XvfbRun, InputScriptDrivesAWindow) {
    const std::string script = tmp_.file("click.vls");
    // Script positions are logical pixels: this is the same point of OK that the mouse test
    // reaches at window position (193, 385). No window is looked up, since the test sends no X
    // input itself.
    vltest::WriteFile(script, "wait 200\nclick 96 192\n");
    Start(1, {{"VL_INPUT", script}});
    ExpectEndedWithStatus0();
    ExpectWindowAreaCyan();
}

// The X server going away under a window (a desktop that ends, a remote
// display that drops) ends the program with status 2 and a message of ours, after
// the screenshot of the screen as it was; not with Xlib's own status 1.
TEST_F(XvfbRun, LostDisplayEndsWithStatus2AndOurMessage) {
    Start(1);
    const unsigned long w = FindWindow();
    ASSERT_NE(w, 0UL);
    std::string seen;
    // The panel has to be on the screen before the display goes, because the screenshot at the end
    // is expected to show it.
    ASSERT_TRUE(WaitForPixels(w, {{40, 120, kRgb[7]}}, &seen)) << seen;
    // The test's own connection must go first. Xlib treats a lost server as a fatal I/O error,
    // which the handler installed in SetUp does not cover, so using x_ later would end the whole
    // test program. Setting it to null makes TearDown pass over it.
    XCloseDisplay(x_);
    x_ = nullptr;
    kill(xvfbPid_, SIGKILL);
    waitpid(xvfbPid_, nullptr, 0);
    // The server has been collected here, so TearDown must not signal or wait for it again.
    xvfbPid_ = -1;
    const int status = WaitExit(programPid_, 60);
    programPid_ = -1;
    const std::string err = vltest::ReadFile(tmp_.file("err.txt"));
    EXPECT_EQ(status, 2) << "stderr: " << err;
    // Finding the text at position 0 means that the error output begins with this message, with
    // nothing from Xlib before it.
    EXPECT_EQ(err.rfind("vlkit: the window's display went away", 0), 0u) << err;
    vltest::Image img;
    std::string error;
    ASSERT_TRUE(vltest::ReadPng(shot_, &img, &error)) << error;
    EXPECT_TRUE(img.all(40, 120, 1, 1, 7)) << "the screen as the program left it";
}

// The window manager's close request (WM_DELETE_WINDOW, what a close button
// sends) and a desktop quit (SIGTERM) end the program with status 0 and save
// the screenshot of the panel as it was.
TEST_F(XvfbRun, CloseRequestAndDesktopQuitEndWithStatus0) {
    for (const bool viaSignal : {false, true}) {
        SCOPED_TRACE(viaSignal ? "SIGTERM" : "WM_DELETE_WINDOW");
        // Without this the second round could pass on the screenshot left by the first.
        std::remove(shot_.c_str());
        Start(1);
        const unsigned long w = FindWindow();
        ASSERT_NE(w, 0UL);
        std::string seen;
        ASSERT_TRUE(WaitForPixels(w, {{40, 120, kRgb[7]}}, &seen)) << seen;
        if (viaSignal) {
            kill(programPid_, SIGTERM);
        } else {
            // The test plays the window manager's part. Atoms are numbers handed out by the
            // server, so they are asked for by name on this connection.
            Atom protocols = XInternAtom(x_, "WM_PROTOCOLS", False);
            Atom del = XInternAtom(x_, "WM_DELETE_WINDOW", False);
            Atom *list = nullptr;
            int n = 0;
            bool offered = false;
            // A window lists the protocols it takes part in, and a window manager sends the
            // request only to a window that lists it. Sending it without this check would prove
            // less than a real close button does.
            if (XGetWMProtocols(x_, w, &list, &n) != 0) {
                for (int i = 0; i < n; ++i) offered = offered || list[i] == del;
                XFree(list);
            }
            EXPECT_TRUE(offered) << "the window does not take WM_DELETE_WINDOW";
            XEvent ev;
            std::memset(&ev, 0, sizeof ev);
            // The layout that the X conventions give for a protocol message: 32-bit items, first
            // the protocol's atom, then a time.
            ev.xclient.type = ClientMessage;
            ev.xclient.window = w;
            ev.xclient.message_type = protocols;
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = static_cast<long>(del);
            ev.xclient.data.l[1] = CurrentTime;
            // With an empty event mask the X server delivers the event to the client that created
            // the window, which is panel3.
            XSendEvent(x_, w, False, NoEventMask, &ev);
            // Xlib may keep requests in its buffer. The sync gets the event to the server before
            // the test settles down to wait for the program's end.
            XSync(x_, False);
        }
        ExpectEndedWithStatus0();
        vltest::Image img;
        std::string error;
        ASSERT_TRUE(vltest::ReadPng(shot_, &img, &error)) << error;
        // Unlike a click on OK, this end must leave the panel in the picture: the strip of columns
        // 0 to 31 is background, and the block from (40, 80) to (279, 169) is still the panel's
        // colour 7.
        EXPECT_TRUE(img.all(0, 0, 32, 240, 3)) << "background";
        EXPECT_TRUE(img.all(40, 80, 240, 90, 7)) << "the panel's client area";
    }
}

// Forcing the x11 driver together with an empty DISPLAY leaves SDL no other way to open a window,
// so the result is the same on a desktop and on a build machine. Status 2 is also what a display
// lost during the run gives; here the message tells that the window never opened.
TEST(HostWindowRun, WindowRequestedWithoutDisplayFailsWithStatus2) {
    const vltest::RunResult r = vltest::RunProgram(
        "panel3", nullptr, "",
        {{"VL_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("no window can be opened"), std::string::npos) << r.err;
}

}  // namespace

#endif  // VLKIT_HAVE_SDL2 && VLKIT_HAVE_X11
