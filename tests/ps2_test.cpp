// ps2_test.cpp - the PS/2 keyboard: the wire's frame receiver and sender
// fed edge by edge, scan codes to keystrokes, and the whole keyboard (the
// avrboard model clocking frames on a simulated pair of open-drain lines)
// against the host's decoder and commands: start, every keystroke, Caps
// Lock and its LED, no keyboard, and seeded damage (parity, cut frames,
// clock glitches, resend requests) that loses no keystroke that went out
// whole and leaves no modifier held.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VL_HOSTKEYS.h"
#include "VL_PS2.h"
#include "VL_PS2KB.h"
#include "VL_PS2KEYS.h"
#include "ps2_keyboard.h"

namespace {

// ---- the frame receiver ----

struct Edge {
    // Level of the data line at the falling clock edge, 1 for high; it is handed to the receiver
    // as it stands.
    int bit;
    int dt;  // ticks since the previous edge
};

// The 11 bits of a frame for the byte, as edges dt ticks apart; the first
// comes gap ticks after what went before.
std::vector<Edge> FrameEdges(int byte, int gap = 600, int dt = 20, bool badParity = false, bool badStop = false) {
    int ones = 0;
    std::vector<Edge> e;
    // The start bit is low. Only this edge uses the gap, so a following frame can be placed close
    // behind (30 ticks) or after a long silence (600) without changing its own bit timing.
    e.push_back({0, gap});
    for (int i = 0; i < 8; ++i) {
        const int b = (byte >> i) & 1;
        ones += b;
        e.push_back({b, dt});
    }
    // Parity is odd over the data bits and the parity bit together. 0x1C has three ones, so the
    // right parity bit is 0; badParity turns it into 1 and leaves the data bits alone.
    e.push_back({((ones & 1) == 0) != badParity ? 1 : 0, dt});
    e.push_back({badStop ? 0 : 1, dt});
    return e;
}

// Times are relative, so the parts need no adjusting: the gap of each frame's first edge counts
// from the last edge of the part before it.
std::vector<Edge> Join(std::initializer_list<std::vector<Edge>> parts) {
    std::vector<Edge> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Keeps the first n edges, as if the keyboard stopped in the middle of a frame. n must not exceed
// the length, since resize would then append edges with bit 0 and no time between them.
std::vector<Edge> Cut(std::vector<Edge> e, size_t n) {
    e.resize(n);
    return e;
}

// `at` needs an edge after it, and `after` must be shorter than the time to that edge. With at 4,
// after 5 and bits 20 ticks apart, the extra edge comes 5 ticks after edge 4 and the real edge 5
// follows 15 ticks later, so the rest of the frame stays on its old schedule.
std::vector<Edge> WithNoise(std::vector<Edge> e, size_t at, int after) {
    // An extra edge `after` ticks after edge `at`; the next real edge keeps its time.
    e[at + 1].dt -= after;
    e.insert(e.begin() + static_cast<long>(at) + 1, Edge{e[at].bit, after});
    return e;
}

struct RxCase {
    const char *name;
    std::vector<Edge> edges;
    std::vector<int> results;  // what the edges return besides VL_PS2_NOTHING
    // Tick count before the first edge; the first gap is added to it.
    UINT16 start;
};

class Ps2Receive : public testing::TestWithParam<RxCase> {};

TEST_P(Ps2Receive, Results) {
    const RxCase &c = GetParam();
    // The receiver keeps its state between calls, outside any object, so a frame left unfinished
    // by one case would run into the next without this.
    VL_Ps2LineReset();
    UINT16 t = c.start;
    std::vector<int> got;
    for (const Edge &e : c.edges) {
        // The clock is 16 bits wide and wraps here as the receiver must expect: starting at
        // 0xFF00, a first gap of 600 ticks gives 344.
        t = static_cast<UINT16>(t + e.dt);
        const INT16 r = VL_Ps2LineEdge(static_cast<UINT8>(e.bit), t);
        if (r != VL_PS2_NOTHING) got.push_back(r);
        EXPECT_EQ(VL_Ps2LineData(), 1) << "the receiver never drives data";
    }
    EXPECT_EQ(got, c.results);
}

// Bits 15 and 25 ticks apart are the 16.7 and 10 kHz cases, so a tick is 4 us and the default gap
// of 600 is 2.4 ms. A damaged frame must report one drop, not one for each later edge. After a low
// stop bit the receiver wants silence: 0x22 comes only 100 ticks later and is lost, 0x23 comes
// after 600 and is received. In the cut frame, the first edge after 520 ticks has to end the old
// frame and still serve as the start bit of 0x1B.
const RxCase kRxCases[] = {
    {"byte", FrameEdges(0x1C), {0x1C}, 0},
    {"two_bytes_close_together", Join({FrameEdges(0x12), FrameEdges(0xF0, 30)}), {0x12, 0xF0}, 0},
    {"all_ones", FrameEdges(0xFF), {0xFF}, 0},
    {"clock_16_7_khz", FrameEdges(0x5A, 600, 15), {0x5A}, 0},
    {"clock_10_khz", FrameEdges(0x5A, 600, 25), {0x5A}, 0},
    {"time_wraps", Join({FrameEdges(0x34), FrameEdges(0x35)}), {0x34, 0x35}, 0xFF00},
    {"parity_wrong", Join({FrameEdges(0x1C, 600, 20, true), FrameEdges(0x1B)}), {VL_PS2_DROPPED, 0x1B}, 0},
    {"stop_bit_low_waits_for_quiet",
     Join({FrameEdges(0x1C, 600, 20, false, true), FrameEdges(0x22, 100), FrameEdges(0x23)}),
     {VL_PS2_DROPPED, 0x23}, 0},
    {"cut_short_then_next_after_gap", Join({Cut(FrameEdges(0x1C), 5), FrameEdges(0x1B, 520)}),
     {VL_PS2_DROPPED, 0x1B}, 0},
    {"high_start_bit_ignored", Join({{{1, 600}}, FrameEdges(0x29, 30)}), {0x29}, 0},
    {"noise_edge_drops_the_frame", Join({WithNoise(FrameEdges(0x1C), 4, 5), FrameEdges(0x1B)}),
     {VL_PS2_DROPPED, 0x1B}, 0},
    {"noise_late_in_the_bit", Join({WithNoise(FrameEdges(0x1C, 600, 25), 7, 13), FrameEdges(0x1B)}),
     {VL_PS2_DROPPED, 0x1B}, 0},
    {"noise_rest_of_frame_ignored", WithNoise(FrameEdges(0x00), 2, 3), {VL_PS2_DROPPED}, 0},
};

// GoogleTest takes only letters, digits and underscores in these names, and they must be unique
// within the suite; this holds for the name field of each case.
INSTANTIATE_TEST_SUITE_P(Cases, Ps2Receive, testing::ValuesIn(kRxCases),
                         [](const testing::TestParamInfo<RxCase> &i) { return std::string(i.param.name); });

TEST(Ps2Line, TickDropsAFrameCutShort) {
    VL_Ps2LineReset();
    UINT16 t = 1000;
    // The assignment inside the call leaves t at the time of the last edge, here 1000 + 600 + 5 *
    // 20 = 1700, from which the ticks below are measured.
    for (const Edge &e : Cut(FrameEdges(0x1C), 6)) VL_Ps2LineEdge(static_cast<UINT8>(e.bit), t = static_cast<UINT16>(t + e.dt));
    EXPECT_TRUE(VL_Ps2LineBusy());
    EXPECT_EQ(VL_Ps2LineTick(static_cast<UINT16>(t + 100)), VL_PS2_NOTHING);
    // With no further edge to reveal the silence, the periodic tick has to end the frame. It
    // reports the drop once: the later tick below finds nothing left to report.
    EXPECT_EQ(VL_Ps2LineTick(static_cast<UINT16>(t + VL_PS2_GAP_TICKS)), VL_PS2_DROPPED);
    EXPECT_FALSE(VL_Ps2LineBusy());
    EXPECT_EQ(VL_Ps2LineTick(static_cast<UINT16>(t + 2 * VL_PS2_GAP_TICKS)), VL_PS2_NOTHING);
}

// ---- the sender ----

struct TxCase {
    UINT8 byte;
    int ack;     // the device's level at the 11th edge
    // VL_PS2_SENT when the device pulls data low to acknowledge, VL_PS2_UNSENT when it leaves the
    // line high.
    int result;  // what that edge returns
};

class Ps2Send : public testing::TestWithParam<TxCase> {};

TEST_P(Ps2Send, DrivesBitsAndReadsTheAck) {
    const TxCase &c = GetParam();
    VL_Ps2LineReset();
    VL_Ps2LineSend(c.byte, 500);
    EXPECT_EQ(VL_Ps2LineData(), 0) << "the start bit";
    EXPECT_TRUE(VL_Ps2LineBusy());
    int ones = 0;
    // The device clocks and the host answers: after each falling edge the sender must already show
    // the next bit. Edges 0 to 7 bring the data bits, lowest first, edge 8 the parity, and edge 9
    // releases the line for the stop bit.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(VL_Ps2LineEdge(1, static_cast<UINT16>(600 + 20 * i)), VL_PS2_NOTHING);
        // `ones` is complete by the time i is 8, because the line below adds each data bit after
        // its turn. 0xED has six ones, so its parity bit is 1; 0x04 has one, so its parity bit is
        // 0.
        const int want = i < 8 ? (c.byte >> i) & 1 : i == 8 ? ((ones & 1) == 0 ? 1 : 0) : 1;
        if (i < 8) ones += want;
        EXPECT_EQ(VL_Ps2LineData(), want) << "bit " << i;
    }
    // The eleventh edge carries the acknowledgement. Whichever way it goes, the sender must be
    // idle with data released afterwards, or the keyboard could not send its reply.
    EXPECT_EQ(VL_Ps2LineEdge(static_cast<UINT8>(c.ack), 900), c.result);
    EXPECT_EQ(VL_Ps2LineData(), 1);
    EXPECT_FALSE(VL_Ps2LineBusy());
}

const TxCase kTxCases[] = {
    {0xFF, 0, VL_PS2_SENT}, {0xED, 0, VL_PS2_SENT}, {0x04, 0, VL_PS2_SENT}, {0x00, 0, VL_PS2_SENT},
    {0xED, 1, VL_PS2_UNSENT},
};
INSTANTIATE_TEST_SUITE_P(Cases, Ps2Send, testing::ValuesIn(kTxCases));

TEST(Ps2Line, SendNeverClockedEndsUnsent) {
    VL_Ps2LineReset();
    VL_Ps2LineSend(0xFF, 100);
    // The time limit counts from the tick given to VL_Ps2LineSend. One tick short of it the sender
    // still waits for a clock; at the limit itself it gives up and releases the line.
    EXPECT_EQ(VL_Ps2LineTick(static_cast<UINT16>(100 + VL_PS2_SEND_TICKS - 1)), VL_PS2_NOTHING);
    EXPECT_EQ(VL_Ps2LineTick(static_cast<UINT16>(100 + VL_PS2_SEND_TICKS)), VL_PS2_UNSENT);
    EXPECT_EQ(VL_Ps2LineData(), 1) << "data released";
    EXPECT_FALSE(VL_Ps2LineBusy());
}

// ---- scan codes ----

const int kLost = -1;     // a byte lost on the wire
// Both markers are negative, so they cannot equal a code byte from 0 to 0xFF; the test turns them
// into calls instead of feeding them to the decoder.
const int kSettled = -2;  // quiet for the wary time since

struct KeysCase {
    const char *name;
    std::vector<int> codes;
    // Scan code in the high byte, character in the low byte: 0x1E61 is scan code 0x1E with 'a'.
    // Keys without a character have a low byte of 0, such as 0x4800 for the up arrow.
    std::vector<UINT16> keys;
};

class Ps2Keys : public testing::TestWithParam<KeysCase> {};

TEST_P(Ps2Keys, Keystrokes) {
    const KeysCase &c = GetParam();
    // Caps Lock outlives a key's release and a lost byte, so without a reset the caps_lock_letters
    // case would change the letters of later cases.
    VL_Ps2KeysReset();
    std::vector<UINT16> got;
    for (int code : c.codes) {
        if (code == kLost) {
            VL_Ps2KeysLost();
            continue;
        }
        if (code == kSettled) {
            VL_Ps2KeysSettled();
            continue;
        }
        const UINT16 k = VL_Ps2KeysByte(static_cast<UINT8>(code));
        // Zero means the byte completed no keystroke: a prefix, a release, a modifier or an
        // ignored code.
        if (k != 0) got.push_back(k);
    }
    EXPECT_EQ(got, c.keys);
    EXPECT_EQ(VL_Ps2KeysModifiers(), 0) << "a modifier is held at the end";
}

// A loss may have swallowed a release, so it lets go of every modifier, and until the line has
// settled a modifier's code, or that of the last key, is taken as a release whose 0xF0 went
// missing. In shift_break_f0_lost, 0x12 after the loss therefore does not press Shift again, and
// the last 0x1C gives 0x1E61 instead of 0x1E41. A different key after a loss still counts: 0x1B
// gives 0x1F73. Caps Lock is kept through a loss.
const KeysCase kKeysCases[] = {
    {"a", {0x1C, 0xF0, 0x1C}, {0x1E61}},
    {"shift_a", {0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12}, {0x1E41}},
    {"right_shift_a", {0x59, 0x1C, 0xF0, 0x1C, 0xF0, 0x59}, {0x1E41}},
    {"shift_1", {0x12, 0x16, 0xF0, 0x16, 0xF0, 0x12}, {0x0221}},
    {"shift_slash", {0x59, 0x4A, 0xF0, 0x4A, 0xF0, 0x59}, {0x353F}},
    {"backslash_and_bar", {0x5D, 0x12, 0x5D, 0xF0, 0x12}, {0x2B5C, 0x2B7C}},
    {"backquote_tilde_quote", {0x0E, 0x12, 0x0E, 0x52, 0xF0, 0x12, 0x52}, {0x2960, 0x297E, 0x2822, 0x2827}},
    {"caps_lock_letters", {0x58, 0xF0, 0x58, 0x1C, 0x16, 0x12, 0x1C, 0xF0, 0x12}, {0x1E41, 0x0231, 0x1E61}},
    {"caps_lock_twice", {0x58, 0xF0, 0x58, 0x58, 0xF0, 0x58, 0x1C}, {0x1E61}},
    {"space", {0x29, 0xF0, 0x29, 0x12, 0x29, 0xF0, 0x12}, {0x3920, 0x3920}},
    {"enter_esc_backspace_tab", {0x5A, 0x76, 0x66, 0x0D}, {0x1C0D, 0x011B, 0x0E08, 0x0F09}},
    {"keypad_enter", {0xE0, 0x5A, 0xE0, 0xF0, 0x5A}, {0x1C0D}},
    {"shift_tab", {0x12, 0x0D, 0xF0, 0x0D, 0xF0, 0x12}, {0x0F00}},
    {"arrows", {0xE0, 0x75, 0xE0, 0x72, 0xE0, 0x6B, 0xE0, 0x74}, {0x4800, 0x5000, 0x4B00, 0x4D00}},
    {"paging",
     {0xE0, 0x6C, 0xE0, 0x69, 0xE0, 0x7D, 0xE0, 0x7A, 0xE0, 0x70, 0xE0, 0x71},
     {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
    {"keypad_with_num_lock_off", {0x75, 0x72, 0x6C, 0x69, 0x70, 0x71, 0x73}, {0x4800, 0x5000, 0x4700, 0x4F00, 0x5200, 0x5300}},
    {"keypad_symbols", {0x7C, 0x7B, 0x79, 0xE0, 0x4A}, {0x092A, 0x0C2D, 0x0D2B, 0x352F}},
    {"f1_to_f10",
     {0x05, 0x06, 0x04, 0x0C, 0x03, 0x0B, 0x83, 0x0A, 0x01, 0x09},
     {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400}},
    {"f11_f12", {0x78, 0x07, 0x12, 0x07, 0xF0, 0x12}, {0x8500, 0x8600, 0x8800}},
    {"function_key_modifiers",
     {0x12, 0x05, 0xF0, 0x12, 0x14, 0x05, 0xF0, 0x14, 0x11, 0x05, 0xF0, 0x11},
     {0x5400, 0x5E00, 0x6800}},
    {"alt_f4", {0x11, 0x0C, 0xF0, 0x0C, 0xF0, 0x11}, {0x6B00}},
    {"right_alt_f4", {0xE0, 0x11, 0x0C, 0xF0, 0x0C, 0xE0, 0xF0, 0x11}, {0x6B00}},
    {"ctrl_letters", {0x14, 0x21, 0x1C, 0x1A, 0xF0, 0x14}, {0x2E03, 0x1E01, 0x2C1A}},
    {"right_ctrl_c", {0xE0, 0x14, 0x21, 0xE0, 0xF0, 0x14}, {0x2E03}},
    {"ctrl_brackets", {0x14, 0x54, 0x5D, 0x5B, 0xF0, 0x14}, {0x1A1B, 0x2B1C, 0x1B1D}},
    {"ctrl_digit_or_space_types_nothing", {0x14, 0x16, 0x29, 0xF0, 0x14, 0x16}, {0x0231}},
    {"alt_letter_and_digit", {0x11, 0x22, 0x16, 0xF0, 0x11}, {0x2D00, 0x0200}},
    {"alt_wins_over_ctrl", {0x14, 0x11, 0x21, 0xF0, 0x11, 0xF0, 0x14}, {0x2E00}},
    {"key_repeat", {0x1C, 0x1C, 0x1C, 0xF0, 0x1C}, {0x1E61, 0x1E61, 0x1E61}},
    {"breaks_give_nothing", {0xF0, 0x1C, 0xE0, 0xF0, 0x75}, {}},
    {"pause_ignored", {0xE1, 0x14, 0x77, 0xE1, 0xF0, 0x14, 0xF0, 0x77, 0x1C}, {0x1E61}},
    {"print_screen_ignored", {0xE0, 0x12, 0xE0, 0x7C, 0xE0, 0xF0, 0x7C, 0xE0, 0xF0, 0x12, 0x1C}, {0x1E61}},
    {"fake_shift_around_an_arrow", {0xE0, 0x12, 0xE0, 0x75, 0xE0, 0xF0, 0x75, 0xE0, 0xF0, 0x12}, {0x4800}},
    {"windows_keys_ignored", {0xE0, 0x1F, 0xE0, 0x27, 0xE0, 0x2F, 0xE0, 0x15}, {}},
    {"unknown_codes_ignored", {0x00 + 0x7F, 0x84, 0x60, 0x1C}, {0x1E61}},
    {"shift_break_f0_lost", {0x12, 0x1C, 0xF0, 0x1C, kLost, 0x12, kSettled, 0x1C, 0xF0, 0x1C}, {0x1E41, 0x1E61}},
    {"shift_break_code_lost",
     {0x12, 0x1C, 0xF0, 0x1C, 0xF0, kLost, kSettled, 0x12, 0x1C, 0xF0, 0x1C, 0xF0, 0x12},
     {0x1E41, 0x1E41}},
    {"modifier_make_after_a_loss_is_a_break",
     {0x14, 0x21, kLost, kLost, 0x14, 0x12, 0x22, kSettled, 0x21},
     {0x2E03, 0x2D78, 0x2E63}},
    {"ctrl_break_lost", {0x14, 0x21, kLost, kSettled, 0x12, 0x21, 0xF0, 0x12}, {0x2E03, 0x2E43}},
    {"key_break_f0_lost", {0x1C, kLost, 0x1C, kSettled, 0x1C}, {0x1E61, 0x1E61}},
    {"other_key_after_a_loss_counts", {0x1C, kLost, 0x1B, 0xF0, 0x1B}, {0x1E61, 0x1F73}},
    {"arrow_break_f0_lost", {0xE0, 0x75, 0xE0, kLost, 0x75, 0x1C}, {0x4800, 0x1E61}},
    {"shift_make_lost", {kLost, 0x1C, 0xF0, 0x1C, 0xF0, 0x12, kSettled, 0x1C}, {0x1E61, 0x1E61}},
    {"alt_break_prefix_lost", {0x11, 0x22, 0xF0, kLost, kSettled, 0x22}, {0x2D00, 0x2D78}},
    {"lost_inside_pause", {0xE1, 0x14, kLost, 0x77, 0xE1, 0xF0, 0x14, 0xF0, 0x77, 0x1C}, {0x1E61}},
    {"lost_keeps_caps_lock", {0x58, kLost, 0x1C}, {0x1E41}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Ps2Keys, testing::ValuesIn(kKeysCases),
                         [](const testing::TestParamInfo<KeysCase> &i) { return std::string(i.param.name); });

TEST(Ps2Keys, LedsFollowCapsLock) {
    VL_Ps2KeysReset();
    EXPECT_EQ(VL_Ps2KeysLeds(), 0);
    VL_Ps2KeysByte(0x58);
    EXPECT_EQ(VL_Ps2KeysLeds(), VL_PS2_LED_CAPS);
    VL_Ps2KeysByte(0x58);  // key repeat while held toggles again, as a PC does
    EXPECT_EQ(VL_Ps2KeysLeds(), 0);
}

// ---- what the keyboard sends: replies and scan codes ----

struct DispatchCase {
    const char *name;
    std::vector<int> results;  // what the wire gave, in order
    std::vector<UINT16> keys;
    // Modifiers expected to be held after the last result; 0 shows that a loss or an overrun has
    // released them.
    UINT8 modifiers;
};

class Ps2Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Ps2Dispatch, RingAndModifiers) {
    const DispatchCase &c = GetParam();
    VL_Ps2KeysReset();
    while (VL_Ps2KbWaiting()) VL_Ps2KbRead();
    // No Session exists here and gSim is null, so handling a result must not reach the port
    // functions; sending to the keyboard is left to the main line's poll.
    for (int r : c.results) VL_Ps2KbLine(static_cast<INT16>(r));
    std::vector<UINT16> got;
    while (VL_Ps2KbWaiting()) got.push_back(VL_Ps2KbRead());
    EXPECT_EQ(got, c.keys);
    EXPECT_EQ(VL_Ps2KeysModifiers(), c.modifiers);
    EXPECT_EQ(VL_Ps2KbRead(), 0) << "an empty ring reads 0";
}

// The wire gives bytes and negative-meaning results through the same call, and only scan codes may
// reach the ring. In overrun_releases_modifiers, 0x00 lets go of the right Shift, so the later
// 0x1B gives a small 's', 0x1F73. The ring holds seven keystrokes: of the nine typed in
// ring_full_drops_the_newest, the last two are lost and the first seven stay in order.
const DispatchCase kDispatchCases[] = {
    {"keys", {0x1C, 0xF0, 0x1C, 0x12, 0x1C}, {0x1E61, 0x1E41}, VL_PS2_LSHIFT},
    {"replies_are_not_keys", {0xFA, 0xFE, 0xEE, 0xFC, 0xFD, 0xAA}, {}, 0},
    {"reply_inside_a_code", {0xE0, 0xFA, 0x75}, {0x4800}, 0},
    {"self_test_result_unasked_releases_modifiers", {0x12, 0x14, 0xAA, 0x1C}, {0x1E61}, 0},
    {"overrun_releases_modifiers", {0x59, 0x00, 0xF0, 0x1B, 0x1B}, {0x1F73}, 0},
    {"dropped_frame_releases_modifiers", {0x11, VL_PS2_DROPPED, 0x22}, {0x2D78}, 0},
    {"send_results_are_not_keys", {VL_PS2_SENT, VL_PS2_UNSENT, VL_PS2_NOTHING, 0x29}, {0x3920}, 0},
    {"ring_full_drops_the_newest",
     {0x16, 0x1E, 0x26, 0x25, 0x2E, 0x36, 0x3D, 0x3E, 0x46},
     {0x0231, 0x0332, 0x0433, 0x0534, 0x0635, 0x0736, 0x0837}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Ps2Dispatch, testing::ValuesIn(kDispatchCases),
                         [](const testing::TestParamInfo<DispatchCase> &i) { return std::string(i.param.name); });

// ---- the keyboard model against the host ----

constexpr uint64_t kCyclesPerUs = 16;

// Both sides of two open-drain lines.
struct Wire : avrboard::Ps2Pins {
    // True means released. A line reads high only while both sides release it, so either side can
    // pull it low and neither can force it high.
    bool kbClock = true, kbData = true, hostClock = true, hostData = true;
    void SetClock(bool released) override { kbClock = released; }
    void SetData(bool released) override { kbData = released; }
    bool Clock() const override { return kbClock && hostClock; }
    bool Data() const override { return kbData && hostData; }
};

// The host as a board's pin glue runs it: falling clock edges to the
// receiver, the tick every 1.024 ms, the request to send.
struct Sim {
    Wire wire;
    avrboard::Ps2Keyboard *kb = nullptr;  // none: no keyboard plugged in
    uint64_t now = 0;
    // Cycle at which the model next wants to run. With no keyboard it stays at kNever, and time
    // then moves by host ticks alone.
    uint64_t kbNext = avrboard::Ps2Keyboard::kNever;
    uint64_t nextTick = 1024 * kCyclesPerUs;
    bool lastClock = true;
    bool masked = false;  // the host's own edges during its request to send
    std::vector<UINT16> keys;

    // Cut to 16 bits, so the count wraps during a long session just as the times in the receiver
    // cases do.
    static UINT16 Ticks(uint64_t t) { return static_cast<UINT16>(t / (kCyclesPerUs * VL_PS2_TICK_US)); }
    // A change by the host can alter what the keyboard does next, so the model runs at once and
    // its next event is taken anew. It may have moved the clock while doing so, hence the look at
    // the lines.
    void HostChanged() {
        if (kb != nullptr) kbNext = kb->Run(now);
        Watch();
    }
    void Apply() {
        const bool d = VL_Ps2LineData() != 0;
        // Acting only on a real change ends the chain in which HostChanged, Watch and Apply call
        // one another.
        if (d != wire.hostData) {
            wire.hostData = d;
            HostChanged();
        }
    }
    void Watch() {
        const bool c = wire.Clock();
        const bool falling = lastClock && !c;
        // Stored before the edge is handled, because Apply can lead back into this method; the
        // nested call would otherwise see the same falling edge and count the bit twice.
        lastClock = c;
        if (!falling || masked) return;
        const INT16 r = VL_Ps2LineEdge(wire.Data() ? 1 : 0, Ticks(now));
        VL_Ps2KbLine(r);
        Apply();
    }
    void AdvanceTo(uint64_t until) {
        if (kb != nullptr) kbNext = kb->Run(now);  // keys typed since
        while (now < until) {
            // Time jumps to the nearest event and never past a tick, which is why the comparison
            // with nextTick below can be an exact one.
            now = std::min({kbNext, nextTick, until});
            if (kb != nullptr && kbNext <= now) kbNext = kb->Run(now);
            Watch();
            if (now == nextTick) {
                nextTick += 1024 * kCyclesPerUs;
                const INT16 r = VL_Ps2LineTick(Ticks(now));
                VL_Ps2KbTick();
                VL_Ps2KbLine(r);
                Apply();
            }
        }
    }
    void AdvanceUs(uint64_t us) { AdvanceTo(now + us * kCyclesPerUs); }
    // The request to send: clock low, then data low, then clock released. The 120 us hold stays
    // above the 100 us minimum the model checks through ShortRequests. Simulated time goes on
    // during the hold, so host ticks can fall inside it.
    void Send(UINT8 byte) {
        masked = true;
        wire.hostClock = false;
        HostChanged();
        AdvanceUs(120);
        // Data must be low before the clock is released, since the keyboard reads that combination
        // as a request. It also matches the start bit VL_Ps2LineSend shows, so the next Apply
        // finds nothing to change.
        wire.hostData = false;
        HostChanged();
        wire.hostClock = true;
        lastClock = wire.Clock();
        masked = false;
        // The sender has to be armed before HostChanged lets the keyboard see the free clock; the
        // first clock edge would otherwise go to the receiver.
        VL_Ps2LineSend(byte, Ticks(now));
        HostChanged();
    }
    // Runs until the keyboard has sent everything (at most a second),
    // lets the host bring the LEDs up to date, and takes the keystrokes.
    void Settle() {
        for (int ms = 0; ms < 1000 && kb != nullptr && !(kb->Quiet() && !VL_Ps2LineBusy()); ++ms) AdvanceUs(1000);
        // A person's next key comes later than the keyboard's wary time.
        AdvanceUs(25000);
        // The poll sends the LED command when Caps Lock has changed, and simulated time passes
        // inside it through the port functions below.
        VL_Ps2KbPoll();
        while (VL_Ps2KbWaiting()) keys.push_back(VL_Ps2KbRead());
    }
};
// The port functions are plain C functions with no argument for a simulation, so they find it
// here. Only one Session may exist at a time.
Sim *gSim = nullptr;

}  // namespace

extern "C" void VL_Ps2PortSend(UINT8 Byte) { gSim->Send(Byte); }
// Simulated time moves only when the host asks for it, so both waits must advance it; a loop
// waiting for a reply would otherwise never end.
extern "C" void VL_Ps2PortPause(void) { gSim->AdvanceUs(1000); }
extern "C" void VL_Ps2PortSleep(void) { gSim->AdvanceUs(1000); }

namespace {

struct Session {
    // Declared before the keyboard, which holds a pointer to its wire, and so destroyed after it.
    Sim sim;
    std::unique_ptr<avrboard::Ps2Keyboard> kb;
    BOOL started = FALSE;
    explicit Session(const avrboard::Ps2Faults &f, bool plugged = true) {
        gSim = &sim;
        if (plugged) {
            kb = std::make_unique<avrboard::Ps2Keyboard>(&sim.wire, kCyclesPerUs, f);
            sim.kb = kb.get();
        }
        // Comes last because the start already sends and waits through gSim and needs the keyboard
        // in place.
        started = VL_Ps2KbStart();
    }
    ~Session() { gSim = nullptr; }
};

UINT16 Pair(const vlhost::Keystroke &k) { return static_cast<UINT16>((k.scanCode << 8) | k.charCode); }

// Every keystroke a script can give: the printable characters, the named
// keys, Ctrl and Alt with letters, the function keys with modifiers.
std::vector<vlhost::Keystroke> EveryKeystroke() {
    std::vector<vlhost::Keystroke> all;
    for (int c = 0x20; c <= 0x7E; ++c) all.push_back(vlhost::TypedStroke(static_cast<char>(c)));
    for (size_t i = 0; i < vlhost::NamedKeyCount(); ++i) {
        vlhost::Keystroke k;
        k.charCode = vlhost::NamedKeyAt(i).charCode;
        k.scanCode = vlhost::NamedKeyAt(i).scanCode;
        all.push_back(k);
    }
    // Ctrl keeps the low five bits of the character: 'c' (0x63) becomes 0x03 and, with its scan
    // code, 0x2E03; '[' becomes 0x1B.
    for (char c : std::string("acmz[\\]")) {
        vlhost::Keystroke k;
        k.charCode = static_cast<uint8_t>(c & 0x1F);
        k.scanCode = vlhost::UsScanCode(c);
        all.push_back(k);
    }
    // Alt gives no character, so only the scan code is set: 'x' is expected as 0x2D00.
    for (char c : std::string("fx1=")) {
        vlhost::Keystroke k;
        k.scanCode = vlhost::UsScanCode(c);
        all.push_back(k);
    }
    // Function keys with modifiers, mostly the ends of each range: 0x54, 0x5E and 0x68 are F1 with
    // Shift, Ctrl and Alt, and 0x71 is F10 with Alt. F11 and F12 have codes of their own from
    // 0x85.
    for (int s : {0x54, 0x5D, 0x5E, 0x67, 0x68, 0x71, 0x85, 0x86, 0x87, 0x8A, 0x8C}) {
        vlhost::Keystroke k;
        k.scanCode = static_cast<uint8_t>(s);
        all.push_back(k);
    }
    return all;
}

TEST(Ps2Keyboard, StartResetsAndClearsTheLeds) {
    Session s{avrboard::Ps2Faults()};
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(VL_Ps2KbPresent());
    EXPECT_EQ(s.kb->Resets(), 1);
    EXPECT_EQ(s.kb->HostBytes(), (std::vector<uint8_t>{0xFF, 0xED, 0x00}));
    EXPECT_EQ(s.kb->Leds(), 0);
    EXPECT_EQ(s.kb->ShortRequests(), 0) << "the clock held low at least 100 us";
    EXPECT_FALSE(VL_Ps2KbWaiting());
}

TEST(Ps2Keyboard, NoKeyboardMeansNoKeysAndNoHang) {
    Session s{avrboard::Ps2Faults(), false};
    EXPECT_FALSE(s.started);
    EXPECT_FALSE(VL_Ps2KbPresent());
    // The limit is 16,000,000 cycles, one simulated second at 16 cycles per microsecond.
    EXPECT_LT(s.sim.now, 1000000 * kCyclesPerUs) << "gave up within a second";
    EXPECT_EQ(s.sim.wire.hostClock && s.sim.wire.hostData, true) << "lines released";
    VL_Ps2KbPoll();
    EXPECT_FALSE(VL_Ps2KbWaiting());
}

TEST(Ps2Keyboard, PluggedInLaterIsUsed) {
    Session s{avrboard::Ps2Faults(), false};
    ASSERT_FALSE(s.started);
    avrboard::Ps2Keyboard kb(&s.sim.wire, kCyclesPerUs);
    s.sim.kb = &kb;
    kb.PowerUp();
    s.sim.Settle();
    EXPECT_TRUE(VL_Ps2KbPresent());
    // No 0xFF here: a keyboard that appears later has just tested itself, so the host only sends
    // it the LED state.
    EXPECT_EQ(kb.HostBytes(), (std::vector<uint8_t>{0xED, 0x00})) << "its LEDs set to the host's state";
    kb.Type('q', vlhost::UsScanCode('q'));
    s.sim.Settle();
    EXPECT_EQ(s.sim.keys, (std::vector<UINT16>{0x1071}));
    // The local keyboard is destroyed before the session, which must not keep a pointer to it.
    s.sim.kb = nullptr;
}

class Ps2KeyboardRate : public testing::TestWithParam<uint32_t> {};

TEST_P(Ps2KeyboardRate, EveryKeystrokeArrives) {
    avrboard::Ps2Faults f;
    f.seed = GetParam();
    Session s{f};
    ASSERT_TRUE(s.started);
    const double khz = s.kb->ClockKhz();
    EXPECT_GE(khz, 10.0);
    EXPECT_LE(khz, 16.7);
    std::vector<UINT16> want;
    for (const vlhost::Keystroke &k : EveryKeystroke()) {
        ASSERT_TRUE(s.kb->Type(k.charCode, k.scanCode)) << std::hex << Pair(k);
        want.push_back(Pair(k));
        s.sim.Settle();
        EXPECT_EQ(VL_Ps2KeysModifiers(), 0) << "after " << std::hex << Pair(k);
    }
    EXPECT_EQ(s.sim.keys, want);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Ps2KeyboardRate, testing::Values(1u, 2u, 3u, 7u));

TEST(Ps2Keyboard, CapsLockSetsTheLedAndTheLetters) {
    Session s{avrboard::Ps2Faults()};
    ASSERT_TRUE(s.started);
    s.kb->TapCapsLock();
    s.sim.Settle();
    EXPECT_EQ(s.kb->Leds(), VL_PS2_LED_CAPS);
    // Caps Lock is on, so the model has to hold Shift for 'a' and leave it up for 'B' to give the
    // characters asked for. The digit is not affected.
    for (char c : std::string("aB1")) s.kb->Type(static_cast<uint8_t>(c), vlhost::UsScanCode(c));
    s.sim.Settle();
    EXPECT_EQ(s.sim.keys, (std::vector<UINT16>{0x1E61, 0x3042, 0x0231}));
    s.kb->TapCapsLock();
    s.sim.Settle();
    EXPECT_EQ(s.kb->Leds(), 0);
    EXPECT_EQ(s.kb->HostBytes(), (std::vector<uint8_t>{0xFF, 0xED, 0x00, 0xED, 0x04, 0xED, 0x00}));
}

// The key source sleeps while nothing is pending: a keystroke in the ring,
// or LEDs behind the Caps Lock state, must end its sleep until taken.
struct PendingCase {
    const char *name;
    bool plugged;
    const char *typed;  // 'C' taps Caps Lock, other characters are typed
    bool pendingBefore;  // after the keyboard has sent it all
    bool pendingAfter;   // once the ring is read and the poll has run
    uint8_t leds;
};

class Ps2KeyboardPending : public testing::TestWithParam<PendingCase> {};

TEST_P(Ps2KeyboardPending, UntilTheMainLineHasDoneItsWork) {
    const PendingCase &c = GetParam();
    Session s{avrboard::Ps2Faults(), c.plugged};
    EXPECT_FALSE(VL_Ps2KbPending()) << "nothing after the start";
    for (const char *p = c.typed; *p != '\0'; ++p) {
        if (*p == 'C') {
            s.kb->TapCapsLock();
        } else {
            s.kb->Type(static_cast<uint8_t>(*p), vlhost::UsScanCode(*p));
        }
    }
    // The same wait as in Settle, but without its poll and reads, which would clear the pending
    // work before it can be checked.
    for (int ms = 0; ms < 1000 && s.kb && !(s.kb->Quiet() && !VL_Ps2LineBusy()); ++ms) s.sim.AdvanceUs(1000);
    s.sim.AdvanceUs(25000);
    EXPECT_EQ(VL_Ps2KbPending() != 0, c.pendingBefore);
    while (VL_Ps2KbWaiting()) VL_Ps2KbRead();
    VL_Ps2KbPoll();
    EXPECT_EQ(VL_Ps2KbPending() != 0, c.pendingAfter);
    if (s.kb) {
        EXPECT_EQ(s.kb->Leds(), c.leds);
    }
}

// Two taps bring Caps Lock back to off before any poll, so the LEDs already agree with it and
// nothing is pending.
const PendingCase kPendingCases[] = {
    {"key", true, "a", true, false, 0},
    {"caps_lock", true, "C", true, false, VL_PS2_LED_CAPS},
    {"caps_lock_twice_leaves_the_leds", true, "CC", false, false, 0},
    {"caps_lock_and_key", true, "Ca", true, false, VL_PS2_LED_CAPS},
    {"no_keyboard", false, "", false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Ps2KeyboardPending, testing::ValuesIn(kPendingCases),
                         [](const testing::TestParamInfo<PendingCase> &i) { return std::string(i.param.name); });

TEST(Ps2Keyboard, CommandWhileTheKeyboardSendsLosesNothing) {
    Session s{avrboard::Ps2Faults()};
    ASSERT_TRUE(s.started);
    // Caps Lock, then keys queued at once: the LED command's request to
    // send cuts into the frames of the keys, which go again whole.
    s.kb->TapCapsLock();
    s.sim.Settle();
    const std::string text = "Hello, World!";
    for (char c : text) s.kb->Type(static_cast<uint8_t>(c), vlhost::UsScanCode(c));
    s.kb->TapCapsLock();
    const std::string more = "1234!@#$ ,./<>?";
    for (char c : more) s.kb->Type(static_cast<uint8_t>(c), vlhost::UsScanCode(c));
    // Polling every 500 us, for at most 2 s, starts the LED command while key frames are still
    // going out. Emptying the ring on each round matters too, as the text is far longer than the
    // seven keystrokes it holds.
    for (int i = 0; i < 4000 && !s.kb->Quiet(); ++i) {
        s.sim.AdvanceUs(500);
        VL_Ps2KbPoll();
        while (VL_Ps2KbWaiting()) s.sim.keys.push_back(VL_Ps2KbRead());
    }
    s.sim.Settle();
    std::vector<UINT16> want;
    for (char c : text + more) want.push_back(Pair(vlhost::TypedStroke(c)));
    EXPECT_EQ(s.sim.keys, want);
    EXPECT_EQ(s.kb->Leds(), 0);
    EXPECT_EQ(s.kb->HostBytes(), (std::vector<uint8_t>{0xFF, 0xED, 0x00, 0xED, 0x04, 0xED, 0x00}));
}

struct FaultCase {
    const char *name;
    avrboard::Ps2Faults faults;
};

class Ps2KeyboardFaults : public testing::TestWithParam<FaultCase> {};

// Each keystroke whose frames all went out whole arrives exactly; one hit
// by damage gives at most one keystroke; no modifier is held after any.
TEST_P(Ps2KeyboardFaults, IntactKeysArriveAndNoModifierSticks) {
    const FaultCase &c = GetParam();
    Session s{c.faults};
    ASSERT_TRUE(s.started) << "the start survives damage too";
    const std::vector<vlhost::Keystroke> all = EveryKeystroke();
    int intact = 0;
    for (int round = 0; round < 3; ++round) {
        for (const vlhost::Keystroke &k : all) {
            const size_t before = s.sim.keys.size();
            ASSERT_TRUE(s.kb->Type(k.charCode, k.scanCode));
            s.sim.Settle();
            const size_t i = s.kb->Keystrokes() - 1;
            // Only what this keystroke added, so a loss does not shift the comparison of those
            // after it.
            const std::vector<UINT16> got(s.sim.keys.begin() + static_cast<long>(before), s.sim.keys.end());
            if (s.kb->Intact(i)) {
                ++intact;
                EXPECT_EQ(got, std::vector<UINT16>{Pair(k)}) << "keystroke " << i;
            } else {
                EXPECT_LE(got.size(), 1u) << "keystroke " << i;
            }
            EXPECT_EQ(VL_Ps2KeysModifiers(), 0) << "after keystroke " << i;
        }
    }
    EXPECT_GT(s.kb->FaultedFrames(), 10) << "the damage happened";
    // Guards against a run where damage spares too little to prove anything: with 100 keystrokes,
    // 300 are typed over the three rounds and more than 150 must go out whole.
    EXPECT_GT(intact, static_cast<int>(all.size()) * 3 / 2);
}

// The damage values are percentages, and a fixed seed for each case lets a failure be repeated.
avrboard::Ps2Faults Faults(uint32_t seed, int parity, int cut, int glitch, int resend) {
    avrboard::Ps2Faults f;
    f.seed = seed;
    f.parityPercent = parity;
    f.cutPercent = cut;
    f.glitchPercent = glitch;
    f.resendPercent = resend;
    return f;
}

const FaultCase kFaultCases[] = {
    {"parity", Faults(11, 5, 0, 0, 0)},
    {"cut_frames", Faults(12, 0, 5, 0, 0)},
    {"clock_glitches", Faults(13, 0, 0, 5, 0)},
    {"all_at_once", Faults(14, 3, 3, 3, 0)},
    {"all_and_resend_requests", Faults(15, 3, 3, 3, 20)},
};

INSTANTIATE_TEST_SUITE_P(Cases, Ps2KeyboardFaults, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase> &i) { return std::string(i.param.name); });

TEST(Ps2Keyboard, ResendRequestsStillSetTheLeds) {
    Session s{Faults(21, 0, 0, 0, 40)};
    ASSERT_TRUE(s.started);
    s.kb->TapCapsLock();
    s.sim.Settle();
    EXPECT_EQ(s.kb->Leds(), VL_PS2_LED_CAPS);
    // Without resends the host sends exactly five bytes: 0xFF, 0xED, 0x00 at the start, then 0xED,
    // 0x04 for Caps Lock.
    EXPECT_GT(s.kb->HostBytes().size(), 5u) << "some bytes were sent again";
}

}  // namespace
