// ps2_keyboard.h - a PS/2 keyboard (scan code set 2, US layout) on two
// open-drain lines: keystrokes given as BIOS pairs become the make and break
// codes a person's fingers give (Shift, Ctrl or Alt pressed around the key
// where the pair needs it), clocked out as 11-bit frames at 10-16.7 kHz with
// the device's timing; the host's request to send is seen and its byte
// clocked in and acknowledged; reset (0xFF: 0xFA, then 0xAA after the
// self-test), Set LEDs (0xED, mask), Echo and a resend request are
// answered. Seeded faults damage a share of the frames (parity, cut short,
// a glitch on the clock) and of the command replies (0xFE), and the model
// keeps which keystrokes went out whole.
#ifndef AVRBOARD_PS2_KEYBOARD_H
#define AVRBOARD_PS2_KEYBOARD_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace avrboard {

// The keyboard's side of the two lines. Set* release (true) or pull low
// (false) the keyboard's own driver; the levels read are the lines' (low
// while either side pulls them).
class Ps2Pins {
public:
    virtual ~Ps2Pins() = default;
    virtual void SetClock(bool released) = 0;
    virtual void SetData(bool released) = 0;
    virtual bool Clock() const = 0;
    virtual bool Data() const = 0;
};

struct Ps2Faults {
    uint32_t seed = 1;
    int parityPercent = 0;  // frames sent with the parity bit wrong
    int cutPercent = 0;     // frames that stop after a few bits
    int glitchPercent = 0;  // frames with one extra short edge on the clock
    int resendPercent = 0;  // host bytes answered with a resend request
};

class Ps2Keyboard {
public:
    static constexpr uint64_t kNever = UINT64_MAX;

    // Time is counted in cycles of the simulated part (cyclesPerUs a
    // microsecond). The clock rate is drawn from the seed, within 10-16.7 kHz.
    Ps2Keyboard(Ps2Pins *pins, uint64_t cyclesPerUs, const Ps2Faults &faults = Ps2Faults());

    // Queues the key presses that give the keystroke; false (nothing
    // queued) if no key of a US keyboard gives it.
    bool Type(uint8_t charCode, uint8_t scanCode);
    // Presses and releases Caps Lock (it gives no keystroke).
    void TapCapsLock();
    // As when plugged in: the self-test's result (0xAA) goes out unasked.
    void PowerUp() { selfTestAt_ = 0; }

    // Acts on everything due by now, and on the host's lines as they are.
    // Call it at the time returned, and whenever the host changes a line.
    // Returns when to call it next (kNever: only on a change by the host).
    uint64_t Run(uint64_t now);

    // The LEDs the host last set (bit 2 Caps Lock); 0 after a reset.
    uint8_t Leds() const { return leds_; }
    // Nothing to send, nothing under way.
    bool Quiet() const;
    // Whether every frame of keystroke i (in Type order) went out whole.
    bool Intact(size_t i) const { return keys_[i].intact; }
    size_t Keystrokes() const { return keys_.size(); }
    // The bytes the host sent, in order (resent ones again).
    const std::vector<uint8_t> &HostBytes() const { return hostBytes_; }
    int Resets() const { return resets_; }
    // Requests to send whose clock was held low for less than 100 us.
    int ShortRequests() const { return shortRequests_; }
    int FaultedFrames() const { return faulted_; }
    double ClockKhz() const;

private:
    enum class Act : uint8_t { Check, Data0, Data1, Clock0, Clock1, Sample, Ack, Done };
    struct Step {
        uint64_t at;
        Act act;
    };
    struct Frame {
        uint8_t byte;
        int key;  // keystroke index, -1 for a reply
    };
    struct Key {
        bool intact = true;
    };
    enum class State : uint8_t { Idle, Sending, Receiving };

    void Queue(uint8_t byte, int key) { out_.push_back(Frame{byte, key}); }
    void Press(uint8_t code, bool e0, int key);
    void Release(uint8_t code, bool e0, int key);
    void StartFrame(uint64_t now);
    void StartReceive(uint64_t now);
    void Execute(const Step &s, uint64_t now);
    void FinishSend(uint64_t now);
    void FinishReceive(uint64_t now);
    void Reply(uint8_t byte);
    bool Chance(int percent);
    uint64_t Us(double us) const { return static_cast<uint64_t>(us * static_cast<double>(cyclesPerUs_)); }

    Ps2Pins *pins_;
    uint64_t cyclesPerUs_;
    Ps2Faults faults_;
    std::mt19937 rng_;
    uint64_t half_;  // half a clock period, cycles

    State state_ = State::Idle;
    std::vector<Step> steps_;
    size_t step_ = 0;
    Frame frame_{0, -1};
    bool frameFaulted_ = false;
    bool clockReleased_ = true;
    bool fromReplies_ = false;  // the frame under way is a reply
    uint64_t quietUntil_ = 0;       // no frame starts before
    uint64_t hostClockLowAt_ = kNever;
    uint64_t selfTestAt_ = kNever;  // when the self-test result goes out
    uint16_t rxBits_ = 0;
    int rxCount_ = 0;
    bool expectLeds_ = false;
    uint8_t leds_ = 0;
    uint8_t lastSent_ = 0xAA;

    std::deque<Frame> replies_;  // go before the key codes
    std::deque<Frame> out_;
    std::vector<Key> keys_;
    std::vector<uint8_t> hostBytes_;
    int resets_ = 0;
    int shortRequests_ = 0;
    int faulted_ = 0;
};

}  // namespace avrboard

#endif  // AVRBOARD_PS2_KEYBOARD_H
