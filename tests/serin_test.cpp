// serin_test.cpp - the board ports' serial input module on the host: the
// frame decoder (good frames, damaged frames, resynchronisation), the one
// ordered queue of keystrokes and pointer states, the request/reply logic
// and the pointer's first-sample rule. The port hooks are played by a fake
// host that answers each request from a prepared list of replies.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "VL_SERIN.h"
#include "frames.h"

namespace {

struct FakeHost {
    std::vector<uint8_t> sent;                 // bytes the module sent
    std::deque<boardkit::Bytes> replies;       // given one per sleep
    std::vector<unsigned> waits;               // VL_SerinWait calls
    int depth = 0;                             // critical-section nesting
    int maxDepth = 0;
    bool sleptOutside = false;
    bool waitedInside = false;
    int sleeps = 0;
    int answered = 0;                          // VL_SerinAnswered calls
    bool answeredOutside = false;
};

FakeHost *gHost = nullptr;

void Feed(const boardkit::Bytes &bytes) {
    for (uint8_t b : bytes) VL_SerinReceive(b);
}

class SerinTest : public ::testing::Test {
protected:
    void SetUp() override {
        gHost = &host;
        VL_SerinInit();
    }
    void TearDown() override {
        EXPECT_EQ(host.depth, 0) << "critical section left open";
        EXPECT_LE(host.maxDepth, 1) << "critical section nested";
        EXPECT_FALSE(host.sleptOutside);
        EXPECT_FALSE(host.waitedInside);
        EXPECT_FALSE(host.answeredOutside);
        gHost = nullptr;
    }
    FakeHost host;
};

}  // namespace

extern "C" void VL_SerinSend(UINT8 Byte) { gHost->sent.push_back(Byte); }

extern "C" void VL_SerinSleep(void) {
    if (gHost->depth != 1) gHost->sleptOutside = true;
    ++gHost->sleeps;
    if (gHost->replies.empty() || gHost->sleeps > 1000) {
        // Nothing prepared: a test fault. Answer 'N'/'D 0' so the module returns.
        ADD_FAILURE() << "the module slept with no reply prepared";
        Feed(boardkit::NothingFrame());
        Feed(boardkit::DeviceFrame(false));
        return;
    }
    Feed(gHost->replies.front());
    gHost->replies.pop_front();
}

extern "C" void VL_SerinEnter(void) {
    ++gHost->depth;
    if (gHost->depth > gHost->maxDepth) gHost->maxDepth = gHost->depth;
}

extern "C" void VL_SerinLeave(void) { --gHost->depth; }

extern "C" void VL_SerinAnswered(void) {
    if (gHost->depth != 1) gHost->answeredOutside = true;
    ++gHost->answered;
}

extern "C" void VL_SerinWait(UINT16 Milliseconds) {
    if (gHost->depth != 0) gHost->waitedInside = true;
    gHost->waits.push_back(Milliseconds);
}

namespace {

boardkit::Bytes Cat(std::initializer_list<boardkit::Bytes> parts) {
    boardkit::Bytes out;
    for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(SerinTest, KeystrokeAnswersARequest) {
    host.replies.push_back(boardkit::KeyFrame(0x0D, 0x1C));
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(host.sent, std::vector<uint8_t>({'R'}));
    EXPECT_EQ(host.answered, 1);
    // Already queued: no second request.
    EXPECT_EQ(VL_SerinKeyRead(), 0x1C0D);
    EXPECT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.answered, 1);
    EXPECT_EQ(VL_SerinDropped(), 0);
}

TEST_F(SerinTest, NothingReplyMeansNoKey) {
    host.replies.push_back(boardkit::NothingFrame());
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));
    host.replies.push_back(boardkit::NothingFrame());
    EXPECT_EQ(VL_SerinKeyRead(), 0);
    EXPECT_EQ(host.sent, std::vector<uint8_t>({'R', 'R'}));
}

TEST_F(SerinTest, WaitReplyWaitsInChunksThenAsksAgain) {
    host.replies.push_back(boardkit::WaitFrame(130000));
    host.replies.push_back(boardkit::WaitFrame(0));  // still a wait: ask again, no empty poll
    host.replies.push_back(boardkit::KeyFrame('a', 0x1E));
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(host.waits, std::vector<unsigned>({60000, 60000, 10000}));
    EXPECT_EQ(host.sent, std::vector<uint8_t>({'R', 'R', 'R'}));
}

