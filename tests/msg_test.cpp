// msg_test.cpp - the message record and the polling message source: key and
// pointer messages, the order of polling, the cursor while waiting and the
// three callbacks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"

namespace {

// --- what the callbacks saw ------------------------------------------------

enum class GenerateMode { Decline, DeliverOwn, DeliverNone };

// The callbacks take no context argument, so what they record and what they are told to do both
// live in one global, gT. Assigning a fresh Trace() puts counters and switches back to their
// defaults together; a count left over from an earlier case would make the exact comparisons in
// the tests fail.
struct Trace {
    int idleCalls = 0;
    // Compared with the running total idleCalls, so a test that has already waited must either add
    // to the present total or zero idleCalls first. The default 0 never matches, because the
    // counter is raised before it is compared.
    int pushEnterAtIdle = 0;  // the idle callback pushes Enter on this call
    int idleVisible = 0;      // idle calls that saw the cursor shown
    int generateCalls = 0;
    GenerateMode generateMode = GenerateMode::Decline;
    // Starts true and is only ever lowered, so it also stays true when Generate never ran; it
    // means something only together with generateCalls.
    bool generateSawClearedRecord = true;
    bool cursorVisibleInGenerate = false;
    int inputMethodCalls = 0;
    bool cursorVisibleInInputMethod = false;
    VL_MSG inputMethodSaw{};
    bool rewriteInInputMethod = false;
    int exhaustedCalls = 0;
    // Counts over the whole life of the Trace, not per VL_GetMessage call, so several waits in one
    // test share the allowance.
    int exhaustedLimit = 500;
    bool gaveUpWaiting = false;
};
Trace gT;

// Looks at every byte of the record, the reserved ones included. This works because the record is
// packed: padding bytes could hold anything and would make the result unreliable.
bool AllZero(const VL_MSG *m) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(m);
    for (size_t i = 0; i < sizeof *m; ++i) {
        if (p[i] != 0) return false;
    }
    return true;
}

void OnIdle() {
    ++gT.idleCalls;
    if (VL_HostCursorVisible()) ++gT.idleVisible;
    // The count was raised above, so a value of 1 means the very first call. The callback runs
    // before the keyboard poll of the same turn, which therefore already finds this Enter.
    if (gT.idleCalls == gT.pushEnterAtIdle) VL_HostPushKeystroke(0x0D, 0x1C);
}

// TRUE tells VL_GetMessage that the record is the message and polling is to be skipped; FALSE
// sends it on to the devices. The record is inspected before anything is written to it, so the
// check sees it just as the source handed it over.
BOOL Generate(VL_MSG *pMsg) {
    ++gT.generateCalls;
    if (!AllZero(pMsg)) gT.generateSawClearedRecord = false;
    if (VL_HostCursorVisible()) gT.cursorVisibleInGenerate = true;
    switch (gT.generateMode) {
        case GenerateMode::DeliverOwn:
            pMsg->Message = 0x99;
            // Fills all five parameter bytes with distinct values, 0x11, 0x22 up to 0x55, so a
            // lost or swapped byte shows in the comparison.
            for (int i = 0; i < 5; ++i) pMsg->MsgParams.OtherMsgParams.Params[i] = static_cast<UINT8>(0x11 * (i + 1));
            return TRUE;
        case GenerateMode::DeliverNone:
            return TRUE;
        case GenerateMode::Decline:
            break;
    }
    return FALSE;
}

