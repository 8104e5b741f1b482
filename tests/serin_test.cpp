// serin_test.cpp - the board ports' serial input module on the host: the
// frame decoder (good frames, damaged, lost and duplicated bytes,
// resynchronisation), sequence numbers and the repeated request, the one
// ordered queue of keystrokes and pointer states, the request/reply logic
// and the pointer's first-sample rule. The port hooks are played by a fake
// host that answers each request from a prepared list of replies.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "VL_SERIN.h"
#include "frames.h"

namespace {

using boardkit::Bytes;
// A prepared reply: the bytes the host puts on the line for the request
// with that sequence number.
using Reply = std::function<Bytes(uint8_t seq)>;

struct Runaway {};  // thrown by the fake host to stop a module that loops for ever

struct FakeHost {
    boardkit::TxParser parser;
    std::vector<boardkit::TxEvent> asked;  // request frames the module sent
    std::deque<Reply> replies;             // one goes on the line when it is idle at a sleep
    std::deque<uint8_t> line;              // bytes on their way: one arrives per sleep
    std::vector<unsigned> waits;           // VL_SerinWait calls
    std::vector<uint8_t> asking;           // VL_SerinAsking calls
    Bytes sent;                            // every byte the module sent
    std::string fault;                     // raw 'F' text
    int depth = 0;                         // critical-section nesting
    int maxDepth = 0;
    bool allowed = false;                  // VL_SerinAllow(TRUE) in force
    bool sleptOutside = false;
    bool sleptAllowed = false;
    bool waitedInside = false;
    bool allowedOutside = false;
    int sleeps = 0;
    int answered = 0;                      // VL_SerinAnswered calls
    bool answeredOutside = false;
    uint8_t seq() const { return asked.empty() ? 0 : asked.back().seq; }
};

FakeHost *gHost = nullptr;

// Bytes the receive interrupt takes at once (more than the ring holds).
void Feed(const Bytes &bytes) {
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
        EXPECT_FALSE(host.sleptAllowed) << "slept with interrupts let in";
        EXPECT_FALSE(host.allowedOutside);
        EXPECT_FALSE(host.allowed) << "interrupts left let in";
        gHost = nullptr;
    }
    void Restart() {
        VL_SerinInit();
        host.asked.clear();
        host.replies.clear();
        host.line.clear();
        host.parser = boardkit::TxParser();
    }
    std::vector<uint16_t> Dropped() {
        std::vector<uint16_t> d;
        for (UINT8 i = 0; i < VL_SERIN_DROP_CAUSES; ++i) d.push_back(VL_SerinDropped(i));
        return d;
    }
    std::vector<char> Kinds() {
        std::vector<char> k;
        for (const auto &e : host.asked) k.push_back(e.kind == boardkit::TxEvent::Request ? 'R' : 'I');
        return k;
    }
    FakeHost host;
};

}  // namespace

extern "C" void VL_SerinSend(UINT8 Byte) {
    gHost->sent.push_back(Byte);
    const boardkit::TxEvent ev = gHost->parser.Feed(Byte);
    if (ev.kind == boardkit::TxEvent::Request || ev.kind == boardkit::TxEvent::PointerRequest) {
        gHost->asked.push_back(ev);
    } else if (ev.kind == boardkit::TxEvent::Fault) {
        gHost->fault = ev.text;
        throw Runaway();  // the module stops for ever after a fault report
    } else if (ev.kind == boardkit::TxEvent::Bad) {
        ADD_FAILURE() << "the module sent " << ev.text;
    }
}

// A wake-up: the next byte on the line arrives (the next prepared reply goes
// on the line when it is idle).
extern "C" void VL_SerinSleep(void) {
    if (gHost->depth != 1) gHost->sleptOutside = true;
    if (gHost->allowed) gHost->sleptAllowed = true;
    if (++gHost->sleeps > 20000) throw Runaway();
    if (gHost->line.empty()) {
        if (gHost->replies.empty()) {
            ADD_FAILURE() << "the module slept with no reply prepared";
            throw Runaway();
        }
        const Reply r = gHost->replies.front();
        gHost->replies.pop_front();
        const Bytes b = r(gHost->seq());
        gHost->line.insert(gHost->line.end(), b.begin(), b.end());
        if (b.empty()) return;
    }
    VL_SerinReceive(gHost->line.front());
    gHost->line.pop_front();
}

// Interrupts let in: the bytes already on the line arrive (a few at most,
// as many as a receiver and its interrupt take while the main line decodes).
extern "C" void VL_SerinAllow(BOOL On) {
    if (gHost->depth != 1) gHost->allowedOutside = true;
    gHost->allowed = On != FALSE;
    for (int i = 0; On && i < 4 && !gHost->line.empty(); ++i) {
        VL_SerinReceive(gHost->line.front());
        gHost->line.pop_front();
    }
}

