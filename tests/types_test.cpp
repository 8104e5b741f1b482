// types_test.cpp - base types, the rectangle record and the shared constants.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "VL.h"
#include "VL_HOST.h"
#include "vltest.h"

namespace {

// Widths and signedness are part of the porting contract: fix them at
// compile time.
template <typename T, size_t Bytes, bool Signed>
constexpr bool IsInt() {
    // All three parts must hold. is_integral is false for enums and floating types, so a typedef
    // changed to one of those fails even when its width still fits.
    return std::is_integral<T>::value && sizeof(T) == Bytes && std::is_signed<T>::value == Signed;
}

static_assert(IsInt<INT8, 1, true>(), "INT8");
static_assert(IsInt<UINT8, 1, false>(), "UINT8");
static_assert(IsInt<INT16, 2, true>(), "INT16");
static_assert(IsInt<UINT16, 2, false>(), "UINT16");
static_assert(IsInt<INT32, 4, true>(), "INT32");
static_assert(IsInt<UINT32, 4, false>(), "UINT32");
static_assert(IsInt<BYTE, 1, false>(), "BYTE");
static_assert(IsInt<WORD, 2, false>(), "WORD");
static_assert(IsInt<DWORD, 4, false>(), "DWORD");
// The signed one-byte requirement also rules out C++ bool, for which is_signed is false.
static_assert(IsInt<BOOL, 1, true>(), "BOOL");
// Unsigned matters for bytes of 0x80 and above: 0xC4 has to read as 196, not as -60.
static_assert(IsInt<TEXTCHAR, 1, false>(), "TEXTCHAR");
static_assert(IsInt<VL_XCOORD, 2, true>(), "VL_XCOORD");
static_assert(IsInt<VL_YCOORD, 2, true>(), "VL_YCOORD");
static_assert(IsInt<VL_COLOR, 1, false>(), "VL_COLOR");
static_assert(IsInt<VL_COLORCONSTANT, 1, false>(), "VL_COLORCONSTANT");
static_assert(IsInt<VL_FONTNAME, 1, false>(), "VL_FONTNAME");
static_assert(IsInt<VL_FONTSIZE, 1, false>(), "VL_FONTSIZE");
static_assert(IsInt<VL_FONTBUFBYTE, 1, false>(), "VL_FONTBUFBYTE");
static_assert(IsInt<VL_FONTBUFSIZE, 1, false>(), "VL_FONTBUFSIZE");
static_assert(IsInt<VL_STRLEN, 2, false>(), "VL_STRLEN");
static_assert(IsInt<VL_VIRTUALKEYCODE, 1, false>(), "VL_VIRTUALKEYCODE");
static_assert(IsInt<VL_POINTINGDEVICESTATUS, 1, false>(), "VL_POINTINGDEVICESTATUS");
// is_same wants the exact type, so a pointer to const or to plain char would fail here.
static_assert(std::is_same<PTEXTCHAR, TEXTCHAR *>::value, "PTEXTCHAR");
static_assert(std::is_same<PTEXTSTR, TEXTCHAR *>::value, "PTEXTSTR");

static_assert(FALSE == 0 && TRUE == 1, "BOOL values");

// Four fields of two bytes add up to 8, so together with the offsets below this leaves no room for
// padding.
static_assert(sizeof(VL_RECT) == 8, "VL_RECT is four INT16");
static_assert(offsetof(VL_RECT, x) == 0, "VL_RECT.x");
static_assert(offsetof(VL_RECT, y) == 2, "VL_RECT.y");
static_assert(offsetof(VL_RECT, Width) == 4, "VL_RECT.Width");
static_assert(offsetof(VL_RECT, Height) == 6, "VL_RECT.Height");
// Types are checked on the first and last field only; the offsets already hold y and Width to two
// bytes each.
static_assert(std::is_same<decltype(VL_RECT::x), INT16>::value, "VL_RECT.x type");
static_assert(std::is_same<decltype(VL_RECT::Height), INT16>::value, "VL_RECT.Height type");
// An unknown tag would merely declare a new incomplete type here, so a renamed struct still
// compiles this line and fails through is_same.
static_assert(std::is_same<struct _VL_RECT, VL_RECT>::value, "VL_RECT tag");

TEST(Types, RectLayoutAndReading) {
    VL_RECT r = {10, 20, 1, 1};
    // Memory order is x, y, Width, Height (it is shared with C code).
    unsigned char bytes[sizeof r];
    // Copying through a byte array reads the record as raw memory without breaking the aliasing
    // rules that a pointer cast could.
    std::memcpy(bytes, &r, sizeof r);
    INT16 fields[4];
    std::memcpy(fields, bytes, sizeof fields);
    EXPECT_EQ(fields[0], 10);
    EXPECT_EQ(fields[1], 20);
    EXPECT_EQ(fields[2], 1);
    EXPECT_EQ(fields[3], 1);

    // {10, 20, 1, 1} covers exactly the pixel (10, 20): drawn as a filled
    // rectangle it sets that pixel and no other.
    VL_HostReset();
    // The screen starts in colour 0, which lets the count below take each non-zero pixel as drawn
    // by the fill.
    ASSERT_EQ(VL_InitGraph(0), TRUE);
    VL_FillRectangle(r.x, r.y, r.Width, r.Height, 9);
    int set = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (VL_HostGetPixel(static_cast<INT16>(x), static_cast<INT16>(y)) != 0) ++set;
        }
    }
    // The count alone would accept a pixel in the wrong place, and the colour check alone would
    // accept extra pixels; both are needed.
    EXPECT_EQ(set, 1);
    EXPECT_EQ(VL_HostGetPixel(10, 20), 9);
}

