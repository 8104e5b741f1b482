// VL_MTAL.cpp - the PC port's lock: re-entrant for the thread that holds it,
// released only at the outermost VL_Unlock. An unlock by a thread that does
// not hold the lock is ignored.
//
// Every drawing call takes the lock, so its uncontended path is a handful of
// instructions: the lock word holds the owner's identity (the address of a
// thread-local byte, 0 when free), so the outermost lock is one
// compare-and-swap, and the outermost unlock a plain release store plus a
// look at the waiter count. The nesting count beyond the first level is
// only ever touched by the holder, so it needs no atomics. A thread that finds the lock taken sleeps on a condition variable.
// The unlock has no full fence, so in a rare race its look at the waiter
// count can miss a thread that is just going to sleep: sleepers therefore
// wake every millisecond to try again, which bounds that delay without
// costing the uncontended path anything.
#include "VL_MTAL.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace {

// The library is linked into programs, never loaded as a plug-in, so the
// initial-exec model finds this thread's byte without a call into the
// loader; its address is the thread's identity.
__attribute__((tls_model("initial-exec"))) thread_local char Anchor;

std::atomic<uintptr_t> Owner{0};
unsigned long Nesting = 0;  // levels beyond the first; the holder's alone
std::atomic<unsigned> Waiters{0};

inline uintptr_t Self() { return reinterpret_cast<uintptr_t>(&Anchor); }

struct SleepState {
    std::mutex guard;
    std::condition_variable free;
};

// Built on first use, so a lock taken from another file's static
// initialiser never meets an unconstructed state.
SleepState &Sleep() {
    static SleepState state;
    return state;
}

bool TryTake(uintptr_t self) {
    uintptr_t expected = 0;
    return Owner.compare_exchange_strong(expected, self, std::memory_order_acquire, std::memory_order_relaxed);
}

__attribute__((noinline)) void WaitAndTake(uintptr_t self) {
    SleepState &s = Sleep();
    std::unique_lock<std::mutex> lock(s.guard);
    Waiters.fetch_add(1, std::memory_order_seq_cst);
    while (!TryTake(self)) s.free.wait_for(lock, std::chrono::milliseconds(1));
    Waiters.fetch_sub(1, std::memory_order_relaxed);
}

__attribute__((noinline)) void WakeOne() {
    SleepState &s = Sleep();
    { std::lock_guard<std::mutex> lock(s.guard); }
    s.free.notify_one();
}

}  // namespace

extern "C" void VL_Lock(void) {
    const uintptr_t self = Self();
    uintptr_t expected = 0;
    if (__builtin_expect(Owner.compare_exchange_strong(expected, self, std::memory_order_acquire,
                                                       std::memory_order_relaxed),
                         1)) {
        return;
    }
    if (expected == self) {
        ++Nesting;  // the holder again
        return;
    }
    WaitAndTake(self);
}

extern "C" void VL_Unlock(void) {
    if (Owner.load(std::memory_order_relaxed) != Self()) return;  // not the holder
    if (Nesting != 0) {
        --Nesting;
        return;
    }
    Owner.store(0, std::memory_order_release);
    if (__builtin_expect(Waiters.load(std::memory_order_relaxed) != 0, 0)) WakeOne();
}
