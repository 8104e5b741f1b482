// keypad_device.cpp - bouncing contacts of buttons and an encoder.
#include "keypad_device.h"

#include <algorithm>

namespace avrboard {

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
