// call_meter.cpp - cycle counts of a firmware's own code.
#include "call_meter.h"

#include <algorithm>
#include <utility>

namespace avrboard {

CallMeter::CallMeter(uint32_t entry, std::vector<uint32_t> handlers, int buckets)
    : entry_(entry), handlers_(std::move(handlers)), figures_(static_cast<size_t>(std::max(buckets, 1))) {}

bool CallMeter::IsHandler(uint32_t pc) const {
    return std::find(handlers_.begin(), handlers_.end(), pc) != handlers_.end();
}

void CallMeter::Step(uint64_t cycle, uint32_t pc, uint32_t sp, bool asleep) {
    // The step just run counts as away when it began or ended asleep (a
    // simulator sleeps within the step of the SLEEP instruction) or ran in
    // a handler other than the code measured.
    if (started_ && (wasAsleep_ || asleep || (isrSp_ != 0 && !isrMeasured_))) away_ += cycle - last_;
    started_ = true;
    last_ = cycle;
    wasAsleep_ = asleep;
    if (isrSp_ == 0) {
        if (IsHandler(pc)) {
            isrSp_ = sp;
            isrMeasured_ = pc == entry_;
        }
    } else if (sp > isrSp_) {  // its return address popped
        isrSp_ = 0;
        isrMeasured_ = false;
    }
    if (callSp_ == 0) {
        if (pc == entry_ && (isrSp_ == 0 || isrMeasured_)) {
            callSp_ = sp;
            callAt_ = cycle;
            awayAtCall_ = away_;
        }
        return;
    }
    // Inside another handler the stack stands below the entry's.
    if (sp <= callSp_) return;
    callSp_ = 0;
    const int bucket = classify ? classify() : 0;
    if (bucket < 0 || bucket >= static_cast<int>(figures_.size())) return;
    Figures &f = figures_[static_cast<size_t>(bucket)];
    const uint64_t c = cycle - callAt_ - (away_ - awayAtCall_);
    f.sum += c;
    if (c > f.max) f.max = c;
    ++f.calls;
}

}  // namespace avrboard
