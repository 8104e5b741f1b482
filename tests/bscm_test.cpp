// bscm_test.cpp - the base control manager: creation and the control list,
// routing in array order, focus movement and bookkeeping, the three painting
// layers, the container window protocol, delayed refresh, and Run with its
// exit codes and nesting.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "ctltest.h"

using ctltest::Filter;
using ctltest::Find;
using ctltest::Intf;
using ctltest::KeyMsg;
using ctltest::Log;
using ctltest::Note;
using ctltest::PointerMsg;
using ctltest::TestControl;
using ctltest::Txt;

namespace {

// --- BIOS keystrokes ---------------------------------------------------------

struct Keystroke {
    UINT8 ch;
    // Tab and Shift+Tab have the same scan code, 0x0F, and differ only in ch, so a keystroke needs
    // both bytes.
    UINT8 scan;
};
const Keystroke kTab = {0x09, 0x0F};
const Keystroke kShiftTab = {0x00, 0x0F};
const Keystroke kAltF4 = {0x00, 0x6B};
// Function keys come with ch 0 and are told apart by scan code alone, running from 0x3B for F1 to
// 0x44 for F10.
const Keystroke kF1 = {0x00, 0x3B};
const Keystroke kF2 = {0x00, 0x3C};
const Keystroke kF3 = {0x00, 0x3D};
const Keystroke kF9 = {0x00, 0x43};
const Keystroke kF10 = {0x00, 0x44};

void Push(Keystroke k) { VL_HostPushKeystroke(k.ch, k.scan); }

// --- a manager's handlers, with the context in the manager's Container ---------

struct ManagerCtx {
    // Prefix of this manager's log lines, as in "M.OnPaint", so that nested managers can be told
    // apart in the one shared log.
    const char *name;
    VL_BASECONTROLMANAGER *self;
    UINT8 exitKey;     // Exit(exitCode) from OnMessage on this virtual key
    INT8 exitCode;
    UINT8 zeroKey;     // Exit(0) from OnMessage on this virtual key
    // Null switches the recording off. An entry of -1 means that no control held the focus when
    // the message arrived.
    std::vector<int> *focusSeen;  // focused index seen at each message
};

void ExitOn(VL_BASECONTROLMANAGER *m, INT8 code) { m->ControlManagerIntf.VPTR->Exit(&m->ControlManagerIntf, code); }

// Besides logging, checks the calling convention: Sender has to be the manager itself and
// EventParams null. The context arrives through the manager's Container, which Attach sets.
void Manager_OnPaint(void *Container, void *Sender, void *EventParams) {
    ManagerCtx *ctx = static_cast<ManagerCtx *>(Container);
    Note(std::string(ctx->name) + ".OnPaint");
    EXPECT_EQ(Sender, static_cast<void *>(ctx->self));
    EXPECT_EQ(EventParams, nullptr);
}

// Logs first, then looks for the focus holder, then calls Exit. It runs before the message is
// routed, so the focus it records is the state left by the message before.
void Manager_OnMessage(void *Container, void *Sender, void *EventParams) {
    ManagerCtx *ctx = static_cast<ManagerCtx *>(Container);
    VL_MSG *m = static_cast<VL_MSG *>(EventParams);
    Note(std::string(ctx->name) + ".OnMessage " + ctltest::Describe(m));
    EXPECT_EQ(Sender, static_cast<void *>(ctx->self));
    if (ctx->focusSeen != nullptr) {
        int focused = -1;
        for (INT16 i = 0; i < ctx->self->ControlCount; ++i) {
            VL_IControl *c = ctx->self->Controls[i];
            if (c != nullptr && c->VPTR->GetActivated(c) == VL_ACT_ACTIVATED) {
                focused = i;
                break;
            }
        }
        ctx->focusSeen->push_back(focused);
    }
    // The test for 0 keeps a message whose VKCode is 0 from calling Exit when no key was chosen.
    if (m->Message == VL_MSG_KEYDOWN && ctx->exitKey != 0 && m->MsgParams.KDMsgParams.VKCode == ctx->exitKey) {
        ExitOn(ctx->self, ctx->exitCode);
    }
    if (m->Message == VL_MSG_KEYDOWN && ctx->zeroKey != 0 && m->MsgParams.KDMsgParams.VKCode == ctx->zeroKey) {
        ExitOn(ctx->self, 0);
    }
}

// Call it after the create function, which sets Container, OnPaint and OnMessage to null and would
// undo it. The context is reset too, so exit keys and focusSeen have to be set afterwards, and it
// must outlive the manager's last call.
void Attach(VL_BASECONTROLMANAGER *m, ManagerCtx *ctx, const char *name) {
    *ctx = ManagerCtx{name, m, 0, 0, 0, nullptr};
    m->Container = ctx;
    m->OnPaint = Manager_OnPaint;
    m->OnMessage = Manager_OnMessage;
}

void Refresh(VL_BASECONTROLMANAGER *m) { m->ControlManagerIntf.VPTR->Refresh(&m->ControlManagerIntf); }
BOOL Process(VL_BASECONTROLMANAGER *m, VL_MSG msg) {
    return m->ControlManagerIntf.VPTR->ProcessMessage(&m->ControlManagerIntf, &msg);
}
INT8 RunLoop(VL_BASECONTROLMANAGER *m) { return m->ControlManagerIntf.VPTR->Run(&m->ControlManagerIntf); }

// --- a logging window ------------------------------------------------------------

struct TestWindow {
    // Has to stay the first member: WSelf turns a pointer to it back into a pointer to the whole
    // TestWindow.
    VL_IWindow WindowIntf;
    void *Container;
    UINT8 Activated;        // VL_ACT_POPUP unless a test wants a plain container
    BOOL Visible;
    BOOL Refreshed;         // set by Refresh while visible, cleared by GetLastRefreshed
    int LastRefreshedOverride;  // >= 0: the next GetLastRefreshed answers this instead
    bool RefuseShow;        // SetVisible(TRUE) leaves it hidden
    BOOL Result;            // ProcessMessage's answer
    bool RefreshOnMessage;  // ProcessMessage repaints the window
};

TestWindow *WSelf(VL_IWindow *This) { return reinterpret_cast<TestWindow *>(This); }

// A hidden window logs the call but sets no mark, so the next GetLastRefreshed answers 0, as the
// "Hidden" refresh case expects.
void TW_Refresh(VL_IWindow *This) {
    Note("W.Refresh");
    if (WSelf(This)->Visible) WSelf(This)->Refreshed = TRUE;
}
UINT8 TW_GetActivated(VL_IWindow *This) { return WSelf(This)->Activated; }
void TW_SetActivated(VL_IWindow *, UINT8 v) { Note("W.SetActivated(" + std::to_string(v) + ")"); }
BOOL TW_ProcessMessage(VL_IWindow *This, VL_MSG *pMsg) {
    Note("W.ProcessMessage " + ctltest::Describe(pMsg));
    if (WSelf(This)->RefreshOnMessage) This->VPTR->Refresh(This);
    return WSelf(This)->Result;
}
BOOL TW_GetVisible(VL_IWindow *This) {
    Note(std::string("W.GetVisible=") + (WSelf(This)->Visible ? "1" : "0"));
    return WSelf(This)->Visible;
}
// The request is logged before it is refused, so a test can see that Run asked. Any value but TRUE
// hides the window, even with RefuseShow set.
void TW_SetVisible(VL_IWindow *This, BOOL v) {
    Note("W.SetVisible(" + std::to_string(v) + ")");
    if (v == TRUE && WSelf(This)->RefuseShow) return;
    WSelf(This)->Visible = v == TRUE ? TRUE : FALSE;
}
// Reading clears the mark, so a second call without a repaint in between answers 0. An override
// replaces the answer once and then returns to -1; the real mark is cleared in that case too.
BOOL TW_GetLastRefreshed(VL_IWindow *This) {
    TestWindow *w = WSelf(This);
    BOOL answer = w->Refreshed;
    w->Refreshed = FALSE;
    if (w->LastRefreshedOverride >= 0) {
        answer = static_cast<BOOL>(w->LastRefreshedOverride);
        w->LastRefreshedOverride = -1;
    }
    Note("W.GetLastRefreshed=" + std::to_string(answer));
    return answer;
}
void TW_GetClientRect(VL_IWindow *, VL_RECT *r) {
    if (r != nullptr) *r = VL_RECT{0, 0, 0, 0};
}

// The entries are matched by position alone, so their order has to follow VL_IWindowVTBL.
VL_IWindowVTBL gTestWindowVTBL = {TW_Refresh,    TW_GetActivated,  TW_SetActivated,     TW_ProcessMessage,
                                  TW_GetVisible, TW_SetVisible,    TW_GetLastRefreshed, TW_GetClientRect};

void InitTestWindow(TestWindow *w, UINT8 activated = VL_ACT_POPUP, BOOL visible = FALSE) {
    *w = TestWindow{};
    w->WindowIntf.VPTR = &gTestWindowVTBL;
    w->Activated = activated;
    w->Visible = visible;
    // Zero would count as a forced answer, so the cleared struct needs this -1 to mean no
    // override.
    w->LastRefreshedOverride = -1;
}

// --- the fixture: a fresh port; input that runs out ends every Run -----------------

std::vector<VL_BASECONTROLMANAGER *> gRunning;  // managers that an exhausted input ends
// A test that expects 0 here proves that its Run ended by itself and was not rescued by
// OnInputExhausted.
int gExhausted = 0;

// Called when a Run wants input and the queue is empty. It sets an exit code on the guarded
// managers and pushes one more key, because Run looks at the code once a message has gone through.
void OnInputExhausted() {
    ++gExhausted;
    // A manager that was not guarded, or a Run that ignores Exit, would otherwise loop for good.
    // Aborting after 50 rounds turns that into a visible failure.
    if (gExhausted > 50) {
        std::fprintf(stderr, "input exhausted over and over: a Run does not end\n");
        std::abort();
    }
    // No test expects 99, so a rescued Run also fails on its return code.
    for (VL_BASECONTROLMANAGER *m : gRunning) ExitOn(m, 99);
    Push(kF10);
}

// The log, the guarded list and the exhausted count are global, so SetUp empties them. The guarded
// list holds pointers to managers that lived on the previous test's stack and must not be used
// again.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        ASSERT_EQ(VL_InitGraph(VL_CC_Black), TRUE);
        VL_InitMessageDevice();
        Log().clear();
        gRunning.clear();
        gExhausted = 0;
        VL_HostSetInputExhaustedHandler(OnInputExhausted);
    }
    void TearDown() override { VL_HostSetInputExhaustedHandler(nullptr); }
    // A Run of m ends with 99 when the input runs out.
    void Guard(VL_BASECONTROLMANAGER *m) { gRunning.push_back(m); }
};

