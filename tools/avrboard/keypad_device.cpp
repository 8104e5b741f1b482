// keypad_device.cpp - bouncing contacts of buttons and an encoder.
#include "keypad_device.h"

#include <algorithm>

namespace avrboard {

KeypadKeys KeypadKeys::Default() {
    KeypadKeys k;
    // Up, Down, Left, Right, Enter, Esc, Tab, Shift+Tab; the encoder Tab,
    // Shift+Tab and Enter.
    k.buttons = {0x4800, 0x5000, 0x4B00, 0x4D00, 0x1C0D, 0x011B, 0x0F09, 0x0F00};
    k.encoder[0] = 0x0F09;
    k.encoder[1] = 0x0F00;
    k.encoder[2] = 0x1C0D;
    return k;
}

KeypadAction KeypadKeys::ActionFor(uint16_t key) const {
    KeypadAction a;
    if (key == 0) return a;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == key) {
            a.kind = KeypadAction::Button;
            a.button = static_cast<int>(i);
            return a;
        }
    }
    if (encoder[0] == key) a.kind = KeypadAction::Clockwise;
    else if (encoder[1] == key) a.kind = KeypadAction::Anticlockwise;
    else if (encoder[2] == key) a.kind = KeypadAction::Push;
    return a;
}

uint64_t KeypadDevice::Perform(const KeypadAction &action, uint64_t now, int holdMs) {
    const uint64_t hold = static_cast<uint64_t>(holdMs) * (opt_.frequency / 1000);
    switch (action.kind) {
        case KeypadAction::Button:
        case KeypadAction::Push: {
            const int c = action.kind == KeypadAction::Push ? kPush : action.button;
            Set(c, true, now);
            Set(c, false, now + hold);
            return settled_;
        }
        case KeypadAction::Clockwise: return Step(1, now);
        case KeypadAction::Anticlockwise: return Step(-1, now);
        case KeypadAction::None: break;
    }
    return now;
}

KeypadDevice::KeypadDevice(const KeypadOptions &options) : opt_(options), rng_(options.seed) {}

void KeypadDevice::Set(int contact, bool closed, uint64_t now) {
    std::vector<Edge> &e = edges_[contact];
    // A change cuts short whatever bounce of the last one is still to come.
    while (!e.empty() && e.back().at >= now) e.pop_back();
    const uint64_t usCycles = opt_.frequency / 1000000;
    const uint64_t end = now + std::uniform_int_distribution<uint64_t>(0, opt_.bounceMaxUs)(rng_) * usCycles;
    // The contact chatters between the two levels, in pieces of 20 to
    // 600 us, and comes to rest at the new level at `end`.
    uint64_t t = now;
    bool level = closed;
    while (t < end) {
        e.push_back({t, level});
        t += std::uniform_int_distribution<uint64_t>(20, 600)(rng_) * usCycles;
        level = !level;
    }
    e.push_back({std::max(t, end), closed});
    settled_ = std::max(settled_, e.back().at);
}

uint64_t KeypadDevice::Step(int direction, uint64_t now) {
    const uint64_t phase = opt_.phaseMs * (opt_.frequency / 1000);
    const int first = direction > 0 ? kA : kB;
    const int second = direction > 0 ? kB : kA;
    Set(first, true, now);
    Set(second, true, now + phase);
    Set(first, false, now + 2 * phase);
    Set(second, false, now + 3 * phase);
    return settled_;
}

bool KeypadDevice::PinHigh(int contact, uint64_t now) const {
    const std::vector<Edge> &e = edges_[contact];
    // The last edge at or before now.
    auto it = std::upper_bound(e.begin(), e.end(), now, [](uint64_t t, const Edge &x) { return t < x.at; });
    if (it == e.begin()) return true;
    return !(it - 1)->closed;
}

}  // namespace avrboard
