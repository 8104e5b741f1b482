// termsrc_test.cpp - the terminal key source over fake port hooks: bytes
// from the "interrupt" become keystrokes in order; the poll sleeps only with
// nothing begun, takes the key whose byte woke it in the same poll, pauses
// for the rest of a sequence (a lone Esc after the quiet time), never
// longer than that quiet time in one poll; a full ring drops and counts.
// Its own program: the source defines the keyboard source the PC port's
// library defines too.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "VL_INSRC.h"
#include "VL_TERMSRC.h"

namespace {

// What arrives on the line: an entry of gLine comes in when the poll
// sleeps (a whole entry at once, as a terminal writes one key: a person
// types the next one later), one of gQuick when it pauses (bytes that follow
// at once).
std::deque<std::string> gLine;
std::deque<std::string> gQuick;
int gSleeps = 0;
int gPauses = 0;

void Arrive(std::deque<std::string> *from) {
    if (from->empty()) return;
    for (char c : from->front()) VL_TermReceive(static_cast<UINT8>(c));
    from->pop_front();
}

void Reset(std::deque<std::string> line) {
    VL_TermInit();
    gLine = std::move(line);
    gQuick.clear();
    gSleeps = 0;
    gPauses = 0;
}

// Polls as a message loop does, up to n times; the keys and the polls that
// found none.
std::vector<UINT16> Poll(int n, int *empty) {
    std::vector<UINT16> keys;
    *empty = 0;
    for (int i = 0; i < n; ++i) {
        if (VL_KeySourceWaiting(FALSE)) {
            keys.push_back(VL_KeySourceRead());
        } else {
            ++*empty;
        }
    }
    return keys;
}

TEST(TermSource, KeysInOrderOnePollEach) {
    struct Case {
        const char *what;
        std::deque<std::string> line;
        std::vector<UINT16> keys;
        int polls;      // how many polls
        int emptyPolls; // of them, found no key
    } cases[] = {
        {"one byte each", {"a", "b", "\r"}, {0x1E61, 0x3062, 0x1C0D}, 3, 0},
        {"a sequence in one write", {"\x1b[A", "x"}, {0x4800, 0x2D78}, 2, 0},
        {"a lone esc", {"\x1b", "q"}, {0x011B, 0x1071}, 2, 0},
        {"several keys in one write", {"ab\x1b[B"}, {0x1E61, 0x3062, 0x5000}, 3, 0},
        {"nothing more", {"a"}, {0x1E61}, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.line);
        int empty = 0;
        EXPECT_EQ(Poll(c.polls, &empty), c.keys);
        EXPECT_EQ(empty, c.emptyPolls);
        EXPECT_EQ(VL_TermSource.Overrun, 0);
    }
}

TEST(TermSource, EscAndAKeyThatFollowsAtOnceAreAlt) {
    Reset({"\x1b"});
    gQuick.push_back("q");
    int empty = 0;
    EXPECT_EQ(Poll(1, &empty), std::vector<UINT16>{0x1000});
    EXPECT_EQ(gPauses, 1);
}

TEST(TermSource, SleepsOnlyWithNothingBegun) {
    Reset({"\x1b"});
    int empty = 0;
    EXPECT_EQ(Poll(1, &empty), std::vector<UINT16>{0x011B});
    EXPECT_EQ(gSleeps, 1);                       // woken by the ESC
    EXPECT_EQ(gPauses, VL_TERMKEY_TIMEOUT_MS);  // then the quiet time, no sleep
}

TEST(TermSource, APollPausesAtMostTheQuietTime) {
    // A sequence that never ends: digits keep coming with every pause.
    Reset({"\x1b["});
    for (int i = 0; i < 200; ++i) gQuick.push_back("1");
    int empty = 0;
    EXPECT_TRUE(Poll(1, &empty).empty());
    EXPECT_EQ(gPauses, VL_TERMKEY_TIMEOUT_MS);
}

TEST(TermSource, AFullRingDropsAndCounts) {
    Reset({});
    for (int i = 0; i < VL_TERMSRC_RING_BYTES + 3; ++i) VL_TermReceive('a');
    EXPECT_EQ(VL_TermSource.Overrun, 3);
    EXPECT_FALSE(VL_TermRoom());
    int empty = 0;
    EXPECT_EQ(Poll(VL_TERMSRC_RING_BYTES + 1, &empty).size(), static_cast<size_t>(VL_TERMSRC_RING_BYTES));
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(VL_TermRoom());
}

}  // namespace

extern "C" {

void VL_TermSleep(void) {
    ++gSleeps;
    if (VL_TermSource.Head == VL_TermSource.Tail) Arrive(&gLine);
}

void VL_TermPause(void) {
    ++gPauses;
    Arrive(&gQuick);
}

}  // extern "C"