// Controls described by activation values; -1 leaves a NULL entry.
struct ControlSet {
    TestControl c[8];
    // Points into c of this same object, so a ControlSet must not be copied or moved once built.
    VL_IControl *ptr[8];
    std::vector<std::string> names;
    int n = 0;
    // Takes at most eight values, the size of c and ptr.
    explicit ControlSet(const std::vector<int> &acts) {
        n = static_cast<int>(acts.size());
        // The names are built in a loop of their own because adding to the vector can move its
        // strings, which would leave earlier c_str() pointers dangling.
        for (int i = 0; i < n; ++i) names.push_back("C" + std::to_string(i));
        for (int i = 0; i < n; ++i) {
            ctltest::InitTestControl(&c[i], names[i].c_str(), acts[i] < 0 ? 0 : static_cast<UINT8>(acts[i]));
            ptr[i] = acts[i] < 0 ? nullptr : Intf(&c[i]);
        }
    }
    // Writes -1 for a null entry, the same notation the constructor reads, so the result compares
    // directly with a case's before and after lists.
    std::vector<int> Acts() const {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(ptr[i] == nullptr ? -1 : c[i].Activated);
        return out;
    }
};

// ================================================================================
// Creation and the control list

TEST_F(ManagerTest, CreateLeavesTheListFullAndClearingMakesRoomForExactlyMaxControls) {
    TestControl a, b, c, d;
    ctltest::InitTestControl(&a, "A");
    ctltest::InitTestControl(&b, "B");
    ctltest::InitTestControl(&c, "C");
    ctltest::InitTestControl(&d, "D");
    // D fills the array so that a slot which an Add wrongly overwrites, or which Clear leaves
    // standing, can be told from A, B and null.
    VL_IControl *arr[3] = {Intf(&d), Intf(&d), Intf(&d)};
    VL_BASECONTROLMANAGER m;
    // The junk pattern makes a field that the create call does not set show a wrong value below.
    std::memset(&m, 0xA5, sizeof m);
    VL_CreateBaseControlManager(&m, arr, 3);
    EXPECT_NE(m.ControlManagerIntf.VPTR, nullptr);
    EXPECT_EQ(m.Container, nullptr);
    EXPECT_EQ(m.ContainerControl, nullptr);
    EXPECT_EQ(m.Controls, arr);
    EXPECT_EQ(m.MaxControlCount, 3);
    // The count starts at the array's size, not at 0: create treats the array as filled already.
    // That is why a program that wants to add controls one by one has to clear first.
    EXPECT_EQ(m.ControlCount, 3);
    EXPECT_EQ(m.ExitCode, 0);
    EXPECT_EQ(m.RefreshDelayedEnabled, FALSE);
    EXPECT_EQ(m.RefreshDelayedNeeded, FALSE);
    EXPECT_EQ(m.RefreshDelayed, FALSE);
    EXPECT_EQ(m.OnPaint, nullptr);
    EXPECT_EQ(m.OnMessage, nullptr);

    // Without clearing, the list is already full.
    EXPECT_EQ(VL_AddBaseControlManagerControl(&m, Intf(&a)), FALSE);
    EXPECT_EQ(m.ControlCount, 3);
    EXPECT_EQ(arr[0], Intf(&d));

    // Clearing empties the array and the count but leaves the capacity of 3 as it was, so exactly
    // three adds succeed below.
    VL_ClearBaseControlManagerContro(&m);
    EXPECT_EQ(m.ControlCount, 0);
    for (VL_IControl *p : arr) EXPECT_EQ(p, nullptr);

    EXPECT_EQ(VL_AddBaseControlManagerControl(&m, Intf(&a)), TRUE);
    EXPECT_EQ(VL_AddBaseControlManagerControl(&m, nullptr), TRUE);  // NULL is stored all the same
    EXPECT_EQ(VL_AddBaseControlManagerControl(&m, Intf(&a)), TRUE);  // and so is a duplicate
    EXPECT_EQ(VL_AddBaseControlManagerControl(&m, Intf(&b)), FALSE);
    EXPECT_EQ(m.ControlCount, 3);
    EXPECT_EQ(arr[0], Intf(&a));
    EXPECT_EQ(arr[1], nullptr);
    EXPECT_EQ(arr[2], Intf(&a));

    // Ex keeps the window; a NULL array with no room is fine.
    TestWindow w;
    InitTestWindow(&w);
    VL_BASECONTROLMANAGER m2;
    VL_CreateBaseControlManagerEx(&m2, &w.WindowIntf, nullptr, 0);
    EXPECT_EQ(m2.ContainerControl, &w.WindowIntf);
    EXPECT_EQ(m2.ControlManagerIntf.VPTR, m.ControlManagerIntf.VPTR);
    EXPECT_EQ(m2.ControlCount, 0);
    // With no array to clear this has to return without touching it, and the capacity of 0 then
    // refuses the add.
    VL_ClearBaseControlManagerContro(&m2);
    EXPECT_EQ(VL_AddBaseControlManagerControl(&m2, Intf(&c)), FALSE);
}

