// kdal_test.cpp - the keyboard layer: BIOS keystrokes (character code, scan
// code) translated to virtual key codes plus the character byte, one
// keystroke per call, never waiting.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"

namespace {

// One keystroke and its expected result. `charCode` serves twice: it is pushed as input and is
// also the character byte the call must hand back, so a row needs no separate field for it. `name`
// is used as trace text to tell which row failed.
struct KeyCase {
    const char *name;
    UINT8 charCode;
    UINT8 scanCode;
    VL_VIRTUALKEYCODE vk;  // expected virtual key
};

// The character code decides first; only character code 0 consults the scan
// code. Each row is one keystroke as a PC keyboard delivers it.
const KeyCase kKeyCases[] = {
    // character table
    {"Enter", 0x0D, 0x1C, VL_VK_ENTER},
    {"keypad Enter", 0x0D, 0xE0, VL_VK_ENTER},
    {"Ctrl+M", 0x0D, 0x32, VL_VK_ENTER},
    {"Esc", 0x1B, 0x01, VL_VK_ESCAPE},
    {"Ctrl+[", 0x1B, 0x1A, VL_VK_ESCAPE},
    {"Backspace", 0x08, 0x0E, VL_VK_BACKSPACE},
    {"Ctrl+H", 0x08, 0x23, VL_VK_BACKSPACE},
    {"Tab", 0x09, 0x0F, VL_VK_TAB},
    {"Ctrl+I", 0x09, 0x17, VL_VK_TAB},
    // scan-code table (character code 0)
    {"Up", 0x00, 0x48, VL_VK_UP},
    {"Down", 0x00, 0x50, VL_VK_DOWN},
    {"Left", 0x00, 0x4B, VL_VK_LEFT},
    {"Right", 0x00, 0x4D, VL_VK_RIGHT},
    {"PgUp", 0x00, 0x49, VL_VK_PAGEUP},
    {"PgDn", 0x00, 0x51, VL_VK_PAGEDOWN},
    {"Home", 0x00, 0x47, VL_VK_HOME},
    {"End", 0x00, 0x4F, VL_VK_END},
    {"Shift+Tab", 0x00, 0x0F, VL_VK_SHIFTTAB},
    {"Alt+F4", 0x00, 0x6B, VL_VK_ALTF4},
    {"F1", 0x00, 0x3B, VL_VK_F1},
    {"F2", 0x00, 0x3C, VL_VK_F2},
    {"F3", 0x00, 0x3D, VL_VK_F3},
    {"F4", 0x00, 0x3E, VL_VK_F4},
    {"F5", 0x00, 0x3F, VL_VK_F5},
    {"F6", 0x00, 0x40, VL_VK_F6},
    {"F7", 0x00, 0x41, VL_VK_F7},
    {"F8", 0x00, 0x42, VL_VK_F8},
    {"F9", 0x00, 0x43, VL_VK_F9},
    {"F10", 0x00, 0x44, VL_VK_F10},
    // keys without a virtual key
    {"Insert", 0x00, 0x52, VL_VK_NONE},
    {"Delete", 0x00, 0x53, VL_VK_NONE},
    {"Alt+A", 0x00, 0x1E, VL_VK_NONE},
    {"Alt+X", 0x00, 0x2D, VL_VK_NONE},
    {"Alt+F5", 0x00, 0x6C, VL_VK_NONE},
    {"Ctrl+F4", 0x00, 0x61, VL_VK_NONE},
    {"F11", 0x00, 0x85, VL_VK_NONE},
    {"whole value 0", 0x00, 0x00, VL_VK_NONE},
    // character keys: the character decides, never the scan code
    {"a", 0x61, 0x1E, VL_VK_NONE},
    {"A", 0x41, 0x1E, VL_VK_NONE},
    {"space", 0x20, 0x39, VL_VK_NONE},
    {"keypad 8 (scan code of Up)", 0x38, 0x48, VL_VK_NONE},
    {"grey Up (E0 prefix as character)", 0xE0, 0x48, VL_VK_NONE},
    {"Ctrl+A", 0x01, 0x1E, VL_VK_NONE},
    {"Ctrl+J (line feed)", 0x0A, 0x24, VL_VK_NONE},
    {"character 0xFF", 0xFF, 0x00, VL_VK_NONE},
};

// The same mapping as data, for the sweep over every 16-bit keystroke.
VL_VIRTUALKEYCODE Expected(UINT8 charCode, UINT8 scanCode) {
    // Both tables keep the virtual key in a UINT8 next to its code, so a VL_VK_ constant added
    // here must fit in one byte; brace initialization rejects a constant that does not.
    static const UINT8 kChars[][2] = {
        {0x0D, VL_VK_ENTER}, {0x1B, VL_VK_ESCAPE}, {0x08, VL_VK_BACKSPACE}, {0x09, VL_VK_TAB}};
    static const UINT8 kScans[][2] = {
        {0x48, VL_VK_UP},     {0x50, VL_VK_DOWN},     {0x4B, VL_VK_LEFT},     {0x4D, VL_VK_RIGHT},
        {0x49, VL_VK_PAGEUP}, {0x51, VL_VK_PAGEDOWN}, {0x47, VL_VK_HOME},     {0x4F, VL_VK_END},
        {0x0F, VL_VK_SHIFTTAB}, {0x6B, VL_VK_ALTF4},  {0x3B, VL_VK_F1},       {0x3C, VL_VK_F2},
        {0x3D, VL_VK_F3},     {0x3E, VL_VK_F4},       {0x3F, VL_VK_F5},       {0x40, VL_VK_F6},
        {0x41, VL_VK_F7},     {0x42, VL_VK_F8},       {0x43, VL_VK_F9},       {0x44, VL_VK_F10}};
    // A nonzero character ends the lookup here even when it is not in the table. Keystroke 38/48
    // therefore gives VL_VK_NONE, although scan code 0x48 alone would give VL_VK_UP.
    if (charCode != 0) {
        for (const auto &e : kChars) {
            if (e[0] == charCode) return e[1];
        }
        return VL_VK_NONE;
    }
    // Reached with character 0. Scan code 0x0F shows why the order matters: 09/0F has already
    // returned VL_VK_TAB above, while 00/0F gets VL_VK_SHIFTTAB here.
    for (const auto &e : kScans) {
        if (e[0] == scanCode) return e[1];
    }
    return VL_VK_NONE;
}

// Kept at namespace scope because the handlers take no argument through which a test could pass
// its own counter.
int gExhaustedCalls = 0;
void CountExhausted() { ++gExhaustedCalls; }
// Pushes on every call, so each poll that finds the buffer empty gets another Enter; a loop that
// reads until no key is left would not end with this handler installed.
void PushEnterWhenExhausted() {
    ++gExhaustedCalls;
    VL_HostPushKeystroke(0x0D, 0x1C);
}

class KeyboardLayer : public ::testing::Test {
protected:
    // The tests compare absolute pending and call counts, so both the host state and the counter
    // must start afresh for each one.
    void SetUp() override {
        VL_HostReset();
        gExhaustedCalls = 0;
    }
};

TEST_F(KeyboardLayer, EveryTableKeyGivesItsVirtualKeyAndItsCharacter) {
    for (const KeyCase &k : kKeyCases) {
        SCOPED_TRACE(k.name);
        VL_HostPushKeystroke(k.charCode, k.scanCode);
        UINT8 ascii = 0xA5;  // overwritten with the character byte, also 0
        EXPECT_EQ(VL_GetVirtualKeyCode(&ascii), k.vk);
        EXPECT_EQ(ascii, k.charCode);
        // Checked per row, since a keystroke left behind would be read in place of the next row's.
        EXPECT_EQ(VL_HostPendingInput(), 0) << "the keystroke must be taken from the buffer";
    }
}

TEST_F(KeyboardLayer, EverySixteenBitKeystrokeFollowsTheTwoTables) {
    // Queued in batches and read back in order: one keystroke per call, every
    // one of the 65536 values (the all-zero keystroke included) taken.
    for (unsigned batch = 0; batch < 0x10000; batch += 0x1000) {
        // The low byte is the character and the high byte the scan code: v = 0x4800 is pushed as
        // 00/48, which is Up. Sixteen batches of 4096 cover the range.
        for (unsigned v = batch; v < batch + 0x1000; ++v) {
            VL_HostPushKeystroke(static_cast<UINT8>(v & 0xFF), static_cast<UINT8>(v >> 8));
        }
        for (unsigned v = batch; v < batch + 0x1000; ++v) {
            const UINT8 cc = static_cast<UINT8>(v & 0xFF);
            const UINT8 sc = static_cast<UINT8>(v >> 8);
            // The complement differs from the expected character in every bit, so a call that
            // fails to write the byte cannot pass by chance.
            UINT8 ascii = static_cast<UINT8>(~cc);
            const VL_VIRTUALKEYCODE vk = VL_GetVirtualKeyCode(&ascii);
            // Compared by hand so that the message is formatted just for a mismatch. FAIL leaves
            // the test at the first one, as reads after a lost keystroke would all be out of step.
            if (vk != Expected(cc, sc) || ascii != cc) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "keystroke %02X/%02X gave vk %02X char %02X", cc, sc, vk, ascii);
                FAIL() << buf;
            }
        }
        ASSERT_EQ(VL_HostPendingInput(), 0);
    }
}