extern "C" void VL_SerinEnter(void) {
    ++gHost->depth;
    if (gHost->depth > gHost->maxDepth) gHost->maxDepth = gHost->depth;
}

extern "C" void VL_SerinLeave(void) { --gHost->depth; }

extern "C" void VL_SerinAsking(UINT8 Kind) {
    if (gHost->depth != 1) gHost->answeredOutside = true;
    gHost->asking.push_back(Kind);
}

extern "C" void VL_SerinAnswered(void) {
    if (gHost->depth != 1) gHost->answeredOutside = true;
    ++gHost->answered;
}

extern "C" void VL_SerinWait(UINT16 Milliseconds) {
    if (gHost->depth != 0) gHost->waitedInside = true;
    gHost->waits.push_back(Milliseconds);
    if (gHost->waits.size() > 100) throw Runaway();
}

namespace {

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Reply Key(uint8_t c, uint8_t s) {
    return [=](uint8_t seq) { return boardkit::KeyFrame(seq, c, s); };
}
Reply Nothing() { return [](uint8_t seq) { return boardkit::NothingFrame(seq); }; }
Reply Wait(uint32_t ms) {
    return [=](uint8_t seq) { return boardkit::WaitFrame(seq, ms); };
}
Reply Device(bool present) {
    return [=](uint8_t seq) { return boardkit::DeviceFrame(seq, present); };
}
Reply Pointer(int16_t x, int16_t y, uint8_t b) {
    return [=](uint8_t seq) { return boardkit::PointerFrame(seq, x, y, b); };
}
Reply Raw(Bytes bytes) {
    return [=](uint8_t) { return bytes; };
}

const std::vector<uint16_t> kNone = {0, 0, 0, 0, 0};

TEST_F(SerinTest, KeystrokeAnswersARequest) {
    host.replies.push_back(Key(0x0D, 0x1C));
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(Kinds(), std::vector<char>({'R'}));
    EXPECT_EQ(host.asking, std::vector<uint8_t>({'R'}));
    EXPECT_EQ(host.answered, 1);
    // Already queued: no second request.
    EXPECT_EQ(VL_SerinKeyRead(), 0x1C0D);
    EXPECT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.answered, 1);
    EXPECT_EQ(Dropped(), kNone);
}

TEST_F(SerinTest, EachRequestHasTheNextSequenceNumber) {
    host.replies = {Nothing(), Nothing(), Device(true), Nothing()};
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(VL_SerinKeyRead(), 0);
    EXPECT_TRUE(VL_SerinPointerReset());
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));
    ASSERT_EQ(Kinds(), std::vector<char>({'R', 'R', 'I', 'R'}));
    for (size_t i = 0; i < host.asked.size(); ++i) EXPECT_EQ(host.asked[i].seq, i + 1);
}

TEST_F(SerinTest, WaitReplyWaitsInChunksThenAsksAgain) {
    host.replies = {Wait(130000), Wait(0), Key('a', 0x1E)};  // 'W' 0 is still a wait: ask again
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(host.waits, std::vector<unsigned>({60000, 60000, 10000}));
    EXPECT_EQ(Kinds(), std::vector<char>({'R', 'R', 'R'}));
}

// Each request waits for its own reply: the last reply (a wait, a key) is
// not taken again for the next request.
TEST_F(SerinTest, EveryRequestWaitsForItsOwnReply) {
    host.replies = {Wait(5), Key('a', 0x1E)};
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(VL_SerinKeyRead(), 0x1E00 | 'a');
    host.replies = {Key('b', 0x30)};
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(VL_SerinKeyRead(), 0x3000 | 'b');
    host.replies = {Nothing()};
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(host.waits, std::vector<unsigned>({5}));
    EXPECT_EQ(Kinds(), std::vector<char>({'R', 'R', 'R', 'R'}));
    EXPECT_TRUE(host.replies.empty());
    EXPECT_EQ(host.answered, 4);
}