TEST_F(ManagerTest, AManagerOverAFilledArrayManagesAllEntriesWithoutAnyAdd) {
    ControlSet s({0, 0, 0});
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, 3);
    // No control here takes the key, so the message has to pass through the whole list.
    Process(&m, KeyMsg(VL_VK_F1));
    // The C1 at the end of each line is the log's text for the F1 key, as C9 is for F9; it does
    // not mean the control C1.
    EXPECT_EQ(Filter(".ProcessMessage"),
              (std::vector<std::string>{"C0.ProcessMessage key C1", "C1.ProcessMessage key C1",
                                        "C2.ProcessMessage key C1"}));
    Log().clear();
    Refresh(&m);
    EXPECT_EQ(Filter(".Refresh"), (std::vector<std::string>{"C0.Refresh", "C1.Refresh", "C2.Refresh"}));
}

// ================================================================================
// Routing

struct RouteCase {
    const char *name;
    int consumer;  // -1 nobody, 0..2 the control of that name, 3 the window
    bool withWindow;
};
PRINTS_AS_NAME(RouteCase)

class ManagerRouteTest : public ManagerTest, public ::testing::WithParamInterface<RouteCase> {};

// Builds the expected log from the case and compares it with what was seen, so a control or window
// that is asked without need fails the test just as one that is passed over.
TEST_P(ManagerRouteTest, ControlsInArrayOrderUntilOneTakesItThenTheWindowOnlyIfNobodyDid) {
    const RouteCase &tc = GetParam();
    TestControl c[3];
    const char *names[3] = {"C0", "C1", "C2"};
    for (int i = 0; i < 3; ++i) ctltest::InitTestControl(&c[i], names[i], VL_ACT_DEACTIVATED, tc.consumer == i);
    VL_IControl *arr[4] = {Intf(&c[0]), nullptr, Intf(&c[1]), Intf(&c[2])};  // a NULL entry is skipped
    TestWindow w;
    InitTestWindow(&w, VL_ACT_POPUP, TRUE);
    w.Result = tc.consumer == 3;
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManagerEx(&m, tc.withWindow ? &w.WindowIntf : nullptr, arr, 4);
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");

    VL_MSG msg = KeyMsg(VL_VK_F1);
    const BOOL result = m.ControlManagerIntf.VPTR->ProcessMessage(&m.ControlManagerIntf, &msg);

    std::vector<std::string> expected = {"M.OnMessage key C1"};
    // For a control as consumer the list stops at it; otherwise the message reaches all three.
    // With consumer 1 the log holds C0 and C1 but neither C2 nor the window.
    const int last = tc.consumer >= 0 && tc.consumer < 3 ? tc.consumer : 2;
    for (int i = 0; i <= last; ++i) expected.push_back(std::string(names[i]) + ".ProcessMessage key C1");
    if (tc.withWindow && (tc.consumer < 0 || tc.consumer == 3)) expected.push_back("W.ProcessMessage key C1");
    // Joining two filtered lists loses the order between OnMessage and the controls, which is why
    // the first log line is checked separately.
    std::vector<std::string> seen = Filter(".OnMessage");
    for (const std::string &e : Filter(".ProcessMessage")) seen.push_back(e);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Log().front(), "M.OnMessage key C1");  // OnMessage comes before anybody else
    EXPECT_EQ(result, (tc.consumer >= 0 && (tc.consumer < 3 || tc.withWindow)) ? TRUE : FALSE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerRouteTest,
    ::testing::Values(RouteCase{"NobodyNoWindow", -1, false}, RouteCase{"NobodyWithWindow", -1, true},
                      RouteCase{"FirstTakesIt", 0, true}, RouteCase{"MiddleTakesIt", 1, true},
                      RouteCase{"LastTakesIt", 2, true}, RouteCase{"WindowTakesIt", 3, true},
                      RouteCase{"MiddleTakesItNoWindow", 1, false}),
    [](const ::testing::TestParamInfo<RouteCase> &info) { return std::string(info.param.name); });

TEST_F(ManagerTest, OnMessageSeesEachMessageWithItsRecordAndExitFromItEndsRunAfterRouting) {
    TestControl a;
    ctltest::InitTestControl(&a, "A", VL_ACT_DEACTIVATED, TRUE);  // consumes everything
    VL_IControl *arr[1] = {Intf(&a)};
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, arr, 1);
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    ctx.exitKey = VL_VK_F9;
    ctx.exitCode = 5;
    Guard(&m);

    Push(kF1);
    Push(kF9);
    Push(kF10);
    EXPECT_EQ(RunLoop(&m), 5);
    EXPECT_EQ(gExhausted, 0);
    EXPECT_EQ(VL_HostPendingInput(), 1);  // F10 was never fetched
    // A still gets F9 although OnMessage had already called Exit: Exit only records the code, and
    // Run looks at it once the message is through.
    EXPECT_EQ(Filter("key"), (std::vector<std::string>{"M.OnMessage key C1", "A.ProcessMessage key C1",
                                                       "M.OnMessage key C9", "A.ProcessMessage key C9"}));
}

// ================================================================================
// Focus movement by keys

struct FocusCase {
    const char *name;
    std::vector<int> before;  // activation values; -1 = NULL entry
    UINT8 vk;
    std::vector<int> after;
};
PRINTS_AS_NAME(FocusCase)

class ManagerFocusTest : public ManagerTest, public ::testing::WithParamInterface<FocusCase> {};

// Sends one key straight to ProcessMessage, without Run, so the starting focus is exactly the
// case's before list and not one that Run has set.
TEST_P(ManagerFocusTest, KeyMovesTheFocusOrLeavesItAlone) {
    const FocusCase &tc = GetParam();
    ControlSet s(tc.before);
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, static_cast<INT16>(s.n));
    // The answer is FALSE even when the focus moves: stepping the focus does not count as taking
    // the message.
    EXPECT_EQ(Process(&m, KeyMsg(tc.vk)), FALSE);
    EXPECT_EQ(s.Acts(), tc.after);

    // The new holder is activated first, then the old one deactivated;
    // nobody is touched when the focus stays.
    std::vector<std::string> expected;
    // Found by comparing the two lists. For {1,0,0} to {0,1,0} they become 0 and 1, so the log
    // must read C1.SetActivated(1), then C0.SetActivated(0). Both stay -1 when nothing moves.
    int oldIdx = -1, newIdx = -1;
    for (int i = 0; i < s.n; ++i) {
        if (tc.before[i] == 1 && tc.after[i] == 0) oldIdx = i;
        if (tc.before[i] == 0 && tc.after[i] == 1) newIdx = i;
    }
    if (newIdx >= 0) expected.push_back(s.names[newIdx] + ".SetActivated(1)");
    if (oldIdx >= 0) expected.push_back(s.names[oldIdx] + ".SetActivated(0)");
    EXPECT_EQ(Filter(".SetActivated"), expected);
}