// The letter and the all-zero keystroke both return VL_VK_NONE, as an empty buffer does, so the
// falling pending count is what proves that each was consumed.
TEST_F(KeyboardLayer, NullCharacterPointerStillConsumesTheKeystroke) {
    VL_HostPushKeystroke(0x00, 0x48);  // Up
    VL_HostPushKeystroke(0x61, 0x1E);  // a
    VL_HostPushKeystroke(0x00, 0x00);  // whole value 0
    VL_HostPushKeystroke(0x0D, 0x1C);  // Enter
    EXPECT_EQ(VL_GetVirtualKeyCode(nullptr), VL_VK_UP);
    EXPECT_EQ(VL_HostPendingInput(), 3);
    EXPECT_EQ(VL_GetVirtualKeyCode(nullptr), VL_VK_NONE);
    EXPECT_EQ(VL_HostPendingInput(), 2);
    EXPECT_EQ(VL_GetVirtualKeyCode(nullptr), VL_VK_NONE);
    EXPECT_EQ(VL_HostPendingInput(), 1);
    UINT8 ascii = 0;
    EXPECT_EQ(VL_GetVirtualKeyCode(&ascii), VL_VK_ENTER);
    EXPECT_EQ(ascii, 0x0D);
}

TEST_F(KeyboardLayer, EmptyBufferLeavesTheCharacterByteUntouched) {
    VL_HostSetInputExhaustedHandler(CountExhausted);
    // Three presets, because a call that wrongly stored a fixed value such as 0 could match one of
    // them but not all.
    for (UINT8 preset : {UINT8{0x00}, UINT8{0x5A}, UINT8{0xFF}}) {
        UINT8 ascii = preset;
        EXPECT_EQ(VL_GetVirtualKeyCode(&ascii), VL_VK_NONE);
        EXPECT_EQ(ascii, preset);
    }
    // The fourth poll, after the three presets, also reaches the handler with a null pointer.
    EXPECT_EQ(VL_GetVirtualKeyCode(nullptr), VL_VK_NONE);
    // The exhausted handler hears of every poll of the empty buffer.
    EXPECT_EQ(gExhaustedCalls, 4);
}