TEST_F(SerinTest, PointerStateBlocksKeysBehindIt) {
    VL_SerinInit();
    host.replies.push_back(boardkit::DeviceFrame(true));
    ASSERT_TRUE(VL_SerinPointerReset());
    EXPECT_EQ(host.sent, std::vector<uint8_t>({'I'}));
    host.replies.push_back(boardkit::PointerFrame(-5, 300, 1));
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));  // head is a pointer state
    INT16 x = 7, y = 7;
    UINT8 b = 7;
    VL_SerinPointerSample(&x, &y, &b, FALSE);  // first sample after reset: takes nothing
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));  // still there, no new request
    EXPECT_EQ(host.sent.size(), 2u);
    VL_SerinPointerSample(&x, &y, &b, TRUE);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(b, 1);
    VL_SerinPointerSample(&x, &y, &b, TRUE);  // nothing new: the same state
    EXPECT_EQ(x, -5);
    host.replies.push_back(boardkit::KeyFrame('z', 0x2C));
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(VL_SerinKeyRead(), 0x2C00 | 'z');
}

TEST_F(SerinTest, WithoutPointerPointerStatesAreDiscarded) {
    host.replies.push_back(boardkit::DeviceFrame(false));
    EXPECT_FALSE(VL_SerinPointerReset());
    host.replies.push_back(boardkit::PointerFrame(1, 2, 1));
    host.replies.push_back(boardkit::KeyFrame('q', 0x10));
    EXPECT_TRUE(VL_SerinKeyWaiting(TRUE));  // the shared layer asks to drop them
    INT16 x, y;
    UINT8 b;
    VL_SerinPointerSample(&x, &y, &b, TRUE);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(VL_SerinKeyRead(), 0x1000 | 'q');
}

// Damaged input before a good key frame: what is dropped, and that the key
// after it is still read exactly.
struct DamageCase {
    const char *name;
    boardkit::Bytes junk;
    int dropped;
    bool eatsNextFrame;  // the damage swallows the key frame sent with it
};

TEST_F(SerinTest, DamagedFramesAreDroppedCountedAndNeverMisread) {
    const boardkit::Bytes key = boardkit::KeyFrame('k', 0x25);
    boardkit::Bytes badCheck = boardkit::KeyFrame('x', 0x2D);
    badCheck.back() ^= 0x01;
    boardkit::Bytes unknownType = {0xA5, 0x33, 0x01, 0xCC};
    const DamageCase cases[] = {
        {"stray bytes count once", {0x00, 0x11, 0x52, 0x4B}, 1, false},
        {"wrong check", badCheck, 1, false},
        {"unknown type, then its bytes as strays", unknownType, 2, false},
        // each sync read where a type belongs ends a frame; the last one starts the key
        {"sync twice before a frame", {0xA5, 0xA5}, 2, false},
        {"two bad checks", Cat({badCheck, badCheck}), 2, false},
        // payload 1 2 A5 4B 6B, check 25 fails; the key's check byte is a stray
        {"truncated pointer frame", {0xA5, 'P', 1, 2}, 2, true},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.name);
        VL_SerinInit();
        host.sent.clear();
        host.replies.push_back(Cat({c.junk, key}));
        if (c.eatsNextFrame) host.replies.push_back(key);
        EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
        EXPECT_EQ(VL_SerinKeyRead(), 0x2500 | 'k');
        EXPECT_EQ(VL_SerinDropped(), c.dropped);
        EXPECT_EQ(host.sent.size(), 1u);  // one request; damage makes it sleep on
        EXPECT_TRUE(host.replies.empty());
        host.replies.clear();
    }
}

TEST_F(SerinTest, FullQueueDropsAndCounts) {
    boardkit::Bytes many;
    for (int i = 0; i < VL_SERIN_QUEUE_SLOTS + 2; ++i) {
        const auto f = boardkit::KeyFrame(static_cast<uint8_t>('a' + i), 0x1E);
        many.insert(many.end(), f.begin(), f.end());
    }
    host.replies.push_back(many);
    for (int i = 0; i < VL_SERIN_QUEUE_SLOTS; ++i) {
        EXPECT_EQ(VL_SerinKeyRead() & 0xFF, 'a' + i);
    }
    EXPECT_EQ(VL_SerinDropped(), 2);
    EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(SerinTest, DroppedCountSaturatesAndIsReportedAtTheEnd) {
    boardkit::Bytes bad = boardkit::KeyFrame('x', 0x2D);
    bad.back() ^= 0xFF;
    for (long i = 0; i < 70000; ++i) Feed(bad);
    EXPECT_EQ(VL_SerinDropped(), 0xFFFF);
    VL_SerinReportEnd();
    EXPECT_EQ(host.sent, std::vector<uint8_t>({'X', 0xFF, 0xFF}));
}

}  // namespace