// Taking the address requires a real object, so a constant turned into a macro number or an
// enumerator stops compiling here.
#define CC(name, value) \
    { #name, &name, value }

TEST(Types, ColourConstants) {
    struct Row {
        const char *name;
        const VL_COLORCONSTANT *value;
        int expect;
    };
    // All 27, in their declared order.
    const Row rows[] = {
        CC(VL_CC_Red, 4),
        CC(VL_CC_Green, 2),
        CC(VL_CC_Blue, 1),
        CC(VL_CC_Cyan, 3),
        CC(VL_CC_Magenta, 5),
        CC(VL_CC_Yellow, 14),
        CC(VL_CC_Black, 0),
        CC(VL_CC_DarkGray, 8),
        CC(VL_CC_LightGray, 7),
        CC(VL_CC_White, 15),
        CC(VL_CC_ControlTextColor, 0),
        CC(VL_CC_3DLightEdgeColor, 15),
        CC(VL_CC_3DDarkEdgeColor, 8),
        CC(VL_CC_ButtonColor, 7),
        CC(VL_CC_ButtonActivatedTextColor, 0),
        CC(VL_CC_ButtonActivatedBackColor, 9),
        CC(VL_CC_MenuColor, 7),
        CC(VL_CC_MenuBorderColor, 0),
        CC(VL_CC_MenuSelectedTextColor, 15),
        CC(VL_CC_MenuSelectedBackColor, 7),
        CC(VL_CC_MenuActivatedSelectedTextC, 15),
        CC(VL_CC_MenuActivatedSelectedBackC, 1),
        CC(VL_CC_TextBoxColor, 7),
        CC(VL_CC_TextBoxBorderColor, 0),
        CC(VL_CC_WindowColor, 7),
        CC(VL_CC_WindowTitleTextColor, 15),
        CC(VL_CC_WindowTitleBackColor, 1),
    };
    // Every colour constant the header declares has its row: a new one
    // without a row here fails.
    const std::string header = vltest::ReadFile(std::string(VLKIT_SOURCE_DIR) + "/SRC/INCLUDE/VL_CRAL.h");
    // The leading newline in the search text limits matches to declarations at the very start of a
    // line; an indented or commented-out one is not counted.
    size_t declared = 0;
    for (size_t at = header.find("\nextern const VL_COLORCONSTANT VL_CC_"); at != std::string::npos;
         at = header.find("\nextern const VL_COLORCONSTANT VL_CC_", at + 1)) {
        ++declared;
    }
    // Only the totals are compared. A row whose constant no longer exists already fails to
    // compile.
    EXPECT_EQ(declared, sizeof rows / sizeof rows[0]);
    for (const Row &r : rows) {
        // The cast makes a failure print numbers, since the constant's own type is a one-byte
        // character type.
        EXPECT_EQ(static_cast<int>(*r.value), r.expect) << r.name;
        EXPECT_LE(std::strlen(r.name), 32u) << r.name;
    }
    // The two long names are cut to exactly 32 characters.
    EXPECT_EQ(std::strlen(rows[20].name), 32u);
    // Indexes 20 and 21 are positions in the table, so a row inserted ahead of them would move
    // this check to other names.
    EXPECT_EQ(std::strlen(rows[21].name), 32u);
}

// Uses the value, not the address, so it works for macros too; #name keeps the argument
// unexpanded, and the message shows the name.
#define K(name, value) \
    { #name, name, value }

TEST(Types, SharedConstants) {
    struct Row {
        const char *name;
        long value;
        long expect;
    };
    // The non-zero key codes all have bit 0x80 set, which keeps them clear of 7-bit characters,
    // and F1 to F10 run without a gap: 0xC1 + 9 = 0xCA. The pointer messages share bit 0x40, which
    // the key message lacks.
    const Row rows[] = {
        K(VL_MSG_NONE, 0x00),
        K(VL_MSG_KEYDOWN, 0x01),
        K(VL_MSG_PDMOVE, 0x41),
        K(VL_MSG_PDBUTTONUP, 0x42),
        K(VL_MSG_PDBUTTONDOWN, 0x43),
        K(VL_VK_NONE, 0x00),
        K(VL_VK_ENTER, 0x81),
        K(VL_VK_ESCAPE, 0x82),
        K(VL_VK_BACKSPACE, 0x83),
        K(VL_VK_UP, 0x84),
        K(VL_VK_DOWN, 0x85),
        K(VL_VK_LEFT, 0x86),
        K(VL_VK_RIGHT, 0x87),
        K(VL_VK_PAGEUP, 0x88),
        K(VL_VK_PAGEDOWN, 0x89),
        K(VL_VK_HOME, 0x8A),
        K(VL_VK_END, 0x8B),
        K(VL_VK_TAB, 0x8C),
        K(VL_VK_SHIFTTAB, 0x8D),
        K(VL_VK_ALTF4, 0x8E),
        K(VL_VK_F1, 0xC1),
        K(VL_VK_F2, 0xC2),
        K(VL_VK_F3, 0xC3),
        K(VL_VK_F4, 0xC4),
        K(VL_VK_F5, 0xC5),
        K(VL_VK_F6, 0xC6),
        K(VL_VK_F7, 0xC7),
        K(VL_VK_F8, 0xC8),
        K(VL_VK_F9, 0xC9),
        K(VL_VK_F10, 0xCA),
        K(VL_PDS_BUTTONUP, 0),
        K(VL_PDS_BUTTONDOWN, 1),
        K(VL_ACT_DEACTIVATED, 0),
        K(VL_ACT_ACTIVATED, 1),
        K(VL_ACT_NOFOCUS, 4),
        K(VL_ACT_POPUP, 8),
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every constant that
    // differs.
    for (const Row &r : rows) EXPECT_EQ(r.value, r.expect) << r.name;
}

}  // namespace
