// ps2_simavr.h - the PS/2 keyboard model on a simulated part's two pins,
// with the pull-ups a real board has: a line is low while the part drives
// it low (the pin an output at 0) or the keyboard pulls it, high otherwise.
// The keyboard's timed actions run from a simavr cycle timer, and every
// change the part makes to the lines' ports runs it too (its request to
// send). The hook for a board: construct it after the firmware is loaded,
// Attach the keyboard, and Kick after each Type or TapCapsLock.
#ifndef AVRBOARD_PS2_SIMAVR_H
#define AVRBOARD_PS2_SIMAVR_H

#include <cstdint>
#include <string>

#include "ps2_keyboard.h"

struct avr_t;
struct avr_irq_t;

namespace avrboard {

class Ps2SimavrPins : public Ps2Pins {
public:
    struct Pin {
        char port;  // 'B', 'D', ...
        int bit;
    };
    // The firmware's pins for the part: clock PD2 and data PD4 on the
    // ATmega328P family, PE4 and PG5 on the ATmega2560 family.
    static Pin DefaultClock(const std::string &mcu);
    static Pin DefaultData(const std::string &mcu);

    Ps2SimavrPins(avr_t *avr, Pin clock, Pin data);
    ~Ps2SimavrPins() override;
    Ps2SimavrPins(const Ps2SimavrPins &) = delete;
    Ps2SimavrPins &operator=(const Ps2SimavrPins &) = delete;

    void Attach(Ps2Keyboard *keyboard);
    // Runs the keyboard now (after keys were queued) and schedules it.
    void Kick();

    void SetClock(bool released) override;
    void SetData(bool released) override;
    bool Clock() const override { return Level(clock_); }
    // The cycle of the keyboard's last falling clock edge (0 before one).
    uint64_t LastClockFall() const { return lastFall_; }
    bool Data() const override { return Level(data_); }

    // Internal (simavr callbacks).
    struct Line;
    struct Watch {
        Ps2SimavrPins *self;
        Line *line;
        bool direction;  // the DDR register's notice, else PORT's
    };
    void PortChanged(const Watch &w, uint32_t value);
    uint64_t TimerFired();

    struct Line {
        Pin pin;
        avr_irq_t *irq = nullptr;
        bool released = true;  // the keyboard's side
        // The part's side, from the registers' notices (they come before
        // the port's state reads the new value).
        bool output = false;
        bool high = false;
        Watch watches[2];
    };

private:
    bool PartPulls(const Line &l) const { return l.output && !l.high; }
    bool Level(const Line &l) const { return l.released && !PartPulls(l); }
    void Drive(const Line &l);
    void Schedule(uint64_t next);

    avr_t *avr_;
    Line clock_;
    Line data_;
    Ps2Keyboard *keyboard_ = nullptr;
    bool running_ = false;  // inside the keyboard's Run: no re-entry
    uint64_t lastFall_ = 0;
};

}  // namespace avrboard

#endif  // AVRBOARD_PS2_SIMAVR_H