// Only entries with 0 or 1 can take part; 4, 8 and null entries are passed over. In {0,8,1,4,-1} a
// Tab from index 2 skips 3 and 4, wraps round and lands on 0. A sole focusable holder comes back
// to itself and gets no call.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerFocusTest,
    ::testing::Values(
        FocusCase{"TabWithNoHolderTakesTheFirst", {0, 0, 0}, VL_VK_TAB, {1, 0, 0}},
        FocusCase{"ShiftTabWithNoHolderTakesTheLast", {0, 0, 0}, VL_VK_SHIFTTAB, {0, 0, 1}},
        FocusCase{"DownWithNoHolderTakesTheFirst", {0, 0, 0}, VL_VK_DOWN, {1, 0, 0}},
        FocusCase{"LeftWithNoHolderTakesTheLast", {0, 0, 0}, VL_VK_LEFT, {0, 0, 1}},
        FocusCase{"TabMovesOn", {1, 0, 0}, VL_VK_TAB, {0, 1, 0}},
        FocusCase{"TabWraps", {0, 0, 1}, VL_VK_TAB, {1, 0, 0}},
        FocusCase{"ShiftTabMovesBack", {0, 1, 0}, VL_VK_SHIFTTAB, {1, 0, 0}},
        FocusCase{"ShiftTabWraps", {1, 0, 0}, VL_VK_SHIFTTAB, {0, 0, 1}},
        FocusCase{"DownIsForward", {0, 1, 0}, VL_VK_DOWN, {0, 0, 1}},
        FocusCase{"RightIsForward", {0, 1, 0}, VL_VK_RIGHT, {0, 0, 1}},
        FocusCase{"UpIsBackward", {0, 1, 0}, VL_VK_UP, {1, 0, 0}},
        FocusCase{"LeftIsBackward", {0, 1, 0}, VL_VK_LEFT, {1, 0, 0}},
        FocusCase{"TabSkipsNoFocusNullAndPopUp", {1, 4, -1, 8, 0}, VL_VK_TAB, {0, 4, -1, 8, 1}},
        FocusCase{"ShiftTabSkipsThemToo", {0, 4, -1, 8, 1}, VL_VK_SHIFTTAB, {1, 4, -1, 8, 0}},
        FocusCase{"TabWrapsPastSkippedEntries", {0, 8, 1, 4, -1}, VL_VK_TAB, {1, 8, 0, 4, -1}},
        FocusCase{"NoHolderTabSkipsLeadingEntries", {4, -1, 0, 0}, VL_VK_TAB, {4, -1, 1, 0}},
        FocusCase{"NoHolderShiftTabSkipsTrailingEntries", {0, 0, 8, -1}, VL_VK_SHIFTTAB, {0, 1, 8, -1}},
        FocusCase{"SingleFocusableHolderKeepsItOnTab", {4, 1, 8}, VL_VK_TAB, {4, 1, 8}},
        FocusCase{"SingleFocusableHolderKeepsItOnShiftTab", {4, 1, 8}, VL_VK_SHIFTTAB, {4, 1, 8}},
        FocusCase{"SingleFocusableWithoutFocusGetsIt", {4, 0, 8}, VL_VK_TAB, {4, 1, 8}},
        FocusCase{"NothingFocusable", {4, 8, -1}, VL_VK_TAB, {4, 8, -1}},
        FocusCase{"PageUpIsNoFocusKey", {1, 0, 0}, VL_VK_PAGEUP, {1, 0, 0}},
        FocusCase{"PageDownIsNoFocusKey", {1, 0, 0}, VL_VK_PAGEDOWN, {1, 0, 0}},
        FocusCase{"HomeIsNoFocusKey", {1, 0, 0}, VL_VK_HOME, {1, 0, 0}},
        FocusCase{"EndIsNoFocusKey", {1, 0, 0}, VL_VK_END, {1, 0, 0}},
        FocusCase{"EnterIsNoFocusKey", {1, 0, 0}, VL_VK_ENTER, {1, 0, 0}},
        FocusCase{"PlainCharacterIsNoFocusKey", {1, 0, 0}, VL_VK_NONE, {1, 0, 0}}),
    [](const ::testing::TestParamInfo<FocusCase> &info) { return std::string(info.param.name); });

TEST_F(ManagerTest, AFocusKeyThatSomebodyTookMovesNothing) {
    // A control consumes the arrow (a list moving its selection) ...
    ControlSet s({1, 0, 0});
    // The consumer is the last control and not the holder, so the key has to pass C0 and C1 before
    // the manager learns that it was taken.
    s.c[2].Result = TRUE;
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, 3);
    EXPECT_EQ(Process(&m, KeyMsg(VL_VK_DOWN)), TRUE);
    EXPECT_EQ(s.Acts(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(Filter(".SetActivated").empty());

    // ... or the container window takes the Tab.
    ControlSet t({1, 0, 0});
    TestWindow w;
    InitTestWindow(&w, VL_ACT_POPUP, TRUE);
    w.Result = TRUE;
    VL_BASECONTROLMANAGER m2;
    VL_CreateBaseControlManagerEx(&m2, &w.WindowIntf, t.ptr, 3);
    EXPECT_EQ(Process(&m2, KeyMsg(VL_VK_TAB)), TRUE);
    EXPECT_EQ(t.Acts(), (std::vector<int>{1, 0, 0}));

    // A pointer message is never a focus step.
    ControlSet u({0, 0});
    VL_BASECONTROLMANAGER m3;
    VL_CreateBaseControlManager(&m3, u.ptr, 2);
    EXPECT_EQ(Process(&m3, PointerMsg(VL_MSG_PDMOVE, 5, 5)), FALSE);
    EXPECT_EQ(u.Acts(), (std::vector<int>{0, 0}));
}

TEST_F(ManagerTest, RunFocusesTheFirstFocusableControlAndTabsWrapBothWays) {
    ControlSet s({0, 0, 0});
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, 3);
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    // Each entry is recorded before its own key takes effect. Run's start gives 0, three Tabs lead
    // to 1, 2 and back to 0, and Shift+Tab wraps to 2, which the F9 message then sees.
    std::vector<int> seen;
    ctx.focusSeen = &seen;
    ctx.exitKey = VL_VK_F9;
    ctx.exitCode = 1;
    Guard(&m);
    Push(kTab);
    Push(kTab);
    Push(kTab);
    Push(kShiftTab);
    Push(kF9);
    EXPECT_EQ(RunLoop(&m), 1);
    EXPECT_EQ(gExhausted, 0);
    // Focus holder seen as each message arrives: after Run's start, then
    // after each key.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 2}));
}

struct StartCase {
    const char *name;
    std::vector<int> before;
    std::vector<int> after;
};
PRINTS_AS_NAME(StartCase)

