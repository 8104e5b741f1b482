// VL_HOSTKEYS.cpp - named keys and US-layout scan codes.
#include "VL_HOSTKEYS.h"

#include <cstring>

namespace vlhost {

namespace {

// In KeyId order.
const NamedKey kNamedKeys[] = {
    {"enter", 0x0D, 0x1C},  {"esc", 0x1B, 0x01},       {"backspace", 0x08, 0x0E},
    {"tab", 0x09, 0x0F},    {"shift-tab", 0x00, 0x0F}, {"up", 0x00, 0x48},
    {"down", 0x00, 0x50},   {"left", 0x00, 0x4B},      {"right", 0x00, 0x4D},
    {"pgup", 0x00, 0x49},   {"pgdn", 0x00, 0x51},      {"home", 0x00, 0x47},
    {"end", 0x00, 0x4F},    {"insert", 0x00, 0x52},    {"delete", 0x00, 0x53},
    {"alt-f4", 0x00, 0x6B}, {"f1", 0x00, 0x3B},        {"f2", 0x00, 0x3C},
    {"f3", 0x00, 0x3D},     {"f4", 0x00, 0x3E},        {"f5", 0x00, 0x3F},
    {"f6", 0x00, 0x40},     {"f7", 0x00, 0x41},        {"f8", 0x00, 0x42},
    {"f9", 0x00, 0x43},     {"f10", 0x00, 0x44},
};
constexpr size_t kNamedKeyCount = sizeof kNamedKeys / sizeof kNamedKeys[0];
// This checks the row count only. KeyOf indexes the table by enum value, so the order of the rows
// must be kept in step with KeyId by hand.
static_assert(kNamedKeyCount == static_cast<size_t>(KeyId::F10) + 1, "one table row per KeyId");

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const NamedKey &KeyOf(KeyId id) { return kNamedKeys[static_cast<size_t>(id)]; }

size_t NamedKeyCount() { return kNamedKeyCount; }

// An index past the end gives row 0, "enter", so the reference is valid for every i.
const NamedKey &NamedKeyAt(size_t i) { return kNamedKeys[i < kNamedKeyCount ? i : 0]; }

// Only the caller's name is folded to lower case, so a table name with a capital in it would never
// match.
const NamedKey *FindNamedKey(const std::string &name) {
    for (const NamedKey &k : kNamedKeys) {
        const size_t n = std::strlen(k.name);
        // Equal lengths keep name[i] in range below and rule out prefixes: "f1" does not match
        // "f10".
        if (name.size() != n) continue;
        size_t i = 0;
        while (i < n && LowerAscii(name[i]) == k.name[i]) ++i;
        if (i == n) return &k;
    }
    return nullptr;
}

uint8_t UsScanCode(char c) {
    static const char *const rows[] = {
        // scan code 0x02.. for the number row, unshifted then shifted
        "1234567890-=", "!@#$%^&*()_+",
        // 0x10.. top letter row
        "qwertyuiop[]", "QWERTYUIOP{}",
        // 0x1E.. home row
        "asdfghjkl;'`", "ASDFGHJKL:\"~",
        // 0x2C.. bottom row
        "zxcvbnm,./", "ZXCVBNM<>?",
    };
    // Runs parallel to rows; a shifted row starts at the same code as its unshifted one.
    static const uint8_t firstScan[] = {0x02, 0x02, 0x10, 0x10, 0x1E, 0x1E, 0x2C, 0x2C};
    if (c == ' ') return 0x39;
    // This key's code does not follow on from the home row, which ends at 0x29, so it is handled
    // apart.
    if (c == '\\' || c == '|') return 0x2B;
    // strchr also finds the terminator, so a zero byte would match the first row at position 12
    // and give 0x0E.
    if (c == '\0') return 0;
    for (int r = 0; r < 8; ++r) {
        const char *p = std::strchr(rows[r], c);
        // For 'D', row 5 starts at 0x1E and the position is 2, giving 0x20.
        if (p != nullptr) return static_cast<uint8_t>(firstScan[r] + (p - rows[r]));
    }
    return 0;
}

// Existing entries in *out stay. A newline is not turned into Enter: it keeps character code 0x0A
// with scan code 0.
void ExpandTypedText(const std::string &text, std::vector<Keystroke> *out) {
    out->reserve(out->size() + text.size());
    for (char c : text) out->push_back(TypedStroke(c));
}

}  // namespace vlhost
