// VL_HOSTKEYS.h - the one table of named keys (name, BIOS character
// code, scan code) and the US keyboard layout's scan codes, shared by the
// input-script parser, the SDL key map and the board harnesses that replay
// scripts. Host-side code only (C++17); no state.
#ifndef VL_HOSTKEYS_H
#define VL_HOSTKEYS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vlhost {

// One BIOS-style keystroke.
struct Keystroke {
    uint8_t charCode = 0;
    uint8_t scanCode = 0;
};

inline bool operator==(const Keystroke &a, const Keystroke &b) {
    return a.charCode == b.charCode && a.scanCode == b.scanCode;
}

// The keys an input script names with `key NAME`, in table order.
enum class KeyId : uint8_t {
    Enter, Esc, Backspace, Tab, ShiftTab, Up, Down, Left, Right, PgUp, PgDn, Home, End, Insert, Delete,
    AltF4, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
};

struct NamedKey {
    const char *name;  // lower case, as a script writes it
    uint8_t charCode;
    uint8_t scanCode;
};

// The keystroke of a named key.
const NamedKey &KeyOf(KeyId id);
inline Keystroke StrokeOf(KeyId id) {
    const NamedKey &k = KeyOf(id);
    Keystroke s;
    s.charCode = k.charCode;
    s.scanCode = k.scanCode;
    return s;
}

// The named key with this name, compared without regard to ASCII case;
// nullptr for an unknown name (an empty one included).
const NamedKey *FindNamedKey(const std::string &name);

// Number of named keys and the i-th in table order (i < NamedKeyCount()).
size_t NamedKeyCount();
const NamedKey &NamedKeyAt(size_t i);

// US-layout scan code of a printable ASCII character (0x20..0x7E), or 0 for
// any other byte.
uint8_t UsScanCode(char c);

// The keystroke that typing printable ASCII character c gives: c itself and
// its US scan code.
inline Keystroke TypedStroke(char c) {
    Keystroke s;
    s.charCode = static_cast<uint8_t>(c);
    s.scanCode = UsScanCode(c);
    return s;
}

// Appends one keystroke per byte of text (as TypedStroke gives it).
void ExpandTypedText(const std::string &text, std::vector<Keystroke> *out);

}  // namespace vlhost

#endif  // VL_HOSTKEYS_H