class ManagerStartFocusTest : public ManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ManagerStartFocusTest, RunKeepsAHolderOrFocusesTheLowestFocusableAfterPainting) {
    const StartCase &tc = GetParam();
    ControlSet s(tc.before);
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, static_cast<INT16>(s.n));
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    ctx.exitKey = VL_VK_F9;
    ctx.exitCode = 1;
    Guard(&m);
    Push(kF9);
    EXPECT_EQ(RunLoop(&m), 1);
    EXPECT_EQ(s.Acts(), tc.after);
    // Run's start fills an empty focus and leaves an existing holder alone, so there is no old
    // holder to deactivate and one call is the most to expect.
    const std::vector<std::string> sets = Filter(".SetActivated");
    bool changes = tc.before != tc.after;
    EXPECT_EQ(sets.size(), changes ? 1u : 0u);
    if (changes) {
        // The first full repaint comes before the initial focus.
        EXPECT_LT(Find("M.OnPaint"), Find(sets[0]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerStartFocusTest,
    ::testing::Values(StartCase{"AllFree", {0, 0, 0}, {1, 0, 0}},
                      StartCase{"SkipsNullNoFocusAndPopUp", {-1, 4, 8, 0, 0}, {-1, 4, 8, 1, 0}},
                      StartCase{"KeepsAnExistingHolder", {0, 1, 0}, {0, 1, 0}},
                      StartCase{"KeepsAHolderAtTheEnd", {0, 0, 1}, {0, 0, 1}},
                      StartCase{"NothingFocusable", {4, -1, 8}, {4, -1, 8}}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

// ================================================================================
// Focus taken by a control

TEST_F(ManagerTest, AControlThatActivatesItselfTakesTheFocusAndTheOldHolderLosesItAfterwards) {
    // The focus has to be put in order both when the press stops at C1 and when it travels on to
    // C2.
    for (BOOL consumes : {TRUE, FALSE}) {
        SCOPED_TRACE(consumes ? "the press is consumed" : "the press goes on");
        Log().clear();
        ControlSet s({1, 0, 0});
        s.c[1].ActivateOnPress = true;
        s.c[1].Result = consumes;
        VL_BASECONTROLMANAGER m;
        VL_CreateBaseControlManager(&m, s.ptr, 3);
        EXPECT_EQ(Process(&m, PointerMsg(VL_MSG_PDBUTTONDOWN, 10, 10)), consumes);
        EXPECT_EQ(s.Acts(), (std::vector<int>{0, 1, 0}));
        // C1 activates itself while the message is being routed, and the manager deactivates C0
        // only afterwards; for a moment two controls are active.
        EXPECT_EQ(Filter(".SetActivated"), (std::vector<std::string>{"C1.SetActivated(1)", "C0.SetActivated(0)"}));
        EXPECT_EQ(Find("C2.ProcessMessage down 10,10") >= 0, !consumes);
    }
}

TEST_F(ManagerTest, AHolderThatDroppedTheFocusItselfIsDeactivatedOnceMore) {
    ControlSet s({0, 1});
    // Writes the field directly, so no SetActivated line comes from the control and the one in the
    // log must be the manager's. It shows that the manager goes by the holder it noted before
    // routing, and that it gives the focus to nobody else.
    s.c[1].Hook = [](TestControl *self, VL_MSG *) { self->Activated = VL_ACT_DEACTIVATED; };
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, 2);
    Process(&m, KeyMsg(VL_VK_F1));
    EXPECT_EQ(Filter(".SetActivated"), (std::vector<std::string>{"C1.SetActivated(0)"}));
}

// ================================================================================
// Painting

TEST_F(ManagerTest, RefreshResetsTheClipCallsOnPaintThenPaintsInThreeLayers) {
    // The layers go by activation: 4 first, then 0 and 1, then 8 on top, in array order within a
    // layer. That gives C2 and C5, then C1 and C4, then C0 and C6; C3 is a null entry.
    ControlSet s({8, 0, 4, -1, 1, 4, 8});
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, static_cast<INT16>(s.n));
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    // Static because the handler is a plain function pointer and its lambda can capture nothing.
    static VL_RECT clipInPaint;
    m.OnPaint = [](void *Container, void *Sender, void *EventParams) {
        Manager_OnPaint(Container, Sender, EventParams);
        // With a null first argument the clip is only read, so OnPaint reports the region it was
        // called with.
        VL_SelectRegion(nullptr, &clipInPaint);
    };
    VL_RECT small = {10, 10, 5, 5};
    // A clip of 5 x 5 is set first, otherwise the full-screen region seen in OnPaint would prove
    // no reset.
    VL_SelectRegion(&small, nullptr);
    Refresh(&m);
    EXPECT_EQ(clipInPaint.x, 0);
    EXPECT_EQ(clipInPaint.y, 0);
    EXPECT_EQ(clipInPaint.Width, 320);
    EXPECT_EQ(clipInPaint.Height, 240);
    EXPECT_EQ(Log(), (std::vector<std::string>{"M.OnPaint", "C2.Refresh", "C5.Refresh", "C1.Refresh", "C4.Refresh",
                                               "C0.Refresh", "C6.Refresh"}));
}

struct WindowRefreshCase {
    const char *name;
    bool visible;
    bool alreadyRefreshed;
    std::vector<std::string> log;
};
PRINTS_AS_NAME(WindowRefreshCase)

class ManagerWindowRefreshTest : public ManagerTest, public ::testing::WithParamInterface<WindowRefreshCase> {};

TEST_P(ManagerWindowRefreshTest, WindowIsRepaintedOnlyWhenItHasNotJustPaintedAndHidesTheControls) {
    const WindowRefreshCase &tc = GetParam();
    ControlSet s({0});
    TestWindow w;
    InitTestWindow(&w, VL_ACT_POPUP, tc.visible);
    w.Refreshed = tc.alreadyRefreshed;
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManagerEx(&m, &w.WindowIntf, s.ptr, 1);
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    Refresh(&m);
    EXPECT_EQ(Log(), tc.log);
}

// The manager asks for the mark first and calls Refresh only on 0. It then asks again, which
// clears the mark so that the next message does not take this repaint for a new one. A hidden
// window is asked as well, but its controls are left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerWindowRefreshTest,
    ::testing::Values(
        WindowRefreshCase{"NotYetPainted",
                          true,
                          false,
                          {"M.OnPaint", "W.GetLastRefreshed=0", "W.Refresh", "W.GetLastRefreshed=1", "W.GetVisible=1",
                           "C0.Refresh"}},
        WindowRefreshCase{"JustPainted",
                          true,
                          true,
                          {"M.OnPaint", "W.GetLastRefreshed=1", "W.GetVisible=1", "C0.Refresh"}},
        WindowRefreshCase{"Hidden",
                          false,
                          false,
                          {"M.OnPaint", "W.GetLastRefreshed=0", "W.Refresh", "W.GetLastRefreshed=0",
                           "W.GetVisible=0"}}),
    [](const ::testing::TestParamInfo<WindowRefreshCase> &info) { return std::string(info.param.name); });

struct RepaintCase {
    const char *name;
    bool windowRepaints;      // the window's ProcessMessage repaints it
    bool controlRepaintsWindow;  // a consuming control's handler repaints the window
    int override;             // forced GetLastRefreshed answer, -1 none
    bool controlsRepainted;
};
PRINTS_AS_NAME(RepaintCase)

class ManagerRepaintTest : public ManagerTest, public ::testing::WithParamInterface<RepaintCase> {};

// Sends one message and looks at who paints after it. The mark is what the manager goes by, so it
// makes no difference whether the window or a control caused the repaint.
TEST_P(ManagerRepaintTest, ControlsArePaintedAgainAfterTheWindowRepaintedItselfDuringAMessage) {
    const RepaintCase &tc = GetParam();
    ControlSet s({4, 0});
    TestWindow w;
    InitTestWindow(&w, VL_ACT_POPUP, TRUE);
    w.RefreshOnMessage = tc.windowRepaints;
    w.LastRefreshedOverride = tc.override;
    s.c[1].HookData = &w;
    if (tc.controlRepaintsWindow) {
        // Taking the message keeps it from the window's own ProcessMessage, so the repaint can
        // come only from this hook.
        s.c[1].Result = TRUE;
        s.c[1].Hook = [](TestControl *self, VL_MSG *) {
            VL_IWindow *wi = &static_cast<TestWindow *>(self->HookData)->WindowIntf;
            wi->VPTR->Refresh(wi);
        };
    }
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManagerEx(&m, &w.WindowIntf, s.ptr, 2);
    Process(&m, KeyMsg(VL_VK_F1));
    if (tc.controlsRepainted) {
        // Repainted in layers, right after the window was asked.
        const int asked = Find("W.GetLastRefreshed=1");
        // Find returns -1 when the window gave no such answer; stopping here keeps the iterator
        // arithmetic below inside the log.
        ASSERT_GE(asked, 0);
        EXPECT_EQ(std::vector<std::string>(Log().begin() + asked + 1, Log().end()),
                  (std::vector<std::string>{"C0.Refresh", "C1.Refresh"}));
    } else {
        EXPECT_TRUE(Filter("C0.Refresh").empty());
        EXPECT_TRUE(Filter("C1.Refresh").empty());
    }
}

// In the last case the window answers 2, which is not zero but not TRUE either, and the controls
// must stay unpainted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerRepaintTest,
    ::testing::Values(RepaintCase{"WindowRepaintedItself", true, false, -1, true},
                      RepaintCase{"NothingRepainted", false, false, -1, false},
                      RepaintCase{"RepaintedWhileAControlConsumed", false, true, -1, true},
                      RepaintCase{"OnlyExactlyOneCounts", false, false, 2, false}),
    [](const ::testing::TestParamInfo<RepaintCase> &info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ControlsReappearOverARealPopUpWindowThatRepaintedDuringAMessage) {
    VL_POPUPWINDOW w;
    VL_CreatePopUpWindow(&w, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0,
                         Txt("T"), nullptr);
    w.WindowIntf.VPTR->SetVisible(&w.WindowIntf, TRUE);
    (void)w.WindowIntf.VPTR->GetLastRefreshed(&w.WindowIntf);  // the mark of the first paint
    ControlSet s({0});
    VL_BASECONTROLMANAGER quiet;  // the same without the repaint: no control painted
    VL_CreateBaseControlManagerEx(&quiet, &w.WindowIntf, s.ptr, 1);
    Process(&quiet, KeyMsg(VL_VK_F1));
    // The real window writes nothing to the log, so the key's one line means that C0 was not
    // repainted.
    EXPECT_EQ(Log(), (std::vector<std::string>{"C0.ProcessMessage key C1"}));
    Log().clear();
    s.c[0].HookData = &w;
    s.c[0].Hook = [](TestControl *self, VL_MSG *) {
        VL_IWindow *wi = &static_cast<VL_POPUPWINDOW *>(self->HookData)->WindowIntf;
        wi->VPTR->Refresh(wi);
    };
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManagerEx(&m, &w.WindowIntf, s.ptr, 1);
    Process(&m, KeyMsg(VL_VK_F1));
    // C0's hook repaints the window over the controls while the key is handled; the manager has to
    // bring C0 back on top.
    EXPECT_EQ(Log(), (std::vector<std::string>{"C0.ProcessMessage key C1", "C0.Refresh"}));
    EXPECT_EQ(w.WindowIntf.VPTR->GetLastRefreshed(&w.WindowIntf), FALSE);  // the manager cleared the mark
}

// ================================================================================
// Delayed refresh

void RequestTwoRepaints(TestControl *self, VL_MSG *) {
    VL_BASECONTROLMANAGER *m = static_cast<VL_BASECONTROLMANAGER *>(self->HookData);
    // Records the manager's flag in the middle of the message: it reads 1 when delayed refresh is
    // enabled and 0 when it is not.
    Note(std::string("needed=") + (m->RefreshDelayedNeeded ? "1" : "0"));
    Refresh(m);
    Refresh(m);
}

TEST_F(ManagerTest, DelayedRefreshGathersRequestsIntoOneRepaintAfterTheFocusChanges) {
    ControlSet s({1, 0});
    s.c[1].ActivateOnPress = true;
    s.c[1].Result = TRUE;
    s.c[1].Hook = RequestTwoRepaints;
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, 2);
    s.c[1].HookData = &m;
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    // Creation leaves this FALSE, so a program has to switch it on after the create call.
    m.RefreshDelayedEnabled = TRUE;

    Process(&m, PointerMsg(VL_MSG_PDBUTTONDOWN, 1, 1));
    EXPECT_EQ(Find("needed=1"), 3);  // OnMessage, C0, C1 came before
    EXPECT_EQ(Filter("M.OnPaint").size(), 1u);
    // The repaint has to wait until the old holder has lost the focus, or it would draw C0 in a
    // state that is about to change.
    EXPECT_GT(Find("M.OnPaint"), Find("C0.SetActivated(0)"));
    // The gathered repaint is the last thing: OnPaint and both controls.
    const size_t n = Log().size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(std::vector<std::string>(Log().end() - 3, Log().end()),
              (std::vector<std::string>{"M.OnPaint", "C0.Refresh", "C1.Refresh"}));
    // Both flags are down again after the repaint, so requests from this message do not carry over
    // into the next.
    EXPECT_EQ(m.RefreshDelayedNeeded, FALSE);
    EXPECT_EQ(m.RefreshDelayed, FALSE);

    // A message that requests nothing repaints nothing.
    Log().clear();
    s.c[1].Hook = nullptr;
    Process(&m, KeyMsg(VL_VK_F1));
    EXPECT_TRUE(Filter("M.OnPaint").empty());
}

