// VL_HOSTSDLMAP.h - the PC port's pure translations between SDL2 and the host
// device (internal): SDL keys and text to BIOS-style keystrokes, SDL mouse
// buttons to the pointer's button mask, and the integer-scaled, letterboxed
// placement of the 320x240 image in the window. Nothing here needs a display.
#ifndef VL_HOSTSDLMAP_H
#define VL_HOSTSDLMAP_H

#include <SDL_keycode.h>

#include <cstdint>
#include <vector>

#include "VL_HOSTKEYS.h"

namespace vlhost {

// Turns SDL key and text events into keystrokes so that every key press is
// delivered exactly once:
// - printable characters (ASCII 0x20..0x7E) come from text input only, so
//   the desktop's keyboard layout, Shift and Caps Lock decide the character;
//   their key-down events are ignored;
// - keys without a printable character (Enter, Esc, Backspace, Tab, the
//   cursor and paging keys, Insert, Delete, F1..F12, keypad Enter, keypad
//   navigation with Num Lock off) come from key-down events;
// - a printable key pressed with Ctrl or the left Alt is taken from its
//   key-down event as the BIOS gives it (Ctrl+letter: control character and
//   the letter's scan code; Alt+key: character 0 and the key's scan code;
//   Ctrl with any other key: nothing), and the text event that may follow it
//   is dropped. Right Alt is left to the layout (it is AltGr on many).
class KeyTranslator {
public:
    void KeyDown(SDL_Keycode sym, uint16_t mod, std::vector<Keystroke> *out);
    void KeyUp();
    void TextInput(const char *utf8, std::vector<Keystroke> *out);

private:
    bool dropNextText_ = false;
};

// Where the 320x240 image lies in an output of the given size: the largest
// integer scale that fits (at least 1), centred; the rest is black. An output
// smaller than the image at scale 1 gives negative offsets (still centred).
struct Layout {
    int scale = 1;
    int offsetX = 0;
    int offsetY = 0;
    int outputWidth = 320;
    int outputHeight = 240;
};
Layout ComputeLayout(int outputWidth, int outputHeight);

// A mouse position in window coordinates (windowWidth x windowHeight, which
// differ from the output's pixels on high-density displays) to logical
// pixels. Positions in the letterbox or outside the window map to logical
// positions outside 0..319 x 0..239 (negative left of and above the image)
// and are delivered as they are, limited to the INT16 range.
void WindowToLogical(const Layout &layout, int windowWidth, int windowHeight, int wx, int wy, int16_t *x,
                     int16_t *y);

// SDL button numbers and state masks to the pointer's mask: bit 0 primary
// (left), bit 1 right, bit 2 middle; other buttons are not reported.
uint8_t ButtonBit(uint8_t sdlButton);
uint8_t ButtonMask(uint32_t sdlButtonState);

}  // namespace vlhost

#endif  // VL_HOSTSDLMAP_H
