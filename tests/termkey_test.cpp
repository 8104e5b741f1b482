// termkey_test.cpp - the terminal keyboard's decoder: each key's bytes as
// terminals send them give the PC port's keystroke for that key; lone Esc
// against a sequence by quiet time; broken and unknown sequences dropped
// without the key after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VL_HOSTKEYS.h"
#include "VL_TERMKEY.h"

namespace {

using vlhost::KeyId;

// Packs the scan code into the high byte and the character into the low one, so 'a' (scan code
// 0x1E, character 0x61) is 0x1E61. The decoder returns the same packing, which lets a test compare
// whole keystrokes as single numbers.
uint16_t Pair(const vlhost::Keystroke &k) { return static_cast<uint16_t>((k.scanCode << 8) | k.charCode); }
uint16_t Named(KeyId id) { return Pair(vlhost::StrokeOf(id)); }
uint16_t Typed(char c) { return Pair(vlhost::TypedStroke(c)); }

// Feeds the bytes, then (quiet) the quiet time that ends a sequence; the
// keystrokes in order.
std::vector<uint16_t> Decode(const std::string &bytes, bool quiet = true) {
    // A new decoder for each call keeps a half-read sequence in one case from changing the next.
    VL_TERMKEY d;
    VL_TermKeyInit(&d);
    std::vector<uint16_t> keys;
    for (char c : bytes) {
        // The cast keeps bytes from 0x80 up as 128 to 255 where char is signed. One byte yields at
        // most one keystroke, so in ESC ESC [ A the first Esc comes out while later bytes are
        // being fed.
        const uint16_t k = VL_TermKeyByte(&d, static_cast<UINT8>(c));
        if (k != VL_TERMKEY_NONE) keys.push_back(k);
    }
    // A trailing ESC may still begin a sequence, so the Esc key appears only after this report. An
    // unfinished ESC [ 1 ends here too, but gives no key.
    if (quiet) {
        const uint16_t k = VL_TermKeyQuiet(&d, VL_TERMKEY_TIMEOUT_MS);
        if (k != VL_TERMKEY_NONE) keys.push_back(k);
    }
    return keys;
}

// An empty keys list means that the bytes must give no keystroke at all.
struct Case {
    const char *what;
    std::string bytes;
    std::vector<uint16_t> keys;
};

// A std::string rather than a literal, since + cannot join two string literals; E + "[A" + "x"
// then concatenates from left to right.
const std::string E = "\x1b";

std::vector<Case> Cases() {
    const uint16_t up = Named(KeyId::Up), down = Named(KeyId::Down), left = Named(KeyId::Left),
                   right = Named(KeyId::Right), home = Named(KeyId::Home), end = Named(KeyId::End),
                   pgup = Named(KeyId::PgUp), pgdn = Named(KeyId::PgDn), ins = Named(KeyId::Insert),
                   del = Named(KeyId::Delete), esc = Named(KeyId::Esc), enter = Named(KeyId::Enter),
                   tab = Named(KeyId::Tab), bs = Named(KeyId::Backspace);
    // Counts on KeyId listing the function keys consecutively from F1: f(3) is F1 + 3 - 1, which
    // is F3.
    auto f = [](int n) { return Named(static_cast<KeyId>(static_cast<int>(KeyId::F1) + n - 1)); };
    // A modifier number is 1 plus shift 1, alt 2 and ctrl 4, so the 7 in ESC [ 15;7~ is ctrl+alt,
    // and the expected 0x6C00 shows alt winning over ctrl. An LF is swallowed only directly after
    // a CR. A control byte that cuts a sequence short still counts as its own key, while a high
    // byte is dropped with the sequence. The string with a zero byte needs its explicit length, or
    // it would end at that byte.
    return {
        {"printable", "aZ 9~", {Typed('a'), Typed('Z'), Typed(' '), Typed('9'), Typed('~')}},
        {"punctuation", "{|}`\\", {Typed('{'), Typed('|'), Typed('}'), Typed('`'), Typed('\\')}},
        {"enter as CR", "\r", {enter}},
        {"enter as LF", "\n", {enter}},
        {"CRLF is one enter", "\r\n", {enter}},
        {"CR CR is two", "\r\r", {enter, enter}},
        {"LF LF is two", "\n\n", {enter, enter}},
        {"LF after CR and a key", "\rx\n", {enter, Typed('x'), enter}},
        {"tab", "\t", {tab}},
        {"backspace as DEL", "\x7f", {bs}},
        {"backspace as BS", "\x08", {bs}},
        {"ctrl+a, ctrl+z", "\x01\x1a", {0x1E01, 0x2C1A}},
        {"ctrl+backslash, ctrl+]", "\x1c\x1d", {0x2B1C, 0x1B1D}},
        {"bytes of no key", std::string("\x00\x1e\x1f\x80\xc3\xa9", 6), {}},
        {"xterm arrows", E + "[A" + E + "[B" + E + "[C" + E + "[D", {up, down, right, left}},
        {"application arrows", E + "OA" + E + "OB" + E + "OC" + E + "OD", {up, down, right, left}},
        {"xterm home end", E + "[H" + E + "[F" + E + "OH" + E + "OF", {home, end, home, end}},
        {"vt220 editing keys", E + "[1~" + E + "[2~" + E + "[3~" + E + "[4~" + E + "[5~" + E + "[6~",
         {home, ins, del, end, pgup, pgdn}},
        {"rxvt home end", E + "[7~" + E + "[8~", {home, end}},
        {"xterm F1-F4", E + "OP" + E + "OQ" + E + "OR" + E + "OS", {f(1), f(2), f(3), f(4)}},
        {"vt220 F1-F5", E + "[11~" + E + "[12~" + E + "[13~" + E + "[14~" + E + "[15~",
         {f(1), f(2), f(3), f(4), f(5)}},
        {"F6-F10", E + "[17~" + E + "[18~" + E + "[19~" + E + "[20~" + E + "[21~",
         {f(6), f(7), f(8), f(9), f(10)}},
        {"linux console F1-F5", E + "[[A" + E + "[[B" + E + "[[C" + E + "[[D" + E + "[[E",
         {f(1), f(2), f(3), f(4), f(5)}},
        {"shift+tab", E + "[Z", {Named(KeyId::ShiftTab)}},
        {"alt+F4, xterm", E + "[1;3S", {Named(KeyId::AltF4)}},
        {"alt+F4, vt220 with modifier", E + "[14;3~", {Named(KeyId::AltF4)}},
        {"shift, ctrl, ctrl+alt F5", E + "[15;2~" + E + "[15;5~" + E + "[15;7~", {0x5800, 0x6200, 0x6C00}},
        {"old xterm modifier", E + "O5P", {0x5E00}},
        {"modified arrow is the arrow", E + "[1;5A" + E + "[1;2D", {up, left}},
        {"alt+letter", E + "x" + E + "X", {0x2D00, 0x2D00}},
        {"alt+space", E + " ", {0x3900}},
        {"alt+enter is enter", E + "\r", {enter}},
        {"lone esc at the end", E, {esc}},
        {"esc esc", E + E, {esc, esc}},
        {"esc then arrow", E + E + "[A", {esc, up}},
        {"unknown final dropped", E + "[q" + "a", {Typed('a')}},
        {"unknown tilde number dropped", E + "[9~" + E + "[99~" + E + "[0~b", {Typed('b')}},
        {"huge number dropped", E + "[99999999~c", {Typed('c')}},
        {"private marker dropped", E + "[?1~" + E + "[>A" + "d", {Typed('d')}},
        {"third number dropped", E + "[1;2;3A" + "e", {Typed('e')}},
        {"intermediate dropped", E + "[1 ~" + "f", {Typed('f')}},
        {"linux unknown dropped", E + "[[Z" + "g", {Typed('g')}},
        {"ss3 unknown dropped", E + "Oz" + "h", {Typed('h')}},
        {"sequence cut by enter", E + "[1" + "\r", {enter}},
        {"sequence cut by esc", E + "[1" + E + "[B", {down}},
        {"ss3 cut by tab", E + "O\t", {tab}},
        {"cut by a high byte", E + "[\xc3" + "i", {Typed('i')}},
        {"unfinished sequence times out", E + "[1", {}},
        {"unfinished ss3 times out", E + "O", {}},
    };
}

TEST(TermKey, EachCaseGivesThePcKeystrokes) {
    for (const Case &c : Cases()) {
        EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
    }
}

// Every printable byte alone gives the pair the PC port types for it.
TEST(TermKey, EveryPrintableByteIsTheTypedKeystroke) {
    // Stops before 0x7F, which decodes as Backspace and not as a character.
    for (int c = 0x20; c < 0x7F; ++c) {
        EXPECT_EQ(Decode(std::string(1, static_cast<char>(c))), std::vector<uint16_t>{Typed(static_cast<char>(c))})
            << "byte " << c;
    }
}

// Ctrl+letter gives the PC port's pair: the control byte and the letter's scan code.
TEST(TermKey, CtrlLettersHaveTheLettersScanCodes) {
    for (char c = 'a'; c <= 'z'; ++c) {
        // These letters share their control bytes with other keys: h gives 0x08, i 0x09, j 0x0A
        // and m 0x0D. The decoder reports the key, whose scan code is not the letter's.
        if (c == 'h' || c == 'i' || c == 'j' || c == 'm') continue;  // Backspace, Tab, Enter
        // For 'a', 0x61 & 0x1F is 0x01 and the scan code is 0x1E, which makes 0x1E01, as in the
        // table above.
        const uint16_t want = static_cast<uint16_t>((vlhost::UsScanCode(c) << 8) | (c & 0x1F));
        EXPECT_EQ(Decode(std::string(1, static_cast<char>(c & 0x1F))), std::vector<uint16_t>{want}) << c;
    }
}

struct QuietCase {
    const char *what;
    std::string bytes;
    std::vector<unsigned> quietMs;  // reported in turn after the bytes
    std::vector<uint16_t> keys;     // from the quiet reports
    bool pendingAfter;
};

TEST(TermKey, QuietTimeEndsALoneEscOnlyWhenLongEnough) {
    const uint16_t esc = Named(KeyId::Esc);
    const unsigned t = VL_TERMKEY_TIMEOUT_MS;
    // The steps t - 1 and 1 add up to exactly t, so quiet time must accumulate over reports and
    // reaching the limit is enough. The parentheses in vector(t, 1) make t reports of 1 ms, not a
    // list of two numbers.
    const std::vector<QuietCase> cases = {
        {"short of the timeout", E, {t - 1}, {}, true},
        {"in steps up to it", E, {t - 1, 1}, {esc}, false},
        {"in one-millisecond steps", E, std::vector<unsigned>(t, 1), {esc}, false},
        {"well past it", E, {255}, {esc}, false},
        {"outside a sequence", "a", {t, t}, {}, false},
        {"once only", E, {t, t}, {esc}, false},
        {"unfinished sequence", E + "[", {t}, {}, false},
    };
    for (const QuietCase &c : cases) {
        VL_TERMKEY d;
        VL_TermKeyInit(&d);
        // Keystrokes given by the bytes themselves are discarded, which is why the "a" case
        // expects no keys.
        for (char b : c.bytes) VL_TermKeyByte(&d, static_cast<UINT8>(b));
        std::vector<uint16_t> keys;
        for (unsigned ms : c.quietMs) {
            // A report is one byte wide, so no entry of quietMs may exceed 255 or it would wrap.
            const uint16_t k = VL_TermKeyQuiet(&d, static_cast<UINT8>(ms));
            if (k != VL_TERMKEY_NONE) keys.push_back(k);
        }
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(VL_TermKeyPending(&d) != 0, c.pendingAfter) << c.what;
    }
}

// A byte restarts the quiet time: an ESC [ whose bytes come just under the
// timeout apart is still a sequence.
TEST(TermKey, EachByteRestartsTheQuietTime) {
    VL_TERMKEY d;
    VL_TermKeyInit(&d);
    EXPECT_EQ(VL_TermKeyByte(&d, 0x1B), VL_TERMKEY_NONE);
    EXPECT_EQ(VL_TermKeyQuiet(&d, VL_TERMKEY_TIMEOUT_MS - 1), VL_TERMKEY_NONE);
    EXPECT_EQ(VL_TermKeyByte(&d, '['), VL_TERMKEY_NONE);
    // Together the two gaps exceed the timeout. If '[' had not restarted the count, the sequence
    // would end here and 'A' would arrive as a plain letter.
    EXPECT_EQ(VL_TermKeyQuiet(&d, VL_TERMKEY_TIMEOUT_MS - 1), VL_TERMKEY_NONE);
    EXPECT_EQ(VL_TermKeyByte(&d, 'A'), Named(KeyId::Up));
    EXPECT_FALSE(VL_TermKeyPending(&d));
}

// Whatever came before, a sequence that starts anew decodes: no byte
// sequence leaves the decoder stuck.
TEST(TermKey, AnyPrefixThenEscBracketAIsUp) {
    // Each prefix leaves the decoder at a different point, such as after ESC, inside a number or
    // just after a CR. The zero byte is built by count because a literal would give an empty
    // string.
    const std::vector<std::string> prefixes = {E,        E + "[",      E + "[1",  E + "[1;", E + "O",
                                               E + "[[", E + "[?",     E + "[99", "\r",     std::string(1, '\0'),
                                               "\x80",   E + "[1;2;3", E + "O5"};
    for (const std::string &p : prefixes) {
        // No quiet time is reported, so the new ESC alone must pull the decoder out of whatever
        // the prefix began.
        std::vector<uint16_t> keys = Decode(p + E + "[A", false);
        // Must stop the test on failure, because back() on an empty vector is undefined. Only the
        // last key is compared, since a prefix may give its own: "\r" gives Enter first.
        ASSERT_FALSE(keys.empty()) << "prefix of " << p.size() << " bytes";
        EXPECT_EQ(keys.back(), Named(KeyId::Up)) << "prefix of " << p.size() << " bytes";
    }
}

}  // namespace