// Turns a press into the F1 key and blanks the character of plain keys.
void InputMethod(VL_MSG *pMsg) {
    ++gT.inputMethodCalls;
    // Copied before any rewriting, so a test can compare what came in with what the caller of
    // VL_GetMessage got.
    gT.inputMethodSaw = *pMsg;
    if (VL_HostCursorVisible()) gT.cursorVisibleInInputMethod = true;
    if (!gT.rewriteInInputMethod) return;
    if (pMsg->Message == VL_MSG_PDBUTTONDOWN) {
        // The key and pointer parameters share the same bytes. Without clearing, a press at x = 20
        // would leave 0x14, the low byte of x, where KeyASCII lies, and the result would read "key
        // C1 14" instead of "key C1 00".
        std::memset(pMsg, 0, sizeof *pMsg);
        pMsg->Message = VL_MSG_KEYDOWN;
        pMsg->MsgParams.KDMsgParams.VKCode = VL_VK_F1;
    } else if (pMsg->Message == VL_MSG_KEYDOWN && pMsg->MsgParams.KDMsgParams.VKCode == VL_VK_NONE) {
        // Only the message code changes; the parameter bytes keep the old character, so callers
        // should look at Message alone here. Button releases, moves and keys with a virtual key
        // match neither branch and pass through unchanged.
        pMsg->Message = VL_MSG_NONE;
    }
}

// Keeps every test from waiting forever: once the queue has run dry too many
// times, the wait is reported as a failure and ended with an Escape key.
void GuardExhausted() {
    ++gT.exhaustedCalls;
    // With the limit at 500, the 501st dry poll is the one that fails. The flag keeps the failure
    // from being reported again on later polls.
    if (gT.exhaustedCalls > gT.exhaustedLimit && !gT.gaveUpWaiting) {
        gT.gaveUpWaiting = true;
        ADD_FAILURE() << "VL_GetMessage kept waiting with no input left";
    }
    // Outside the block above on purpose: once the guard has given up, each further dry poll
    // queues another Escape, so later waits in the same test end as well.
    if (gT.gaveUpWaiting) VL_HostPushKeystroke(0x1B, 0x01);
}

// --- messages as text, so that sequences compare in one go ------------------

std::string Describe(const VL_MSG &m) {
    char buf[64];
    switch (m.Message) {
        case VL_MSG_KEYDOWN:
            std::snprintf(buf, sizeof buf, "key %02X %02X", m.MsgParams.KDMsgParams.VKCode,
                          m.MsgParams.KDMsgParams.KeyASCII);
            break;
        case VL_MSG_PDMOVE:
        case VL_MSG_PDBUTTONDOWN:
        case VL_MSG_PDBUTTONUP:
            std::snprintf(buf, sizeof buf, "%s %d %d %d",
                          m.Message == VL_MSG_PDMOVE ? "move" : m.Message == VL_MSG_PDBUTTONDOWN ? "down" : "up",
                          m.MsgParams.PDMsgParams.Status, m.MsgParams.PDMsgParams.x, m.MsgParams.PDMsgParams.y);
            break;
        default:
            std::snprintf(buf, sizeof buf, "message %02X", m.Message);
            break;
    }
    return buf;
}

VL_MSG Get() {
    VL_MSG m;
    // Filled with FF so that a byte VL_GetMessage fails to set stands out instead of passing for a
    // zero.
    std::memset(&m, 0xFF, sizeof m);
    VL_GetMessage(&m);
    return m;
}

// Messages up to and including the first Escape key (at most 32).
std::vector<std::string> ReadUntilEscape() {
    std::vector<std::string> out;
    for (int i = 0; i < 32; ++i) {
        VL_MSG m = Get();
        out.push_back(Describe(m));
        // Tested after the message is stored, so the Escape is part of the result and expected
        // lists must end with "key 82 1B".
        if (m.Message == VL_MSG_KEYDOWN && m.MsgParams.KDMsgParams.VKCode == VL_VK_ESCAPE) break;
    }
    return out;
}

// Gives each test a reset host, a fresh trace and an open screen, with the guard in place before
// anything can wait. VL_InitMessageDevice is left to the tests, since some check what happens
// before it or prepare the device state it starts from.
class MessageSource : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        gT = Trace();
        VL_HostSetInputExhaustedHandler(GuardExhausted);
        ASSERT_EQ(VL_InitGraph(0), TRUE);
    }
};

