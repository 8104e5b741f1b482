// ps2_keyboard.cpp - the PS/2 keyboard model.
#include "ps2_keyboard.h"

#include <algorithm>
#include <cstring>

#include "VL_HOSTKEYS.h"

namespace avrboard {

namespace {

// The US keyboard's character keys: set 2 code, without and with Shift.
struct CharKey {
    uint8_t code;
    char plain;
    char shifted;
};
const CharKey kCharKeys[] = {
    {0x0E, '`', '~'},  {0x16, '1', '!'},  {0x1E, '2', '@'},  {0x26, '3', '#'}, {0x25, '4', '$'},
    {0x2E, '5', '%'},  {0x36, '6', '^'},  {0x3D, '7', '&'},  {0x3E, '8', '*'}, {0x46, '9', '('},
    {0x45, '0', ')'},  {0x4E, '-', '_'},  {0x55, '=', '+'},  {0x15, 'q', 'Q'}, {0x1D, 'w', 'W'},
    {0x24, 'e', 'E'},  {0x2D, 'r', 'R'},  {0x2C, 't', 'T'},  {0x35, 'y', 'Y'}, {0x3C, 'u', 'U'},
    {0x43, 'i', 'I'},  {0x44, 'o', 'O'},  {0x4D, 'p', 'P'},  {0x54, '[', '{'}, {0x5B, ']', '}'},
    {0x5D, '\\', '|'}, {0x1C, 'a', 'A'},  {0x1B, 's', 'S'},  {0x23, 'd', 'D'}, {0x2B, 'f', 'F'},
    {0x34, 'g', 'G'},  {0x33, 'h', 'H'},  {0x3B, 'j', 'J'},  {0x42, 'k', 'K'}, {0x4B, 'l', 'L'},
    {0x4C, ';', ':'},  {0x52, '\'', '"'}, {0x1A, 'z', 'Z'},  {0x22, 'x', 'X'}, {0x21, 'c', 'C'},
    {0x2A, 'v', 'V'},  {0x32, 'b', 'B'},  {0x31, 'n', 'N'},  {0x3A, 'm', 'M'}, {0x41, ',', '<'},
    {0x49, '.', '>'},  {0x4A, '/', '?'},  {0x29, ' ', ' '},
};

// Keys with a keystroke of their own: (character, scan code) -> set 2 code.
struct NamedKey {
    uint8_t charCode;
    uint8_t scanCode;
    uint8_t code;
    // The code goes out after an 0xE0 prefix, both on press and on release.
    bool e0;
    bool shift;
};
// Type searches this table before its Ctrl rule, and both numbers must match: character 0x0D with
// scan code 0x1C is Enter, while 0x0D with the scan code of M falls through to Ctrl+M.
const NamedKey kNamedKeys[] = {
    {0x0D, 0x1C, 0x5A, false, false}, {0x1B, 0x01, 0x76, false, false}, {0x08, 0x0E, 0x66, false, false},
    {0x09, 0x0F, 0x0D, false, false}, {0x00, 0x0F, 0x0D, false, true},  {0x00, 0x48, 0x75, true, false},
    {0x00, 0x50, 0x72, true, false},  {0x00, 0x4B, 0x6B, true, false},  {0x00, 0x4D, 0x74, true, false},
    {0x00, 0x49, 0x7D, true, false},  {0x00, 0x51, 0x7A, true, false},  {0x00, 0x47, 0x6C, true, false},
    {0x00, 0x4F, 0x69, true, false},  {0x00, 0x52, 0x70, true, false},  {0x00, 0x53, 0x71, true, false},
};

// F1..F12 in set 2.
const uint8_t kFunctionCodes[12] = {0x05, 0x06, 0x04, 0x0C, 0x03, 0x0B, 0x83, 0x0A, 0x01, 0x09, 0x78, 0x07};

const uint8_t kLeftShift = 0x12, kLeftCtrl = 0x14, kLeftAlt = 0x11, kCapsLock = 0x58;
const uint8_t kAck = 0xFA, kResend = 0xFE, kSelfTestPassed = 0xAA;

// Finds a key by either of its characters; the caller works out whether Shift is needed. Null for
// a character on no key.
const CharKey *FindChar(char c) {
    for (const CharKey &k : kCharKeys) {
        if (k.plain == c || k.shifted == c) return &k;
    }
    return nullptr;
}

// The character key whose unshifted character has this BIOS scan code.
const CharKey *FindScan(uint8_t scan) {
    for (const CharKey &k : kCharKeys) {
        if (vlhost::UsScanCode(k.plain) == scan) return &k;
    }
    return nullptr;
}

}  // namespace

Ps2Keyboard::Ps2Keyboard(Ps2Pins *pins, uint64_t cyclesPerUs, const Ps2Faults &faults)
    : pins_(pins), cyclesPerUs_(cyclesPerUs), faults_(faults), rng_(faults.seed) {
    // 10 to 16.7 kHz: half a period of 30 to 50 us.
    half_ = Us(30.0 + static_cast<double>(rng_() % 2001) / 100.0);
    // True releases a line and false pulls it low, so a released line that reads low is held by
    // the host.
    pins_->SetClock(true);
    pins_->SetData(true);
}

double Ps2Keyboard::ClockKhz() const {
    return static_cast<double>(cyclesPerUs_) * 1000.0 / static_cast<double>(2 * half_);
}

// At 0 percent no random number is drawn, so a fault that is switched off does not shift the draws
// that follow.
bool Ps2Keyboard::Chance(int percent) { return percent > 0 && static_cast<int>(rng_() % 100) < percent; }

// Each byte carries the index of its keystroke, so that damage to any one of them marks the whole
// keystroke.
void Ps2Keyboard::Press(uint8_t code, bool e0, int key) {
    if (e0) Queue(0xE0, key);
    Queue(code, key);
}

// The prefix comes before 0xF0: cursor up is pressed as E0 75 and released as E0 F0 75.
void Ps2Keyboard::Release(uint8_t code, bool e0, int key) {
    if (e0) Queue(0xE0, key);
    Queue(0xF0, key);
    Queue(code, key);
}

// Tries the named keys, then function and Alt keys, then printable characters, then Ctrl. Nothing
// is queued until a key is found, so false leaves the keyboard unchanged.
bool Ps2Keyboard::Type(uint8_t charCode, uint8_t scanCode) {
    uint8_t code = 0;
    bool e0 = false;
    uint8_t modifier = 0;  // held around the key
    bool found = false;
    for (const NamedKey &k : kNamedKeys) {
        if (k.charCode == charCode && k.scanCode == scanCode) {
            code = k.code;
            e0 = k.e0;
            modifier = k.shift ? kLeftShift : 0;
            found = true;
            break;
        }
    }
    if (!found && charCode == 0) {
        // F1..F10 plain, with Shift, Ctrl, Alt; F11 and F12 the same.
        static const uint8_t kBases[4] = {0x3B, 0x54, 0x5E, 0x68};
        static const uint8_t kBases11[4] = {0x85, 0x87, 0x89, 0x8B};
        static const uint8_t kMods[4] = {0, kLeftShift, kLeftCtrl, kLeftAlt};
        for (int m = 0; m < 4 && !found; ++m) {
            // The four ranges of ten do not overlap. Scan code 0x56 lies in the one from 0x54, at
            // index 2, and gives F3 with Shift.
            if (scanCode >= kBases[m] && scanCode < kBases[m] + 10) {
                code = kFunctionCodes[scanCode - kBases[m]];
                modifier = kMods[m];
                found = true;
            } else if (scanCode == kBases11[m] || scanCode == kBases11[m] + 1) {
                // Scan code 0x8A is the second of the pair at 0x89: index 11, F12 with Ctrl.
                code = kFunctionCodes[10 + scanCode - kBases11[m]];
                modifier = kMods[m];
                found = true;
            }
        }
        if (!found) {
            if (const CharKey *k = FindScan(scanCode)) {  // Alt and a character key
                code = k->code;
                modifier = kLeftAlt;
                found = true;
            }
        }
    }
    if (!found && charCode >= 0x20 && charCode <= 0x7E) {
        const char c = static_cast<char>(charCode);
        const CharKey *k = FindChar(c);
        // The scan code must be the one this layout gives the character; a character paired with
        // another key's scan code is refused.
        if (k != nullptr && vlhost::UsScanCode(c) == scanCode) {
            // Space stands in both columns of the table, and the second test keeps it unshifted.
            bool shift = k->shifted == c && k->plain != c;
            const bool letter = k->plain >= 'a' && k->plain <= 'z';
            // With the lock on, 'A' is typed without Shift and 'a' with it; digits and signs keep
            // their own rule. The state is the one the host last set through the LEDs.
            if (letter && (leds_ & 0x04) != 0) shift = !shift;  // Caps Lock is on
            code = k->code;
            modifier = shift ? kLeftShift : 0;
            found = true;
        }
    }
    if (!found && charCode > 0 && charCode < 0x20) {
        // Ctrl and a letter or [ \ ].
        const char c = static_cast<char>(charCode | 0x60);
        const char b = static_cast<char>(charCode | 0x40);
        // Character 0x03 gives 'c', a letter. 0x1B gives '{' in c, which is no letter, and '[' in
        // b, which is accepted. Anything else becomes 0 and is refused.
        const char plain = (c >= 'a' && c <= 'z') ? c : (b == '[' || b == '\\' || b == ']') ? b : 0;
        const CharKey *k = plain != 0 ? FindChar(plain) : nullptr;
        if (k != nullptr && vlhost::UsScanCode(plain) == scanCode) {
            code = k->code;
            modifier = kLeftCtrl;
            found = true;
        }
    }
    if (!found) return false;
    const int key = static_cast<int>(keys_.size());
    keys_.push_back(Key());
    // The modifier encloses the key: 'A' without Caps Lock goes out as 12 1C F0 1C F0 12.
    if (modifier != 0) Press(modifier, false, key);
    Press(code, e0, key);
    Release(code, e0, key);
    if (modifier != 0) Release(modifier, false, key);
    return true;
}

// Does not touch leds_: Type sees Caps Lock as on only once the host has answered with an LED
// command.
void Ps2Keyboard::TapCapsLock() {
    const int key = static_cast<int>(keys_.size());
    keys_.push_back(Key());
    Press(kCapsLock, false, key);
    Release(kCapsLock, false, key);
}

// A pending self-test result counts as work to come. The gap after the last frame does not: the
// keyboard is quiet as soon as that frame ends.
bool Ps2Keyboard::Quiet() const {
    return state_ == State::Idle && out_.empty() && replies_.empty() && selfTestAt_ == kNever;
}

// Lays out the whole frame as timed steps, which Run then executes. One of the queues must hold a
// frame; replies to the host go ahead of keystrokes.
void Ps2Keyboard::StartFrame(uint64_t now) {
    fromReplies_ = !replies_.empty();
    std::deque<Frame> &q = fromReplies_ ? replies_ : out_;
    frame_ = q.front();
    q.pop_front();
    bool bits[11];
    bits[0] = false;
    int ones = 0;
    for (int i = 0; i < 8; ++i) {
        bits[1 + i] = ((frame_.byte >> i) & 1) != 0;
        ones += bits[1 + i] ? 1 : 0;
    }
    // 0x1C has three ones, so its parity bit is 0; 0x12 has two, so its parity bit is 1.
    bits[9] = (ones & 1) == 0;  // odd parity
    bits[10] = true;
    int count = 11;
    int glitchBit = -1;
    frameFaulted_ = false;
    // A frame gets at most one kind of fault, and a later kind is drawn only if the earlier ones
    // missed.
    if (Chance(faults_.parityPercent)) {
        bits[9] = !bits[9];
        frameFaulted_ = true;
    } else if (Chance(faults_.cutPercent)) {
        // 1 to 10 bits, so at least the stop bit is missing.
        count = 1 + static_cast<int>(rng_() % 10);
        frameFaulted_ = true;
    } else if (Chance(faults_.glitchPercent)) {
        glitchBit = static_cast<int>(rng_() % 11);
        frameFaulted_ = true;
    }
    // A quarter of the clock period. Data changes a quarter before the clock falls and holds until
    // a quarter after it rises, so it is steady at both edges. With a half of 640 cycles, a bit
    // starting at 0 falls at 320, rises at 960 and ends at 1280.
    const uint64_t q4 = half_ / 2;
    const uint64_t pulse = Us(1.5);
    steps_.clear();
    step_ = 0;
    uint64_t t = now;
    for (int i = 0; i < count; ++i) {
        steps_.push_back({t, Act::Check});
        steps_.push_back({t, bits[i] ? Act::Data1 : Act::Data0});
        t += q4;
        steps_.push_back({t, Act::Clock0});
        const bool low = (rng_() & 1) != 0;
        // Noise a quarter to three quarters into the phase: nearer the
        // clock's own edges it merges with them.
        const uint64_t y = half_ / 4 + rng_() % (half_ / 2);
        if (i == glitchBit && low) {  // a short rise while the clock is low
            steps_.push_back({t + y, Act::Clock1});
            steps_.push_back({t + y + pulse, Act::Clock0});
        }
        t += half_;
        steps_.push_back({t, Act::Clock1});
        if (i == glitchBit && !low) {  // a short drop while it is high
            steps_.push_back({t + y, Act::Clock0});
            steps_.push_back({t + y + pulse, Act::Clock1});
        }
        t += q4;
    }
    // The frame ends after its last step, a glitch in its last bit included.
    for (const Step &s : steps_) t = std::max(t, s.at);
    steps_.push_back({t, Act::Data1});
    steps_.push_back({t, Act::Done});
    // A glitch in the high phase can lie beyond the start of the next bit: with a half of 640 it
    // comes 160 to 479 cycles after the rise, and the next bit starts at 320. The sort must be
    // stable, to keep Check before the data change and Done last among steps of equal time.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step &a, const Step &b) { return a.at < b.at; });
    state_ = State::Sending;
}

// The host already holds data low as the start bit, so ten clocks fetch the rest and an eleventh
// carries the acknowledgement.
void Ps2Keyboard::StartReceive(uint64_t now) {
    const uint64_t q4 = half_ / 2;
    steps_.clear();
    step_ = 0;
    rxBits_ = 0;
    rxCount_ = 0;
    uint64_t t = now + Us(40);
    for (int k = 0; k < 10; ++k) {  // data bits, parity, stop: read while the clock is high
        steps_.push_back({t, Act::Clock0});
        t += half_;
        steps_.push_back({t, Act::Clock1});
        // Samples land in rxBits_ in order of arrival: bits 0 to 7 are the data, bit 8 the parity,
        // bit 9 the stop bit.
        steps_.push_back({t + q4, Act::Sample});
        t += half_;
    }
    steps_.push_back({t, Act::Ack});
    t += q4;
    steps_.push_back({t, Act::Clock0});
    t += half_;
    steps_.push_back({t, Act::Clock1});
    t += q4;
    steps_.push_back({t, Act::Data1});
    steps_.push_back({t, Act::Done});
    state_ = State::Receiving;
}

void Ps2Keyboard::Execute(const Step &s, uint64_t now) {
    switch (s.act) {
        case Act::Check:
            // clockReleased_ keeps the keyboard's own low phase, a glitch for instance, from being
            // taken for the host's.
            if (clockReleased_ && !pins_->Clock()) {
                // The host holds the clock: give up the frame and send it
                // whole once the host lets go.
                pins_->SetData(true);
                (fromReplies_ ? replies_ : out_).push_front(frame_);
                // Leaving Sending drops the remaining steps. FinishSend is not reached, so a fault
                // planned for this frame is not counted, and the next try draws its faults anew.
                state_ = State::Idle;
                if (hostClockLowAt_ == kNever) hostClockLowAt_ = now;
            }
            break;
        case Act::Data0: pins_->SetData(false); break;
        case Act::Data1: pins_->SetData(true); break;
        case Act::Clock0:
            clockReleased_ = false;
            pins_->SetClock(false);
            break;
        case Act::Clock1:
            clockReleased_ = true;
            pins_->SetClock(true);
            break;
        case Act::Sample:
            rxBits_ = static_cast<uint16_t>(rxBits_ | (pins_->Data() ? 1u << rxCount_ : 0u));
            ++rxCount_;
            break;
        case Act::Ack:
            if ((rxBits_ & 0x200) != 0) pins_->SetData(false);  // only after a stop bit
            break;
        case Act::Done:
            if (state_ == State::Sending) {
                FinishSend(now);
            } else {
                FinishReceive(now);
            }
            break;
    }
}

void Ps2Keyboard::FinishSend(uint64_t now) {
    state_ = State::Idle;
    if (frameFaulted_) {
        ++faulted_;
        // Replies have key -1 and belong to no keystroke.
        if (frame_.key >= 0) keys_[static_cast<size_t>(frame_.key)].intact = false;
    }
    // A resend request is not remembered, so a host asking for a repeat gets the last real byte.
    if (frame_.byte != kResend) lastSent_ = frame_.byte;
    // At least the host's gap between two frames, so that a frame cut short
    // never runs into the next.
    quietUntil_ = now + Us(2200.0 + static_cast<double>(rng_() % 800));
}

void Ps2Keyboard::Reply(uint8_t byte) { replies_.push_back(Frame{byte, -1}); }

void Ps2Keyboard::FinishReceive(uint64_t now) {
    state_ = State::Idle;
    quietUntil_ = now + Us(1000);  // the keyboard's time to answer
    const uint8_t byte = static_cast<uint8_t>(rxBits_ & 0xFF);
    int ones = 0;
    // Eight data bits and the parity must hold an odd number of ones: 0xED has six, so its parity
    // bit must be 1.
    for (int i = 0; i < 9; ++i) ones += (rxBits_ >> i) & 1;
    hostBytes_.push_back(byte);
    // Returns before expectLeds_ is cleared, so a refused LED byte can be sent again without
    // repeating the command.
    if ((rxBits_ & 0x200) == 0 || (ones & 1) == 0 || Chance(faults_.resendPercent)) {
        Reply(kResend);
        return;
    }
    // A byte from 0x80 up is a command, not the LED argument: it ends the wait and is handled
    // below.
    if (expectLeds_ && byte < 0x80) {
        expectLeds_ = false;
        leds_ = static_cast<uint8_t>(byte & 0x07);
        Reply(kAck);
        return;
    }
    expectLeds_ = false;
    switch (byte) {
        case 0xFF:  // reset: what was queued is gone
            // Keystrokes still queued will not go out whole. Marking them damaged has Ps2Device
            // type the last one again instead of blaming the firmware.
            for (const Frame &f : out_) {
                if (f.key >= 0) keys_[static_cast<size_t>(f.key)].intact = false;
            }
            out_.clear();
            replies_.clear();
            leds_ = 0;
            ++resets_;
            Reply(kAck);
            selfTestAt_ = now + Us(50000);
            break;
        case 0xED:
            Reply(kAck);
            expectLeds_ = true;
            break;
        case 0xEE: Reply(0xEE); break;
        // Queued as a reply, so it goes out ahead of waiting keystrokes.
        case 0xFE: replies_.push_back(Frame{lastSent_, -1}); break;
        case 0xF2:
            Reply(kAck);
            Reply(0xAB);
            Reply(0x83);
            break;
        case 0xF4:
        case 0xF5:
        case 0xF6: Reply(kAck); break;
        default: Reply(kResend); break;
    }
}

// Does everything due by now and returns the cycle at which to call again, kNever if nothing is
// planned. A change of the lines by the host or a new keystroke needs a call of its own.
uint64_t Ps2Keyboard::Run(uint64_t now) {
    // When the host took the clock, for the length of its request to send.
    if (state_ == State::Sending && clockReleased_ && !pins_->Clock() && hostClockLowAt_ == kNever) {
        hostClockLowAt_ = now;
    }
    for (;;) {
        if (state_ != State::Idle) {
            while (state_ != State::Idle && step_ < steps_.size() && steps_[step_].at <= now) {
                const Step s = steps_[step_++];
                // Each step gets its planned time, not the time of the call, so a late call does
                // not stretch what follows.
                Execute(s, s.at);
            }
            // Done is the last step and sets Idle, so in any other state step_ still points at a
            // step.
            if (state_ != State::Idle) return steps_[step_].at;
        }
        if (selfTestAt_ <= now) {
            selfTestAt_ = kNever;
            Reply(kSelfTestPassed);
        }
        if (!pins_->Clock()) {  // the host inhibits
            if (hostClockLowAt_ == kNever) hostClockLowAt_ = now;
            // While the clock is held only the self-test has a time of its own; queued frames wait
            // for the host to let go.
            return selfTestAt_;
        }
        // The clock was held and is now free with data low. Tested before the queues and the gap,
        // so a host's command goes ahead of waiting frames.
        if (hostClockLowAt_ != kNever && !pins_->Data()) {  // request to send
            // A request held under 100 us, 1600 cycles at 16 per us, is counted but still served.
            if (now - hostClockLowAt_ < Us(100)) ++shortRequests_;
            hostClockLowAt_ = kNever;
            StartReceive(now);
            continue;
        }
        // The host let go without a request, so the time it took the clock no longer matters.
        hostClockLowAt_ = kNever;
        if (out_.empty() && replies_.empty()) return selfTestAt_;
        // Wakes for whichever is first, so a self-test due within the gap is not late.
        if (now < quietUntil_) return std::min(quietUntil_, selfTestAt_);
        // The loop goes round again and executes the steps due at once.
        StartFrame(now);
    }
}

}  // namespace avrboard