TEST_F(SerinTest, PointerStateBlocksKeysBehindIt) {
    host.replies.push_back(Device(true));
    ASSERT_TRUE(VL_SerinPointerReset());
    EXPECT_EQ(Kinds(), std::vector<char>({'I'}));
    host.replies.push_back(Pointer(-5, 300, 1));
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));  // head is a pointer state
    INT16 x = 7, y = 7;
    UINT8 b = 7;
    VL_SerinPointerSample(&x, &y, &b, FALSE);  // first sample after reset: takes nothing
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));  // still there, no new request
    EXPECT_EQ(host.asked.size(), 2u);
    VL_SerinPointerSample(&x, &y, &b, TRUE);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(b, 1);
    VL_SerinPointerSample(&x, &y, &b, TRUE);  // nothing new: the same state
    EXPECT_EQ(x, -5);
    host.replies.push_back(Key('z', 0x2C));
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(VL_SerinKeyRead(), 0x2C00 | 'z');
}

TEST_F(SerinTest, WithoutPointerPointerStatesAreDiscarded) {
    host.replies.push_back(Device(false));
    EXPECT_FALSE(VL_SerinPointerReset());
    host.replies = {Pointer(1, 2, 1), Key('q', 0x10)};
    EXPECT_TRUE(VL_SerinKeyWaiting(TRUE));  // the shared layer asks to drop them
    INT16 x, y;
    UINT8 b;
    VL_SerinPointerSample(&x, &y, &b, TRUE);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(VL_SerinKeyRead(), 0x1000 | 'q');
}

// Damage on the line around a reply: what is dropped for which cause,
// whether the request goes out again, and that the one key sent intact is
// read exactly once and nothing else is.
struct DamageCase {
    const char *name;
    std::function<Bytes(uint8_t seq)> line;  // what reaches the firmware for the first request
    std::vector<uint16_t> dropped;            // malformed, CRC, type, stale
    size_t requests;                          // request frames sent (repeats included): a frame
                                              // damaged while a request is open has it sent again
};

Bytes Without(Bytes b, size_t at) {
    b.erase(b.begin() + static_cast<long>(at));
    return b;
}
Bytes Flip(Bytes b, size_t at, uint8_t bits) {
    b[at] = static_cast<uint8_t>(b[at] ^ bits);
    return b;
}

TEST_F(SerinTest, DamagedLostAndDuplicatedBytesNeverYieldAnEventNotSentIntact) {
    const auto key = [](uint8_t seq) { return boardkit::KeyFrame(seq, 'k', 0x25); };
    const auto ptr = [](uint8_t seq) { return boardkit::PointerFrame(seq, 22, 256, 0xF4); };
    const DamageCase cases[] = {
        {"intact", key, {0, 0, 0, 0}, 1},
        // a run's first byte reads as a stuffing code, the next as a type
        // (the run before the reply may be its damaged start: asked again)
        {"bytes outside any frame, twice around a good frame (each run counted)",
         [&](uint8_t s) { return Cat({{0x11, 0x52, 0x4B}, key(s), {0x33, 0x44}, {0}}); }, {1, 0, 1, 0}, 2},
        {"one bit changed: the CRC fails, asked again",
         [&](uint8_t s) { return Flip(key(s), 4, 0x01); }, {0, 1, 0, 0}, 2},
        {"two compensating changes a byte sum would pass",
         [&](uint8_t s) { Bytes b = key(s); ++b[4]; --b[5]; return b; }, {0, 1, 0, 0}, 2},
        // a pointer frame with one byte lost, then the key: the lost byte must
        // not make a pointer state of the two frames
        {"a byte lost inside a frame before a good one",
         [&](uint8_t s) { return Cat({Without(ptr(s), 4), key(s)}); }, {1, 0, 0, 0}, 2},
        {"a frame's closing zero lost: it is whole by its length",
         [&](uint8_t s) { Bytes b = key(s); b.pop_back(); return b; }, {0, 0, 0, 0}, 1},
        {"the opening zero lost after junk", [&](uint8_t s) { return Cat({{0x41, 0x42}, Without(key(s), 0)}); },
         {0, 0, 1, 0}, 2},
        {"a byte doubled", [&](uint8_t s) { Bytes b = key(s); b.insert(b.begin() + 3, b[3]); return b; },
         {0, 1, 0, 0}, 2},
        {"the frame twice: the copy is stale", [&](uint8_t s) { return Cat({key(s), key(s)}); },
         {0, 0, 0, 1}, 1},
        {"a reply to an earlier request first", [&](uint8_t s) { return Cat({key(s - 1), key(s)}); },
         {0, 0, 0, 1}, 1},
        {"a device reply where a key is asked for", [&](uint8_t s) { return Cat({boardkit::DeviceFrame(s, true), key(s)}); },
         {0, 0, 0, 1}, 1},
        {"an unknown type", [&](uint8_t s) { return Cat({boardkit::Frame(0x33, s, {1}), key(s)}); },
         {0, 0, 1, 0}, 2},
        {"a stuffing group that runs past the end", [&](uint8_t s) { return Cat({{0, 9, 'K', 1, 0}, key(s)}); },
         {1, 0, 0, 0}, 2},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        host.replies = {Raw({})};
        host.replies.front() = c.line;
        // A repeated request is answered with the key again: the firmware
        // takes it only if it still wants it.
        for (int i = 0; i < 3; ++i) host.replies.push_back(key);
        EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
        EXPECT_EQ(VL_SerinKeyRead(), 0x2500 | 'k');
        // Nothing else is held: the next poll asks the host, after judging
        // what was left on the line without taking it for damage to its
        // own request.
        host.replies = {Nothing()};
        EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));
        std::vector<uint16_t> dropped = c.dropped;
        dropped.push_back(0);  // no byte lost
        EXPECT_EQ(Dropped(), dropped);
        ASSERT_EQ(host.asked.size(), c.requests + 1);
        for (size_t i = 0; i < c.requests; ++i) EXPECT_EQ(host.asked[i].seq, 1);
        EXPECT_EQ(host.asked.back().seq, 2);
    }
}