TEST_F(KeyboardLayer, KeystrokeFedByTheExhaustedHandlerIsReadByTheSamePoll) {
    VL_HostSetInputExhaustedHandler(PushEnterWhenExhausted);
    UINT8 ascii = 0;
    // The buffer has to be looked at again after the handler returns, within this call; the count
    // of 1 below shows the handler is not asked twice.
    EXPECT_EQ(VL_GetVirtualKeyCode(&ascii), VL_VK_ENTER);
    EXPECT_EQ(ascii, 0x0D);
    EXPECT_EQ(gExhaustedCalls, 1);
    EXPECT_EQ(VL_HostPendingInput(), 0);
}

// Pointer states and keystrokes share one ordered queue, and the pending count includes both: one
// pointer state plus two keystrokes make 3.
TEST_F(KeyboardLayer, KeystrokeBehindAPointerStateWaitsUntilThePointerIsSampled) {
    VL_HostPushPointer(12, 34, 1);
    VL_HostPushKeystroke(0x0D, 0x1C);
    VL_HostPushKeystroke(0x1B, 0x01);

    UINT8 ascii = 0x77;
    // Polling repeatedly shows that a blocked poll neither drops the pointer state nor skips past
    // it to the Enter behind it.
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_EQ(VL_GetVirtualKeyCode(&ascii), VL_VK_NONE);
        EXPECT_EQ(ascii, 0x77);
        EXPECT_EQ(VL_HostPendingInput(), 3);
    }

    INT16 x = 0, y = 0;
    UINT8 status = 0;
    // Sampling takes the pointer state off the front, so the count falls from 3 to 2 and the
    // keystrokes become readable in the order they were pushed.
    VL_GetPointingDeviceStatus(&x, &y, &status);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    EXPECT_EQ(status, VL_PDS_BUTTONDOWN);
    EXPECT_EQ(VL_HostPendingInput(), 2);

    EXPECT_EQ(VL_GetVirtualKeyCode(&ascii), VL_VK_ENTER);
    EXPECT_EQ(ascii, 0x0D);
    EXPECT_EQ(VL_GetVirtualKeyCode(&ascii), VL_VK_ESCAPE);
    EXPECT_EQ(ascii, 0x1B);
    EXPECT_EQ(VL_HostPendingInput(), 0);
}

}  // namespace
