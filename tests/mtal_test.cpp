// mtal_test.cpp - the PC port's lock: re-entrant for its holder, exclusive
// against other threads, released at the outermost unlock, deaf to
// unbalanced unlocks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "VL.h"
#include "VL_HOST.h"

namespace {

// A thread that takes and releases the lock once and records when it got in.
class Contender {
public:
    Contender()
        : thread_([this] {
              started_ = true;
              VL_Lock();
              entered_ = true;
              VL_Unlock();
          }) {
        while (!started_) std::this_thread::yield();
    }
    ~Contender() {
        if (thread_.joinable()) thread_.join();
    }
    // A "not yet" check only: after a pause the thread has still not got
    // in. (Passing it proves little on a slow machine; failing it proves the
    // lock let the thread in.)
    bool StillOutsideAfterPause() {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !entered_;
    }
    // Deterministic: waits for the thread to finish, which it can only do
    // after taking the lock.
    bool GotInEventually() {
        thread_.join();
        return entered_;
    }

private:
    std::atomic<bool> started_{false};
    std::atomic<bool> entered_{false};
    std::thread thread_;
};

TEST(Lock, NestsForItsHolderAndExcludesOthersUntilTheOutermostUnlock) {
    VL_Lock();
    VL_Lock();  // the holder takes it again without blocking
    VL_Lock();
    Contender other;
    EXPECT_TRUE(other.StillOutsideAfterPause());
    VL_Unlock();
    EXPECT_TRUE(other.StillOutsideAfterPause());
    VL_Unlock();
    EXPECT_TRUE(other.StillOutsideAfterPause()) << "released before the outermost unlock";
    VL_Unlock();
    EXPECT_TRUE(other.GotInEventually());

    // Free again for this thread after the other one left.
    VL_Lock();
    VL_Unlock();
}

TEST(Lock, UnbalancedUnlocksAreIgnored) {
    // With nothing held.
    VL_Unlock();
    VL_Unlock();
    VL_Lock();
    {
        Contender other;
        EXPECT_TRUE(other.StillOutsideAfterPause()) << "earlier extra unlocks left the lock open";
        VL_Unlock();
        EXPECT_TRUE(other.GotInEventually());
    }

    // One more unlock than locks by the holder itself.
    VL_Lock();
    VL_Unlock();
    VL_Unlock();
    VL_Lock();
    {
        Contender other;
        EXPECT_TRUE(other.StillOutsideAfterPause());
        VL_Unlock();
        EXPECT_TRUE(other.GotInEventually());
    }

    // An unlock from a thread that does not hold the lock.
    VL_Lock();
    std::thread stranger([] { VL_Unlock(); });
    stranger.join();
    {
        Contender other;
        EXPECT_TRUE(other.StillOutsideAfterPause()) << "a stranger's unlock released the lock";
        VL_Unlock();
        EXPECT_TRUE(other.GotInEventually());
    }
}

// Threads that update shared state under the (nested) lock never lose an
// update; the read and the write are pulled apart to make a gap in the
// exclusion show.
TEST(Lock, ProtectsSharedStateAcrossThreads) {
    constexpr int kThreads = 3;
    constexpr int kRounds = 1500;
    long counter = 0;
    auto work = [&counter] {
        for (int i = 0; i < kRounds; ++i) {
            VL_Lock();
            VL_Lock();
            const long v = counter;
            VL_Unlock();
            std::this_thread::yield();
            counter = v + 1;
            VL_Unlock();
        }
    };
    std::thread threads[kThreads];
    for (std::thread &t : threads) t = std::thread(work);
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
}

// The toolkit's own calls nest inside a lock the caller already holds.
TEST(Lock, ToolkitCallsNestInsideAHeldLock) {
    VL_HostReset();
    VL_Lock();
    ASSERT_EQ(VL_InitGraph(2), TRUE);
    VL_RECT r = {0, 0, 10, 10};
    VL_SelectRegion(&r, nullptr);
    VL_DrawLine(0, 0, 5, 3, 12);
    VL_FillRectangle(6, 6, 2, 2, 12);
    VL_DrawRectangle(0, 0, 3, 3, 12);
    VL_DeleteRegion();
    VL_ClearGraph(4);
    VL_DrawPixel(1, 1, 12);
    VL_Unlock();
    EXPECT_EQ(VL_HostGetPixel(1, 1), 12);
    EXPECT_EQ(VL_HostGetPixel(2, 1), 4);
    // And the lock is free again afterwards.
    Contender other;
    EXPECT_TRUE(other.GotInEventually());
}

}  // namespace