TEST_F(ManagerTest, WithoutDelayedRefreshEachRequestRepaintsAtOnce) {
    ControlSet s({1, 0});
    s.c[1].ActivateOnPress = true;
    s.c[1].Result = TRUE;
    s.c[1].Hook = RequestTwoRepaints;
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, 2);
    s.c[1].HookData = &m;
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");

    Process(&m, PointerMsg(VL_MSG_PDBUTTONDOWN, 1, 1));
    EXPECT_NE(Find("needed=0"), -1);
    const std::vector<std::string> paints = Filter("M.OnPaint");
    EXPECT_EQ(paints.size(), 2u);
    // Both repaints happen inside the handler, before the focus changes.
    int second = -1;
    for (size_t i = 0; i < Log().size(); ++i) {
        if (Log()[i] == "M.OnPaint") second = static_cast<int>(i);
    }
    // The hook runs before the test control activates itself, so a repaint done at once still
    // shows the old focus. That is the difference delayed refresh makes.
    EXPECT_LT(second, Find("C1.SetActivated(1)"));
    EXPECT_LT(second, Find("C0.SetActivated(0)"));
}

// ================================================================================
// Run

class ManagerExitCodeTest : public ManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ManagerExitCodeTest, RunReturnsTheCodeGivenToExit) {
    const INT8 code = static_cast<INT8>(GetParam());
    ControlSet s({0});
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, s.ptr, 1);
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    ctx.zeroKey = VL_VK_F1;  // Exit(0) changes nothing
    ctx.exitKey = VL_VK_F9;
    ctx.exitCode = code;
    Guard(&m);
    ExitOn(&m, 42);  // an Exit before Run is forgotten
    Push(kF1);
    Push(kF9);
    Push(kF10);
    EXPECT_EQ(RunLoop(&m), code);
    EXPECT_EQ(m.ExitCode, code);
    EXPECT_EQ(gExhausted, 0);
    EXPECT_EQ(VL_HostPendingInput(), 1);
    // F1 was routed and the loop went on to F9, which shows that Exit(0) does not end a Run.
    EXPECT_EQ(Filter("C0.ProcessMessage"),
              (std::vector<std::string>{"C0.ProcessMessage key C1", "C0.ProcessMessage key C9"}));
}

// The extremes of a signed 8-bit value are included to show that no code is cut or changes sign.
// Zero is left out because Exit(0) does not end the loop.
INSTANTIATE_TEST_SUITE_P(Codes, ManagerExitCodeTest, ::testing::Values(1, -1, 127, -128));

struct HideCase {
    const char *name;
    bool alsoExit;  // the handler also calls Exit(3)
    INT8 expected;
};
PRINTS_AS_NAME(HideCase)

class ManagerHideTest : public ManagerTest, public ::testing::WithParamInterface<HideCase> {};

