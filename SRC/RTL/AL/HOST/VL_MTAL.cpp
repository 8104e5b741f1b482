// VL_MTAL.cpp - the PC port's lock: re-entrant for the thread that holds it,
// released only at the outermost VL_Unlock. An unlock by a thread that does
// not hold the lock is ignored.
//
// Every drawing call takes the lock, so its uncontended path is a handful of
// instructions: the nesting depth lives in a thread-local counter (only the
// holder's is ever non-zero), and the outermost lock and unlock are one
// atomic exchange each. A thread that finds the lock taken sleeps on a
// condition variable; the holder only touches the mutex when someone waits.
#include "VL_MTAL.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// The library is linked into programs, never loaded as a plug-in, so the
// initial-exec model reaches the counter without a call into the loader.
__attribute__((tls_model("initial-exec"))) thread_local unsigned long Depth = 0;

std::atomic<bool> Held{false};
std::atomic<unsigned> Waiters{0};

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

bool TryTake() {
    bool expected = false;
    return Held.compare_exchange_strong(expected, true, std::memory_order_acquire, std::memory_order_relaxed);
}

// Announces itself as a waiter before the last try, so an unlock either
// sees the waiter (and wakes it) or the try sees the lock free.
__attribute__((noinline)) void WaitAndTake() {
    SleepState &s = Sleep();
    std::unique_lock<std::mutex> lock(s.guard);
    Waiters.fetch_add(1, std::memory_order_seq_cst);
    s.free.wait(lock, [] { return TryTake(); });
    Waiters.fetch_sub(1, std::memory_order_relaxed);
}

__attribute__((noinline)) void WakeOne() {
    SleepState &s = Sleep();
    { std::lock_guard<std::mutex> lock(s.guard); }
    s.free.notify_one();
}

}  // namespace

extern "C" void VL_Lock(void) {
    if (Depth++ != 0) return;
    if (__builtin_expect(!TryTake(), 0)) WaitAndTake();
}

extern "C" void VL_Unlock(void) {
    if (Depth == 0) return;  // not the holder
    if (--Depth != 0) return;
    Held.store(false, std::memory_order_seq_cst);
    if (__builtin_expect(Waiters.load(std::memory_order_seq_cst) != 0, 0)) WakeOne();
}