// --- record layout -----------------------------------------------------------

TEST(MessageRecord, IsPackedToSixBytes) {
    EXPECT_EQ(sizeof(VL_MSGPARAMS), 5u);
    EXPECT_EQ(sizeof(VL_MSG), 6u);
    EXPECT_EQ(offsetof(VL_MSG, Message), 0u);
    EXPECT_EQ(offsetof(VL_MSG, MsgParams), 1u);
    EXPECT_EQ(offsetof(VL_KDMSGPARAMS, VKCode), 0u);
    EXPECT_EQ(offsetof(VL_KDMSGPARAMS, KeyASCII), 1u);
    EXPECT_EQ(offsetof(VL_KDMSGPARAMS, Reserved), 2u);
    EXPECT_EQ(sizeof(VL_KDMSGPARAMS), 5u);
    EXPECT_EQ(offsetof(VL_PDMSGPARAMS, Status), 0u);
    // Offset 1 holds only with packing. With natural alignment x would move to 2 and y to 4,
    // making these parameters 6 bytes and the whole message 8.
    EXPECT_EQ(offsetof(VL_PDMSGPARAMS, x), 1u);
    EXPECT_EQ(offsetof(VL_PDMSGPARAMS, y), 3u);
    EXPECT_EQ(sizeof(VL_PDMSGPARAMS), 5u);
    EXPECT_EQ(sizeof(VL_OTHERMSGPARAMS), 5u);
    // The members overlay each other from the first parameter byte.
    VL_MSG m;
    std::memset(&m, 0, sizeof m);
    m.MsgParams.OtherMsgParams.Params[0] = 0x43;
    m.MsgParams.OtherMsgParams.Params[1] = 0x44;
    EXPECT_EQ(m.MsgParams.KDMsgParams.VKCode, 0x43);
    EXPECT_EQ(m.MsgParams.KDMsgParams.KeyASCII, 0x44);
    EXPECT_EQ(m.MsgParams.PDMsgParams.Status, 0x43);
}

// --- message sequences from queued input ------------------------------------

struct Input {
    bool key;
    // INT16 so that one pair of fields can carry negative pointer positions as well as key bytes;
    // the key bytes are cast back to UINT8 when they are pushed.
    INT16 a, b;  // key: character code, scan code; pointer: x, y
    UINT8 buttons;
};
Input K(UINT8 cc, UINT8 sc) { return Input{true, cc, sc, 0}; }
Input P(INT16 x, INT16 y, UINT8 buttons) { return Input{false, x, y, buttons}; }
// Ends the input of every table case: it is what stops ReadUntilEscape, and it shows that nothing
// further came out before it.
const Input kEsc = {true, 0x1B, 0x01, 0};

struct SequenceCase {
    const char *name;
    std::vector<Input> input;  // after VL_InitMessageDevice at (0,0), no button
    std::vector<std::string> messages;
};