TEST_F(SerinTest, RepeatedDamageEndsInAFaultReport) {
    Bytes bad = boardkit::KeyFrame(1, 'x', 0x2D);
    bad[3] ^= 0x40;
    for (int i = 0; i <= VL_SERIN_RETRIES; ++i) host.replies.push_back(Raw(bad));
    EXPECT_THROW(VL_SerinKeyWaiting(FALSE), Runaway);
    EXPECT_EQ(host.fault, "serial link lost");
    EXPECT_EQ(host.asked.size(), 1u + VL_SERIN_RETRIES);
    host.depth = 0;
}

// Frames that came while no request was open, one with the number the next
// request will have: judged before that request goes out, so neither is
// taken for its reply.
TEST_F(SerinTest, UnrequestedFramesAreDroppedAndDoNotShiftTheReplies) {
    Feed(boardkit::KeyFrame(1, 'u', 0x16));
    host.replies = {Key('k', 0x25)};
    EXPECT_TRUE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(VL_SerinKeyRead(), 0x2500 | 'k');
    Feed(boardkit::KeyFrame(2, 'v', 0x2F));
    host.replies = {Nothing()};
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(Dropped(), std::vector<uint16_t>({0, 0, 0, 2, 0}));
    EXPECT_EQ(host.asked.size(), 2u);
}

// More frames answer one request than it admits: the first is the reply,
// the others are stale, here and while the next request is open.
TEST_F(SerinTest, ExtraFramesForOneRequestAreStale) {
    const int n = 6;
    host.replies.push_back([](uint8_t seq) {
        Bytes many;
        for (int i = 0; i < n; ++i) {
            const Bytes f = boardkit::KeyFrame(seq, static_cast<uint8_t>('a' + i), 0x1E);
            many.insert(many.end(), f.begin(), f.end());
        }
        return many;
    });
    EXPECT_EQ(VL_SerinKeyRead() & 0xFF, 'a');
    host.replies = {Nothing()};
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));
    EXPECT_EQ(Dropped(), std::vector<uint16_t>({0, 0, 0, n - 1, 0}));
    EXPECT_EQ(host.asked.size(), 2u);
}

// The receive interrupt only stores: bytes beyond the ring's room are
// counted lost, each one, by their own cause.
TEST_F(SerinTest, AFullRingCountsTheBytesLost) {
    const Bytes key = boardkit::KeyFrame(1, 'k', 0x25);
    ASSERT_LE(key.size(), static_cast<size_t>(VL_SERIN_RX_BYTES));
    Bytes burst = key;
    burst.resize(VL_SERIN_RX_BYTES + 3, 0x55);
    Feed(burst);
    EXPECT_EQ(Dropped(), std::vector<uint16_t>({0, 0, 0, 0, 3}));
}

TEST_F(SerinTest, DropCountsSaturateAndAreReportedAtTheEnd) {
    Bytes bad = boardkit::KeyFrame(9, 'x', 0x2D);
    bad[3] ^= 0x01;
    Feed(bad);
    host.replies = {Nothing()};
    EXPECT_FALSE(VL_SerinKeyWaiting(FALSE));  // judged before the request: not asked again
    Feed(Bytes(VL_SERIN_RX_BYTES + 70000, 0));
    EXPECT_EQ(Dropped(), std::vector<uint16_t>({0, 1, 0, 0, 0xFFFF}));
    host.sent.clear();
    VL_SerinReportEnd();
    EXPECT_EQ(host.sent, boardkit::Frame('X', 2, {0, 0, 1, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
}

}  // namespace