// The hook's one HookData pointer already carries the manager, so this choice reaches it through a
// global that the test sets before Run.
bool gHideAlsoExits = false;

void HideAndMaybeExit(TestControl *self, VL_MSG *msg) {
    if (msg->Message != VL_MSG_KEYDOWN || msg->MsgParams.KDMsgParams.VKCode != VL_VK_F1) return;
    VL_BASECONTROLMANAGER *m = static_cast<VL_BASECONTROLMANAGER *>(self->HookData);
    m->ContainerControl->VPTR->SetVisible(m->ContainerControl, FALSE);
    if (gHideAlsoExits) ExitOn(m, 3);
}

TEST_P(ManagerHideTest, HidingThePopUpContainerInsideAMessageEndsRunBeforeTheNextMessage) {
    const HideCase &tc = GetParam();
    VL_BASECONTROLMANAGER parent;
    // Has no controls; it is there to be repainted when the window disappears, which shows up as
    // P.OnPaint.
    VL_CreateBaseControlManager(&parent, nullptr, 0);
    ManagerCtx pctx;
    Attach(&parent, &pctx, "P");
    VL_POPUPWINDOW w;
    VL_CreatePopUpWindow(&w, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0,
                         Txt("T"), &parent.ControlManagerIntf);
    ControlSet s({0});
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManagerEx(&m, &w.WindowIntf, s.ptr, 1);
    s.c[0].HookData = &m;
    s.c[0].Hook = HideAndMaybeExit;
    gHideAlsoExits = tc.alsoExit;
    Guard(&m);
    Push(kF1);
    Push(kF10);
    // Hiding ends Run by itself. With no Exit call the code is still 0, and with Exit(3) in the
    // same handler the 3 is returned.
    EXPECT_EQ(RunLoop(&m), tc.expected);
    EXPECT_EQ(w.Visible, FALSE);
    EXPECT_EQ(gExhausted, 0);
    EXPECT_EQ(VL_HostPendingInput(), 1);
    EXPECT_EQ(Filter("P.OnPaint").size(), 1u);  // erased once, parent repainted once
}

INSTANTIATE_TEST_SUITE_P(Cases, ManagerHideTest,
                         ::testing::Values(HideCase{"ReturnsZero", false, 0}, HideCase{"ReturnsTheExitCode", true, 3}),
                         [](const ::testing::TestParamInfo<HideCase> &info) { return std::string(info.param.name); });

TEST_F(ManagerTest, RunShowsAPopUpContainerPaintsItOnceAndHidesItAtTheEnd) {
    VL_POPUPWINDOW w;
    VL_CreatePopUpWindow(&w, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0,
                         Txt("T"), nullptr);
    // Static because the lambdas below capture nothing; zeroed in a separate statement because
    // statics keep their values if the test is repeated in one process.
    static int paints, shows, hides;
    paints = shows = hides = 0;
    w.OnPaint = [](void *, void *, void *) { ++paints; };
    w.OnShow = [](void *, void *, void *) { ++shows; };
    w.OnHide = [](void *, void *, void *) { ++hides; };
    ControlSet s({0});
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManagerEx(&m, &w.WindowIntf, s.ptr, 1);
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    ctx.exitKey = VL_VK_F9;
    ctx.exitCode = 7;
    Guard(&m);
    Push(kF9);
    EXPECT_EQ(RunLoop(&m), 7);
    EXPECT_EQ(paints, 1);  // the manager's repaint did not paint the window again
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(w.Visible, FALSE);
    // 32,16 is the window's top left corner and 100,100 a point inside it; both have to be black
    // again after Run has hidden the window.
    EXPECT_EQ(VL_HostGetPixel(32, 16), VL_CC_Black);  // erased to the background
    EXPECT_EQ(VL_HostGetPixel(100, 100), VL_CC_Black);
}

TEST_F(ManagerTest, AltF4OnAPopUpContainerEndsRunWithZero) {
    VL_POPUPWINDOW w;
    VL_CreatePopUpWindow(&w, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0,
                         Txt("T"), nullptr);
    VL_BASECONTROLMANAGER m;
    // With no controls and no array, the key goes straight to the window, and it is the window
    // that reacts to Alt+F4.
    VL_CreateBaseControlManagerEx(&m, &w.WindowIntf, nullptr, 0);
    Guard(&m);
    Push(kAltF4);
    Push(kF10);
    EXPECT_EQ(RunLoop(&m), 0);
    EXPECT_EQ(gExhausted, 0);
    EXPECT_EQ(VL_HostPendingInput(), 1);
}

struct InvisibleCase {
    const char *name;
    UINT8 activated;  // how the window answers GetActivated
    bool visible;     // plain containers: shown beforehand or not
    bool runs;        // Run loops (else returns at once)
};
PRINTS_AS_NAME(InvisibleCase)

class ManagerContainerTest : public ManagerTest, public ::testing::WithParamInterface<InvisibleCase> {};

