// VL_HOSTSDLMAP.cpp - SDL2 keys, text and mouse buttons to the host device's
// keystrokes and button mask, and the letterboxed placement of the image.
#include "VL_HOSTSDLMAP.h"

#include <SDL_mouse.h>

#include <algorithm>

#include "VL_HOSTDEV.h"

namespace vlhost {

namespace {

struct KeyEntry {
    SDL_Keycode sym;
    KeyId key;
};

// Keys without a printable character, as the BIOS reports them.
const KeyEntry kPlainKeys[] = {
    {SDLK_RETURN, KeyId::Enter},   {SDLK_KP_ENTER, KeyId::Enter}, {SDLK_ESCAPE, KeyId::Esc},
    {SDLK_BACKSPACE, KeyId::Backspace}, {SDLK_UP, KeyId::Up},     {SDLK_DOWN, KeyId::Down},
    {SDLK_LEFT, KeyId::Left},      {SDLK_RIGHT, KeyId::Right},    {SDLK_PAGEUP, KeyId::PgUp},
    {SDLK_PAGEDOWN, KeyId::PgDn},  {SDLK_HOME, KeyId::Home},      {SDLK_END, KeyId::End},
    {SDLK_INSERT, KeyId::Insert},  {SDLK_DELETE, KeyId::Delete},
};

// The keypad's navigation keys while Num Lock is off (with Num Lock on they
// type digits through text input).
const KeyEntry kKeypadKeys[] = {
    {SDLK_KP_8, KeyId::Up},   {SDLK_KP_2, KeyId::Down}, {SDLK_KP_4, KeyId::Left},
    {SDLK_KP_6, KeyId::Right}, {SDLK_KP_9, KeyId::PgUp}, {SDLK_KP_3, KeyId::PgDn},
    {SDLK_KP_7, KeyId::Home}, {SDLK_KP_1, KeyId::End},  {SDLK_KP_0, KeyId::Insert},
    {SDLK_KP_PERIOD, KeyId::Delete},
};

template <size_t N>
const KeyEntry *Find(const KeyEntry (&table)[N], SDL_Keycode sym) {
    for (const KeyEntry &e : table) {
        if (e.sym == sym) return &e;
    }
    return nullptr;
}

// Scan code of a function key with modifiers, BIOS style: F1..F10 are
// 3B..44, with Shift 54..5D, with Ctrl 5E..67, with Alt 68..71 (so Alt+F4 is
// 6B); F11 and F12 are 85/86, with Shift 87/88, Ctrl 89/8A, Alt 8B/8C. Alt
// wins over Ctrl, Ctrl over Shift.
int FunctionKeyScan(SDL_Keycode sym, uint16_t mod) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    const bool alt = (mod & KMOD_ALT) != 0;
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        const int base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : KeyOf(KeyId::F1).scanCode;
        return base + static_cast<int>(sym - SDLK_F1);
    }
    if (sym == SDLK_F11 || sym == SDLK_F12) {
        const int base = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
        return base + (sym == SDLK_F12 ? 1 : 0);
    }
    return -1;
}

long FloorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int16_t ToInt16(long v) { return static_cast<int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

void KeyTranslator::KeyDown(SDL_Keycode sym, uint16_t mod, std::vector<Keystroke> *out) {
    dropNextText_ = false;
    auto push = [out](int charCode, int scanCode) {
        Keystroke k;
        k.charCode = static_cast<uint8_t>(charCode);
        k.scanCode = static_cast<uint8_t>(scanCode);
        out->push_back(k);
    };

    const int fScan = FunctionKeyScan(sym, mod);
    if (fScan >= 0) {
        push(0x00, fScan);
        return;
    }
    if (sym == SDLK_TAB) {
        out->push_back(StrokeOf((mod & KMOD_SHIFT) != 0 ? KeyId::ShiftTab : KeyId::Tab));
        return;
    }
    if (const KeyEntry *e = Find(kPlainKeys, sym)) {
        out->push_back(StrokeOf(e->key));
        return;
    }
    if ((mod & KMOD_NUM) == 0) {
        if (const KeyEntry *e = Find(kKeypadKeys, sym)) {
            out->push_back(StrokeOf(e->key));
            return;
        }
    }
    if (sym < 0x20 || sym > 0x7E) return;  // modifiers, keypad digits and the rest

    // A printable key: its character comes from text input, unless Ctrl or
    // the left Alt is held.
    if ((mod & (KMOD_RALT | KMOD_MODE)) != 0) return;  // AltGr: the layout decides
    const char c = static_cast<char>(sym);
    if ((mod & KMOD_LALT) != 0) {
        dropNextText_ = true;
        const uint8_t scan = UsScanCode(c);
        if (scan != 0) push(0x00, scan);
    } else if ((mod & KMOD_CTRL) != 0) {
        dropNextText_ = true;
        if ((c >= 'a' && c <= 'z') || c == '[' || c == '\\' || c == ']') {
            push(c & 0x1F, UsScanCode(c));
        }
    }
}

void KeyTranslator::KeyUp() { dropNextText_ = false; }

void KeyTranslator::TextInput(const char *utf8, std::vector<Keystroke> *out) {
    if (dropNextText_) {
        dropNextText_ = false;
        return;
    }
    if (utf8 == nullptr) return;
    // Only printable ASCII: the bytes of other characters (0x80 and above in
    // UTF-8) are skipped.
    for (const char *p = utf8; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c > 0x7E) continue;
        out->push_back(TypedStroke(static_cast<char>(c)));
    }
}

Layout ComputeLayout(int outputWidth, int outputHeight) {
    Layout l;
    l.outputWidth = outputWidth;
    l.outputHeight = outputHeight;
    l.scale = std::max(1, std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight));
    l.offsetX = (outputWidth - kScreenWidth * l.scale) / 2;
    l.offsetY = (outputHeight - kScreenHeight * l.scale) / 2;
    return l;
}

void WindowToLogical(const Layout &layout, int windowWidth, int windowHeight, int wx, int wy, int16_t *x,
                     int16_t *y) {
    long ox = wx;
    long oy = wy;
    // Window coordinates to output pixels where the two differ.
    if (windowWidth > 0 && windowWidth != layout.outputWidth) {
        ox = FloorDiv(static_cast<long>(wx) * layout.outputWidth, windowWidth);
    }
    if (windowHeight > 0 && windowHeight != layout.outputHeight) {
        oy = FloorDiv(static_cast<long>(wy) * layout.outputHeight, windowHeight);
    }
    const long scale = layout.scale > 0 ? layout.scale : 1;
    *x = ToInt16(FloorDiv(ox - layout.offsetX, scale));
    *y = ToInt16(FloorDiv(oy - layout.offsetY, scale));
}

uint8_t ButtonBit(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0x01;
        case SDL_BUTTON_RIGHT: return 0x02;
        case SDL_BUTTON_MIDDLE: return 0x04;
        default: return 0x00;
    }
}

uint8_t ButtonMask(uint32_t sdlButtonState) {
    uint8_t mask = 0;
    if ((sdlButtonState & SDL_BUTTON_LMASK) != 0) mask |= 0x01;
    if ((sdlButtonState & SDL_BUTTON_RMASK) != 0) mask |= 0x02;
    if ((sdlButtonState & SDL_BUTTON_MMASK) != 0) mask |= 0x04;
    return mask;
}

}  // namespace vlhost