TEST_F(MessageSource, QueuedInputBecomesMessages) {
    // A message arises from a difference to the last state taken, and only bit 0 of the buttons
    // counts as pressed. In the right and middle button case, 2 at (0, 0) changes nothing, 2 at
    // (6, 6) is a move, 4 there is nothing, 7 sets bit 0 and gives the down, and 6 clears it and
    // gives the up.
    const SequenceCase cases[] = {
        {"still pointer with the button up gives nothing", {P(0, 0, 0), P(0, 0, 0), kEsc}, {"key 82 1B"}},
        {"press and release in place: exactly one down, one up",
         {P(0, 0, 1), P(0, 0, 1), P(0, 0, 1), P(0, 0, 0), P(0, 0, 0), kEsc},
         {"down 1 0 0", "up 0 0 0", "key 82 1B"}},
        {"a press that moves is one down at the new place, no move after it",
         {P(10, 12, 1), P(10, 12, 1), P(30, 32, 0), P(30, 32, 0), kEsc},
         {"down 1 10 12", "up 0 30 32", "key 82 1B"}},
        {"moving while held is a drag",
         {P(1, 1, 1), P(2, 3, 1), P(2, 3, 1), P(5, 3, 1), P(5, 3, 0), kEsc},
         {"down 1 1 1", "move 1 2 3", "move 1 5 3", "up 0 5 3", "key 82 1B"}},
        {"moves in x and in y", {P(4, 0, 0), P(4, 5, 0), kEsc}, {"move 0 4 0", "move 0 4 5", "key 82 1B"}},
        {"right and middle buttons are no press",
         {P(0, 0, 2), P(6, 6, 2), P(6, 6, 4), P(6, 6, 7), P(6, 6, 6), kEsc},
         {"move 0 6 6", "down 1 6 6", "up 0 6 6", "key 82 1B"}},
        {"positions beyond the screen as they come", {P(400, 300, 0), P(-3, 250, 1), kEsc},
         {"move 0 400 300", "down 1 -3 250", "key 82 1B"}},
        {"keys and pointer states in queue order",
         {K(0x61, 0x1E), P(10, 20, 0), K(0x00, 0x48), P(10, 20, 1), K(0x0D, 0x1C), kEsc},
         {"key 00 61", "move 0 10 20", "key 84 00", "down 1 10 20", "key 81 0D", "key 82 1B"}},
        {"keystrokes without virtual key or character make no message",
         {K(0x00, 0x52), K(0x00, 0x53), K(0x00, 0x00), K(0x00, 0x1E), K(0x09, 0x0F), kEsc},
         {"key 8C 09", "key 82 1B"}},
    };
    for (const SequenceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so its steps are repeated here. Otherwise a button
        // still held or input left by one case would change the messages of the next.
        VL_HostReset();
        gT = Trace();
        VL_HostSetInputExhaustedHandler(GuardExhausted);
        ASSERT_EQ(VL_InitGraph(0), TRUE);
        // Called before the input is queued, so that the state compared against is (0, 0) with no
        // button.
        VL_InitMessageDevice();
        for (const Input &in : c.input) {
            if (in.key) {
                VL_HostPushKeystroke(static_cast<UINT8>(in.a), static_cast<UINT8>(in.b));
            } else {
                VL_HostPushPointer(in.a, in.b, in.buttons);
            }
        }
        EXPECT_EQ(ReadUntilEscape(), c.messages);
        // Catches input left behind an Escape that came too early, which the comparison of
        // messages alone would not show.
        EXPECT_EQ(VL_HostPendingInput(), 0);
        EXPECT_FALSE(gT.gaveUpWaiting);
    }
}

TEST_F(MessageSource, KeyTurnDoesNotSampleThePointer) {
    VL_InitMessageDevice();
    VL_HostPushKeystroke(0x61, 0x1E);
    VL_HostPushPointer(10, 20, 0);
    EXPECT_EQ(Describe(Get()), "key 00 61");
    // Had the same turn sampled the pointer as well, the count would be 0 and the move below could
    // be lost.
    EXPECT_EQ(VL_HostPendingInput(), 1) << "the pointer state behind the key must still be queued";
    EXPECT_EQ(Describe(Get()), "move 0 10 20");
}

TEST_F(MessageSource, NoMessageWhileNothingChanges) {
    VL_InitMessageDevice();
    VL_HostPushPointer(5, 5, 1);
    EXPECT_EQ(Describe(Get()), "down 1 5 5");

    // The button stays held and the pointer still: every turn calls the idle
    // callback, polls the keyboard and samples the pointer, and makes nothing
    // until the fourth turn's idle call queues Enter.
    VL_InstallMessageOnIdleCallback(OnIdle);
    // Drops the dry polls of the first wait, so that the count below covers the next one alone.
    // Turns 1 to 3 find the queue empty and count 3; in turn 4 the idle call has queued Enter
    // before the poll, so that poll is not dry.
    gT.exhaustedCalls = 0;
    gT.pushEnterAtIdle = 4;
    EXPECT_EQ(Describe(Get()), "key 81 0D");
    EXPECT_EQ(gT.idleCalls, 4);
    EXPECT_EQ(gT.exhaustedCalls, 3) << "one keyboard poll per turn, after the idle call";

    // The idle callback runs before the first poll: Enter queued by the first
    // idle call is read in the first turn.
    gT.idleCalls = 0;
    gT.exhaustedCalls = 0;
    gT.pushEnterAtIdle = 1;
    EXPECT_EQ(Describe(Get()), "key 81 0D");
    EXPECT_EQ(gT.idleCalls, 1);
    EXPECT_EQ(gT.exhaustedCalls, 0);
}

