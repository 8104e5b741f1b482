// keypad_device.h - push buttons and a rotary encoder with a push switch,
// as the firmware's pins see them: each contact closes to ground (the pin
// reads low) and bounces for a random few milliseconds on every change.
// An encoder step is the encoder's four-phase sequence on contacts A and
// B, phase by phase, each change bouncing. Time is the caller's, in CPU
// cycles; seeded; knows nothing of simavr.
#ifndef AVRBOARD_KEYPAD_DEVICE_H
#define AVRBOARD_KEYPAD_DEVICE_H

#include <cstdint>
#include <random>
#include <vector>

namespace avrboard {

struct KeypadOptions {
    uint32_t seed = 1;
    uint32_t frequency = 16000000;  // cycles a second
    int bounceMaxUs = 5000;         // a change bounces for up to this long
    int phaseMs = 8;                // time between two phases of an encoder step
};

// What a person does on the keypad to give one keystroke.
struct KeypadAction {
    enum Kind { None, Button, Clockwise, Anticlockwise, Push } kind = None;
    int button = -1;  // for Button
};

// The keystrokes ((ScanCode << 8) | CharCode) of a firmware's keypad: the
// buttons' table (button 0 first) and the encoder's (clockwise,
// anticlockwise, push). Default() is the firmware's default tables.
struct KeypadKeys {
    std::vector<uint16_t> buttons;
    uint16_t encoder[3] = {0, 0, 0};
    static KeypadKeys Default();
    // The action that gives `key`: a button if one has it, else the
    // encoder; None when the keypad cannot give it (a script line to refuse).
    KeypadAction ActionFor(uint16_t key) const;
};

class KeypadDevice {
public:
    // Contacts: buttons 0..7, then the encoder's A, B and push switch.
    static constexpr int kButtons = 8;
    static constexpr int kA = 8, kB = 9, kPush = 10, kContacts = 11;

    explicit KeypadDevice(const KeypadOptions &options = KeypadOptions());

    // A contact closes (or opens) at `now`, bouncing from then on.
    void Set(int contact, bool closed, uint64_t now);
    // One detent clockwise (+1: A closes first) or anticlockwise (-1),
    // starting at `now`; returns the time the last phase settles.
    uint64_t Step(int direction, uint64_t now);
    // Carries out an action starting at `now`: a button or the push held
    // for holdMs, or one detent; returns the time every contact has settled.
    uint64_t Perform(const KeypadAction &action, uint64_t now, int holdMs);
    // A pin's level at `now`: false (low) while the contact is closed.
    bool PinHigh(int contact, uint64_t now) const;
    // When every change given so far has stopped bouncing.
    uint64_t settled() const { return settled_; }

private:
    struct Edge {
        uint64_t at;
        bool closed;
    };
    KeypadOptions opt_;
    std::mt19937 rng_;
    std::vector<Edge> edges_[kContacts];  // in time order; before the first, open
    uint64_t settled_ = 0;
};

}  // namespace avrboard

#endif  // AVRBOARD_KEYPAD_DEVICE_H