TEST_P(ManagerContainerTest, RunShowsOnlyPopUpsAndReturnsAtOnceWhenTheWindowIsNotVisible) {
    const InvisibleCase &tc = GetParam();
    TestWindow w;
    InitTestWindow(&w, tc.activated, tc.visible);
    // Makes the pop-up stay hidden although Run asks it to show, so that a pop-up too can reach
    // the path that returns at once.
    w.RefuseShow = true;
    ControlSet s({0});
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManagerEx(&m, &w.WindowIntf, s.ptr, 1);
    ManagerCtx ctx;
    Attach(&m, &ctx, "M");
    ctx.exitKey = VL_VK_F9;
    ctx.exitCode = 2;
    Guard(&m);
    // The early Exit leaves a 6 that tells the two paths apart: a Run that returns at once hands
    // it back, while one that loops resets it and ends with F9's 2.
    ExitOn(&m, 6);
    Push(kF9);
    const INT8 result = RunLoop(&m);
    if (tc.runs) {
        EXPECT_EQ(result, 2);
        EXPECT_EQ(VL_HostPendingInput(), 0);
        EXPECT_NE(Find("M.OnPaint"), -1);
    } else {
        // The current exit code, no painting, no message fetched.
        EXPECT_EQ(result, 6);
        EXPECT_EQ(VL_HostPendingInput(), 1);
        EXPECT_EQ(Find("M.OnPaint"), -1);
        EXPECT_TRUE(Filter("C0.").empty());
    }
    EXPECT_EQ(gExhausted, 0);
    const std::vector<std::string> sets = Filter("W.SetVisible");
    if (tc.activated == VL_ACT_POPUP) {
        ASSERT_FALSE(sets.empty());
        EXPECT_EQ(sets.front(), "W.SetVisible(1)");
    } else {
        EXPECT_TRUE(sets.empty());  // a plain container is neither shown nor hidden by Run
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerContainerTest,
    ::testing::Values(InvisibleCase{"PopUpThatStaysHidden", VL_ACT_POPUP, false, false},
                      InvisibleCase{"PlainHiddenWindow", VL_ACT_DEACTIVATED, false, false},
                      InvisibleCase{"PlainShownWindow", VL_ACT_DEACTIVATED, true, true}),
    [](const ::testing::TestParamInfo<InvisibleCase> &info) { return std::string(info.param.name); });

// --- nested Run ---

struct Nested {
    VL_BASECONTROLMANAGER *inner;
    int innerResult;
};

// The inner Run is called from within the outer manager's ProcessMessage, and both read the one
// input queue. F1 opens the dialog, F2 ends the inner Run and F3, back in the outer loop, ends
// that one.
TEST_F(ManagerTest, AHandlerRunsASecondManagerAndTheOuterResumesAfterIt) {
    // Outer manager: one control whose F1 handler runs the dialog.
    ControlSet outerSet({0});
    VL_BASECONTROLMANAGER outer;
    VL_CreateBaseControlManager(&outer, outerSet.ptr, 1);
    ManagerCtx octx;
    Attach(&outer, &octx, "O");
    octx.exitKey = VL_VK_F3;
    octx.exitCode = 3;

    // Inner manager over a pop-up window whose parent is the outer one.
    VL_POPUPWINDOW w;
    VL_CreatePopUpWindow(&w, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0,
                         Txt("D"), &outer.ControlManagerIntf);
    TestControl b;
    ctltest::InitTestControl(&b, "B");
    VL_IControl *innerArr[1] = {Intf(&b)};
    VL_BASECONTROLMANAGER inner;
    VL_CreateBaseControlManagerEx(&inner, &w.WindowIntf, innerArr, 1);
    ManagerCtx ictx;
    Attach(&inner, &ictx, "I");
    ictx.exitKey = VL_VK_F2;
    ictx.exitCode = 2;

    Nested nested{&inner, 0};
    outerSet.c[0].HookData = &nested;
    outerSet.c[0].Hook = [](TestControl *self, VL_MSG *msg) {
        // Without this filter F3 would open the dialog a second time.
        if (msg->Message != VL_MSG_KEYDOWN || msg->MsgParams.KDMsgParams.VKCode != VL_VK_F1) return;
        Nested *n = static_cast<Nested *>(self->HookData);
        n->innerResult = RunLoop(n->inner);
        Note("inner returned");
    };
    Guard(&outer);
    Guard(&inner);
    Push(kF1);
    Push(kF2);
    Push(kF3);
    EXPECT_EQ(RunLoop(&outer), 3);
    EXPECT_EQ(nested.innerResult, 2);
    EXPECT_EQ(gExhausted, 0);
    // F2 does not show up here: while the inner Run is active, the outer manager's controls get no
    // messages.
    EXPECT_EQ(Filter("C0.ProcessMessage"),
              (std::vector<std::string>{"C0.ProcessMessage key C1", "C0.ProcessMessage key C3"}));
    EXPECT_EQ(Filter("B.ProcessMessage"), (std::vector<std::string>{"B.ProcessMessage key C2"}));
    // Hiding the dialog repainted the outer page before the inner Run returned.
    const int innerEnd = Find("inner returned");
    int outerPaint = -1;
    // Ends with the last outer repaint before the inner Run returned. The outer page was also
    // painted when its own Run started, so the first one would prove nothing.
    for (int i = 0; i < innerEnd; ++i) {
        if (Log()[i] == "O.OnPaint") outerPaint = i;
    }
    EXPECT_GT(outerPaint, Find("B.ProcessMessage key C2"));
    EXPECT_EQ(w.Visible, FALSE);
}


// --- every class's operations table, as each create call fills it --------------

// A program may have scribbled over a class's table; the next create call of
// that class stores every operation again, and the table is the one the
// earlier objects point to. The table's size and contents are taken from an
// untouched first object, so a fill that stops short or copies the wrong
// bytes shows.
struct TableCase {
    const char *name;
    // Size of the table in bytes, which the test walks slot by slot; it must be that of the
    // class's table type.
    size_t size;
    void *(*create)(void *storage);  // creates one object there, returns its VPTR
};
PRINTS_AS_NAME(TableCase)

TEXTCHAR gTableText[8] = "T";
PTEXTSTR gTableItems[1] = {gTableText};

// Returns the table's address as a plain pointer, so that the test can handle button, text box,
// menu, window and manager alike.
void *MakeButton(void *s) {
    VL_BASEBUTTON *b = static_cast<VL_BASEBUTTON *>(s);
    VL_CreateBaseButton(b, 0, 0, 40, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, gTableText);
    return b->ControlIntf.VPTR;
}
void *MakeTextBox(void *s) {
    VL_BASETEXTBOX *t = static_cast<VL_BASETEXTBOX *>(s);
    // Static because the text box may still refer to it after this function returns; it has one
    // element more than the length of 3 passed below.
    static TEXTCHAR buf[4];
    VL_CreateBaseTextBox(t, 0, 0, 40, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, buf, 3);
    return t->ControlIntf.VPTR;
}
void *MakeMenu(void *s) {
    VL_BASEMENU *m = static_cast<VL_BASEMENU *>(s);
    VL_CreateBaseMenu(m, 0, 0, 40, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, gTableItems, 1);
    return m->ControlIntf.VPTR;
}
void *MakeWindow(void *s) {
    VL_POPUPWINDOW *w = static_cast<VL_POPUPWINDOW *>(s);
    VL_CreatePopUpWindow(w, 0, 0, 64, 64, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, gTableText, nullptr);
    return w->WindowIntf.VPTR;
}
void *MakeManager(void *s) {
    VL_BASECONTROLMANAGER *m = static_cast<VL_BASECONTROLMANAGER *>(s);
    VL_CreateBaseControlManager(m, nullptr, 0);
    return m->ControlManagerIntf.VPTR;
}
void *MakeManagerEx(void *s) {
    VL_BASECONTROLMANAGER *m = static_cast<VL_BASECONTROLMANAGER *>(s);
    VL_CreateBaseControlManagerEx(m, nullptr, nullptr, 0);
    return m->ControlManagerIntf.VPTR;
}

class ClassTableTest : public ::testing::TestWithParam<TableCase> {};

static_assert(sizeof(VL_BASEBUTTON) <= 256 && sizeof(VL_BASETEXTBOX) <= 256 && sizeof(VL_BASEMENU) <= 256 &&
                  sizeof(VL_POPUPWINDOW) <= 256 && sizeof(VL_BASECONTROLMANAGER) <= 256,
              "every object fits the test's storage");

// Copies the table after a first create, overwrites it and creates a second object. Getting the
// same address proves that the table is shared, and equal bytes prove that it was filled again.
TEST_P(ClassTableTest, EveryCreateStoresTheWholeTableAgain) {
    const TableCase &tc = GetParam();
    alignas(8) unsigned char first[256];
    alignas(8) unsigned char second[256];
    unsigned char *table = static_cast<unsigned char *>(tc.create(first));
    std::vector<unsigned char> filled(table, table + tc.size);
    // Walks the copy in steps of one function pointer. Each is taken out with memcpy, since a byte
    // vector cannot be read as function pointers directly.
    for (size_t i = 0; i < filled.size(); i += sizeof(void (*)(void))) {
        void (*op)(void) = nullptr;
        std::memcpy(&op, &filled[i], sizeof op);
        EXPECT_NE(op, nullptr) << "slot " << i / sizeof op;
    }
    // From here until the next create the table holds junk, which the first object uses as well,
    // so no operation may be called in between.
    std::memset(table, 0x5A, tc.size);
    EXPECT_EQ(tc.create(second), table);
    EXPECT_EQ(std::memcmp(table, filled.data(), tc.size), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ClassTableTest,
    ::testing::Values(TableCase{"Button", sizeof(VL_IControlVTBL), MakeButton},
                      TableCase{"TextBox", sizeof(VL_IControlVTBL), MakeTextBox},
                      TableCase{"Menu", sizeof(VL_IControlVTBL), MakeMenu},
                      TableCase{"PopUpWindow", sizeof(VL_IWindowVTBL), MakeWindow},
                      TableCase{"Manager", sizeof(VL_IControlManagerVTBL), MakeManager},
                      TableCase{"ManagerEx", sizeof(VL_IControlManagerVTBL), MakeManagerEx}),
    [](const ::testing::TestParamInfo<TableCase> &info) { return std::string(info.param.name); });

}  // namespace