TEST_F(MessageSource, ButtonHeldAtInitReleasesWithoutAPress) {
    // Sampling this state before VL_InitMessageDevice makes the held button part of the starting
    // state. The same state queued again is then no change, and only the release differs, which is
    // why an up arrives with no down before it.
    VL_HostPushPointer(3, 4, 1);
    INT16 x, y;
    UINT8 status;
    VL_GetPointingDeviceStatus(&x, &y, &status);  // the device now has the button held
    ASSERT_EQ(status, VL_PDS_BUTTONDOWN);

    VL_InitMessageDevice();
    VL_HostPushPointer(3, 4, 1);
    VL_HostPushPointer(3, 4, 0);
    VL_HostPushKeystroke(0x1B, 0x01);
    EXPECT_EQ(ReadUntilEscape(), (std::vector<std::string>{"up 0 3 4", "key 82 1B"}));
}

TEST_F(MessageSource, InitTakesTheStartingStateWithoutConsumingInput) {
    VL_HostPushPointer(7, 8, 1);
    VL_InitMessageDevice();
    // Init reads the device as it stands, at (0, 0) with no button, and leaves the queued state
    // alone. Had init consumed it, the press would have become the starting state and no down
    // would follow.
    EXPECT_EQ(VL_HostPendingInput(), 1);
    EXPECT_EQ(Describe(Get()), "down 1 7 8");
}

TEST_F(MessageSource, WithoutPointingDeviceOnlyKeysArriveAndTheCursorIsNeverUsed) {
    // Set before VL_InitMessageDevice, so that init already finds no pointing device.
    VL_HostSetPointerPresent(FALSE);
    VL_InitMessageDevice();
    VL_InstallMessageOnIdleCallback(OnIdle);
    VL_InstallInputMethodCallback(InputMethod);

    VL_HostPushKeystroke(0x61, 0x1E);
    VL_HostPushPointer(9, 9, 1);
    EXPECT_EQ(Describe(Get()), "key 00 61");
    EXPECT_EQ(VL_HostPendingInput(), 1) << "nothing samples the pointer";

    // The pointer state is never sampled; the next message is a key again.
    gT.pushEnterAtIdle = gT.idleCalls + 3;
    EXPECT_EQ(Describe(Get()), "key 81 0D");

    EXPECT_EQ(gT.idleVisible, 0);
    EXPECT_FALSE(gT.cursorVisibleInInputMethod);
    EXPECT_FALSE(VL_HostCursorVisible());
    // No hide without a show either: one show now makes the cursor visible.
    VL_OpenPointingDeviceCursor();
    EXPECT_TRUE(VL_HostCursorVisible());
    EXPECT_FALSE(gT.gaveUpWaiting);
}

TEST_F(MessageSource, BeforeInitOnlyTheKeyboardIsRead) {
    // Callbacks can be installed without VL_InitMessageDevice having run; here the idle callback
    // serves to show that the cursor stays hidden.
    VL_InstallMessageOnIdleCallback(OnIdle);
    VL_HostPushKeystroke(0x0D, 0x1C);
    VL_HostPushPointer(9, 9, 1);
    EXPECT_EQ(Describe(Get()), "key 81 0D");
    EXPECT_EQ(VL_HostPendingInput(), 1);
    EXPECT_EQ(gT.idleVisible, 0);
    EXPECT_FALSE(VL_HostCursorVisible());
}

