// call_meter.h - cycle counts of a firmware's own code in avrboard: each
// call of one function or interrupt handler, from its first instruction to
// its return (the stack pointer back above where it stood at the entry),
// less the cycles the part slept and the other interrupt handlers ran
// meanwhile. Fed the part's state after every instruction; an observation
// of the simulated part (nothing in it changes), and it knows nothing of
// simavr.
#ifndef AVRBOARD_CALL_METER_H
#define AVRBOARD_CALL_METER_H

#include <cstdint>
#include <functional>
#include <vector>

namespace avrboard {

class CallMeter {
public:
    struct Figures {
        uint64_t max = 0, sum = 0;
        unsigned calls = 0;
        uint64_t mean() const { return calls > 0 ? sum / calls : 0; }
    };

    // entry: the byte address measured; handlers: the byte addresses of the
    // part's interrupt handlers (entry may be one of them); buckets: how
    // many kinds of call are told apart.
    CallMeter(uint32_t entry, std::vector<uint32_t> handlers, int buckets = 1);

    // At each return, the bucket of the call (0 .. buckets - 1), or -1 to
    // leave it out; unset: bucket 0.
    std::function<int()> classify;

    // After every instruction: the cycle count, the address of the next
    // instruction, the stack pointer, and whether the part sleeps.
    void Step(uint64_t cycle, uint32_t pc, uint32_t sp, bool asleep);

    const Figures &figures(int bucket = 0) const { return figures_[static_cast<size_t>(bucket)]; }

private:
    bool IsHandler(uint32_t pc) const;

    uint32_t entry_;
    std::vector<uint32_t> handlers_;
    std::vector<Figures> figures_;
    uint64_t last_ = 0;
    bool started_ = false;
    bool wasAsleep_ = false;
    uint32_t isrSp_ = 0;      // the stack pointer at a handler's entry; 0 outside one
    bool isrMeasured_ = false;  // that handler is the code measured
    uint64_t away_ = 0;       // cycles asleep or in other handlers, in all
    uint32_t callSp_ = 0;     // the stack pointer at the measured entry; 0 outside a call
    uint64_t callAt_ = 0, awayAtCall_ = 0;
};

}  // namespace avrboard

#endif  // AVRBOARD_CALL_METER_H
