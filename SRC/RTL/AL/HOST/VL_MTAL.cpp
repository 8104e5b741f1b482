// VL_MTAL.cpp - the PC port's lock: re-entrant for the thread that holds it,
// released only at the outermost VL_Unlock. An unlock by a thread that does
// not hold the lock is ignored.
#include "VL_MTAL.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct LockState {
    std::mutex guard;
    std::condition_variable free;
    std::thread::id owner;
    unsigned long depth = 0;
};

// Built on first use, so a lock taken from another file's static
// initialiser never meets an unconstructed state.
LockState &State() {
    static LockState state;
    return state;
}

}  // namespace

extern "C" void VL_Lock(void) {
    LockState &s = State();
    std::unique_lock<std::mutex> lock(s.guard);
    const std::thread::id self = std::this_thread::get_id();
    if (s.depth > 0 && s.owner == self) {
        ++s.depth;
        return;
    }
    s.free.wait(lock, [&s] { return s.depth == 0; });
    s.owner = self;
    s.depth = 1;
}

extern "C" void VL_Unlock(void) {
    LockState &s = State();
    std::unique_lock<std::mutex> lock(s.guard);
    if (s.depth == 0 || s.owner != std::this_thread::get_id()) return;
    if (--s.depth == 0) {
        s.owner = std::thread::id();
        lock.unlock();
        s.free.notify_one();
    }
}