TEST_F(MessageSource, CursorIsVisibleExactlyWhileWaiting) {
    VL_InitMessageDevice();
    VL_InstallMessageOnIdleCallback(OnIdle);
    VL_InstallInputMethodCallback(InputMethod);
    EXPECT_FALSE(VL_HostCursorVisible());

    gT.pushEnterAtIdle = 3;
    EXPECT_EQ(Describe(Get()), "key 81 0D");
    EXPECT_EQ(gT.idleCalls, 3);
    // Equal to idleCalls, so there was no idle call during which the cursor was hidden.
    EXPECT_EQ(gT.idleVisible, 3);
    EXPECT_EQ(gT.inputMethodCalls, 1);
    EXPECT_FALSE(gT.cursorVisibleInInputMethod) << "the cursor is hidden before the input method sees the message";
    EXPECT_FALSE(VL_HostCursorVisible());

    // And again for a pointer message: shown once, hidden once.
    VL_HostPushPointer(1, 2, 0);
    EXPECT_EQ(Describe(Get()), "move 0 1 2");
    // One more than before: the queued move is found in the first turn, after a single idle call.
    // Enter is not pushed again, since the total is now 4 and pushEnterAtIdle is still 3.
    EXPECT_EQ(gT.idleVisible, 4);
    EXPECT_FALSE(VL_HostCursorVisible());
    VL_OpenPointingDeviceCursor();
    EXPECT_TRUE(VL_HostCursorVisible()) << "shows and hides must pair up";
}

TEST_F(MessageSource, RecordIsClearedOnEntry) {
    VL_InitMessageDevice();
    VL_HostPushKeystroke(0x61, 0x1E);
    // A plain letter has no virtual key, so VKCode must read 0 and the reserved bytes must be 0
    // too, although all of them held FF before.
    VL_MSG m = Get();  // filled with FF bytes before the call
    EXPECT_EQ(m.Message, VL_MSG_KEYDOWN);
    EXPECT_EQ(m.MsgParams.KDMsgParams.VKCode, VL_VK_NONE);
    EXPECT_EQ(m.MsgParams.KDMsgParams.KeyASCII, 0x61);
    EXPECT_EQ(m.MsgParams.KDMsgParams.Reserved[0], 0);
    EXPECT_EQ(m.MsgParams.KDMsgParams.Reserved[1], 0);
    EXPECT_EQ(m.MsgParams.KDMsgParams.Reserved[2], 0);

    // Installed after VL_InitMessageDevice, which would otherwise drop it.
    VL_InstallGenerateMessageCallbac(Generate);
    gT.generateMode = GenerateMode::DeliverNone;
    m = Get();
    EXPECT_TRUE(AllZero(&m)) << "a callback that delivers without writing leaves the cleared record";
    EXPECT_TRUE(gT.generateSawClearedRecord);
}

