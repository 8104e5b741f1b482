// ps2_simavr.cpp - the PS/2 keyboard model on simavr's port pins.
#include "ps2_simavr.h"

#include <simavr/avr_ioport.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_cycle_timers.h>
#include <simavr/sim_irq.h>

namespace avrboard {

namespace {

bool Mega2560Family(const std::string &mcu) {
    return mcu == "atmega2560" || mcu == "atmega1280" || mcu == "atmega640";
}

void PortHook(avr_irq_t *, uint32_t value, void *param) {
    const Ps2SimavrPins::Watch *w = static_cast<const Ps2SimavrPins::Watch *>(param);
    w->self->PortChanged(*w, value);
}

// The ALL and REG_PORT notices carry a whole port register, not one pin's level, so PortChanged
// has to pick out the line's bit.
avr_irq_t *RegisterIrq(avr_t *avr, const Ps2SimavrPins::Line &l, bool direction) {
    return avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(l.pin.port),
                         direction ? IOPORT_IRQ_DIRECTION_ALL : IOPORT_IRQ_REG_PORT);
}

avr_cycle_count_t TimerHook(avr_t *, avr_cycle_count_t, void *param) {
    return static_cast<Ps2SimavrPins *>(param)->TimerFired();
}

}  // namespace

Ps2SimavrPins::Pin Ps2SimavrPins::DefaultClock(const std::string &mcu) {
    return Mega2560Family(mcu) ? Pin{'E', 4} : Pin{'D', 2};
}

Ps2SimavrPins::Pin Ps2SimavrPins::DefaultData(const std::string &mcu) {
    return Mega2560Family(mcu) ? Pin{'G', 5} : Pin{'D', 4};
}

Ps2SimavrPins::Ps2SimavrPins(avr_t *avr, Pin clock, Pin data) : avr_(avr) {
    clock_.pin = clock;
    data_.pin = data;
    // Notices tell only of later writes, so what the firmware has already set is read here. If the
    // query fails, the line keeps its defaults and the part does not pull it.
    for (Line *l : {&clock_, &data_}) {
        l->irq = avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(l->pin.port), l->pin.bit);
        avr_ioport_state_t state;
        if (avr_ioctl(avr_, AVR_IOCTL_IOPORT_GETSTATE(l->pin.port), &state) == 0) {
            l->output = ((state.ddr >> l->pin.bit) & 1) != 0;
            l->high = ((state.port >> l->pin.bit) & 1) != 0;
        }
        for (int k = 0; k < 2; ++k) {
            // simavr keeps this address as the callback's parameter, so the watches must stay in
            // place as long as the hooks are registered.
            l->watches[k] = Watch{this, l, k == 0};
            avr_irq_register_notify(RegisterIrq(avr_, *l, k == 0), PortHook, &l->watches[k]);
        }
    }
    Drive(clock_);
    Drive(data_);
}

Ps2SimavrPins::~Ps2SimavrPins() {
    avr_cycle_timer_cancel(avr_, TimerHook, this);
    for (Line *l : {&clock_, &data_}) {
        for (int k = 0; k < 2; ++k) avr_irq_unregister_notify(RegisterIrq(avr_, *l, k == 0), PortHook, &l->watches[k]);
    }
}

// What the part's input reads: the pin's level while it is an input (an
// output reads its own latch).
void Ps2SimavrPins::Drive(const Line &l) { avr_raise_irq(l.irq, Level(l) ? 1 : 0); }

void Ps2SimavrPins::SetClock(bool released) {
    // Only a change from released to low counts as a fall; pulling an already low clock again
    // keeps the earlier cycle.
    if (clock_.released && !released) lastFall_ = avr_->cycle;
    clock_.released = released;
    Drive(clock_);
}

void Ps2SimavrPins::SetData(bool released) {
    data_.released = released;
    Drive(data_);
}

void Ps2SimavrPins::Attach(Ps2Keyboard *keyboard) {
    keyboard_ = keyboard;
    Kick();
}

void Ps2SimavrPins::Schedule(uint64_t next) {
    // Cancelling first leaves at most one timer pending for this object.
    avr_cycle_timer_cancel(avr_, TimerHook, this);
    if (next == Ps2Keyboard::kNever) return;
    const uint64_t now = avr_->cycle;
    // Registration takes a delay, not a cycle: at 1000, next 1600 gives 600, and a time already
    // due gives 1.
    avr_cycle_timer_register(avr_, next > now ? next - now : 1, TimerHook, this);
}

void Ps2SimavrPins::Kick() {
    // A call made while Run is on the stack returns at once; the outer Run's result sets the next
    // time.
    if (keyboard_ == nullptr || running_) return;
    running_ = true;
    const uint64_t next = keyboard_->Run(avr_->cycle);
    running_ = false;
    Schedule(next);
}

// Pulling low takes both registers: direction 1 with latch 0 gives low, while direction 0 releases
// the line whatever the latch holds.
void Ps2SimavrPins::PortChanged(const Watch &w, uint32_t value) {
    const bool bit = ((value >> w.line->pin.bit) & 1) != 0;
    if (w.direction) {
        w.line->output = bit;
    } else {
        w.line->high = bit;
    }
    Drive(clock_);
    Drive(data_);
    Kick();
}

uint64_t Ps2SimavrPins::TimerFired() {
    if (keyboard_ == nullptr) return 0;
    running_ = true;
    const uint64_t next = keyboard_->Run(avr_->cycle);
    running_ = false;
    // Unlike Schedule, the timer's return value is an absolute cycle, and 0 ends it. At cycle
    // 1000, a next of 1000 becomes 1001, so the timer moves forward.
    return next == Ps2Keyboard::kNever ? 0 : (next > avr_->cycle ? next : avr_->cycle + 1);
}

}  // namespace avrboard