TEST_F(MessageSource, GenerateCallbackShortCircuitsThePolling) {
    VL_InitMessageDevice();
    VL_InstallGenerateMessageCallbac(Generate);
    VL_InstallMessageOnIdleCallback(OnIdle);
    VL_InstallInputMethodCallback(InputMethod);
    // Real input waits in the queue while the callback delivers, so a source that polled anyway
    // would take it and the pending count below would fall to 0.
    VL_HostPushKeystroke(0x0D, 0x1C);

    gT.generateMode = GenerateMode::DeliverOwn;
    VL_MSG m = Get();
    EXPECT_EQ(m.Message, 0x99);
    const UINT8 params[5] = {0x11, 0x22, 0x33, 0x44, 0x55};
    EXPECT_EQ(std::memcmp(m.MsgParams.OtherMsgParams.Params, params, 5), 0);
    EXPECT_EQ(gT.generateCalls, 1);
    EXPECT_TRUE(gT.generateSawClearedRecord);
    EXPECT_EQ(gT.idleCalls, 0);
    EXPECT_EQ(gT.inputMethodCalls, 0);
    EXPECT_FALSE(gT.cursorVisibleInGenerate);
    EXPECT_FALSE(VL_HostCursorVisible());
    EXPECT_EQ(VL_HostPendingInput(), 1) << "the devices are not polled";

    // Declining lets the devices be polled as usual.
    gT.generateMode = GenerateMode::Decline;
    // The same Enter that was passed over above; a message delivered by the callback costs no
    // queued input.
    EXPECT_EQ(Describe(Get()), "key 81 0D");
    EXPECT_EQ(gT.generateCalls, 2);
    EXPECT_EQ(gT.idleCalls, 1);
    EXPECT_EQ(gT.inputMethodCalls, 1);
    EXPECT_TRUE(gT.generateSawClearedRecord);
    EXPECT_FALSE(gT.cursorVisibleInGenerate) << "the generate callback runs before the cursor is shown";
}

TEST_F(MessageSource, InputMethodCallbackMayRewriteTheMessage) {
    VL_InitMessageDevice();
    VL_InstallInputMethodCallback(InputMethod);
    gT.rewriteInInputMethod = true;

    VL_HostPushPointer(20, 30, 1);
    VL_MSG m = Get();
    EXPECT_EQ(Describe(gT.inputMethodSaw), "down 1 20 30");
    EXPECT_EQ(Describe(m), "key C1 00");

    VL_HostPushKeystroke(0x61, 0x1E);
    m = Get();
    EXPECT_EQ(Describe(gT.inputMethodSaw), "key 00 61");
    EXPECT_EQ(m.Message, VL_MSG_NONE) << "what the callback leaves is what the caller gets";

    // The press reached the caller as F1, yet the release still arrives as an up: the source
    // tracks the button from the device samples, not from the message the callback left behind.
    VL_HostPushPointer(20, 30, 0);
    EXPECT_EQ(Describe(Get()), "up 0 20 30");
    EXPECT_EQ(gT.inputMethodCalls, 3);
}

TEST_F(MessageSource, InitDropsInstalledCallbacks) {
    // Installed before VL_InitMessageDevice, the reverse of the other tests, because the dropping
    // is what is checked here.
    VL_InstallGenerateMessageCallbac(Generate);
    VL_InstallMessageOnIdleCallback(OnIdle);
    VL_InstallInputMethodCallback(InputMethod);
    // Makes a surviving Generate visible at once: the message would be "message 99" rather than
    // the queued Enter.
    gT.generateMode = GenerateMode::DeliverOwn;
    VL_InitMessageDevice();

    VL_HostPushKeystroke(0x0D, 0x1C);
    EXPECT_EQ(Describe(Get()), "key 81 0D");
    EXPECT_EQ(gT.generateCalls, 0);
    EXPECT_EQ(gT.idleCalls, 0);
    EXPECT_EQ(gT.inputMethodCalls, 0);
}

TEST_F(MessageSource, InstallingNullRemovesACallback) {
    VL_InitMessageDevice();
    VL_InstallGenerateMessageCallbac(Generate);
    VL_InstallMessageOnIdleCallback(OnIdle);
    VL_InstallInputMethodCallback(InputMethod);
    VL_InstallGenerateMessageCallbac(nullptr);
    VL_InstallMessageOnIdleCallback(nullptr);
    VL_InstallInputMethodCallback(nullptr);
    // With this mode a Generate that was still installed would answer first, and the Escape would
    // not be read.
    gT.generateMode = GenerateMode::DeliverOwn;

    VL_HostPushKeystroke(0x1B, 0x01);
    EXPECT_EQ(Describe(Get()), "key 82 1B");
    // None of the counters can be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(gT.generateCalls + gT.idleCalls + gT.inputMethodCalls, 0);
}

}  // namespace
