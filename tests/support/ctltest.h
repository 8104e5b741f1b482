// ctltest.h - a small logging control for tests of the control manager and
// of anything that runs under one: every call to it is written into one
// shared call log, its activation value and its ProcessMessage answer are
// settable, and an optional hook runs inside ProcessMessage (to call Exit,
// request a repaint, start a nested Run and so on).
//
//   ctltest::TestControl a;
//   ctltest::InitTestControl(&a, "A");          // focusable, answers FALSE
//   a.Result = TRUE;                            // consumes every message
//   ... ctltest::Log() holds "A.ProcessMessage key 8C", "A.Refresh", ...
//
// Also text pointers (Txt), message records made by hand (KeyMsg,
// PointerMsg) and SolidFontDir: font files whose every glyph is a solid
// block, in a temporary directory that becomes the working directory, so
// that a text's ink shows exactly the cells where it was drawn.
#ifndef CTLTEST_H
#define CTLTEST_H

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "VL.h"
#include "vltest.h"

namespace ctltest {

// The shared call log, in call order.
inline std::vector<std::string> &Log() {
    static std::vector<std::string> log;
    return log;
}
inline void Note(const std::string &entry) { Log().push_back(entry); }

// The log entries that contain `part`, in order.
inline std::vector<std::string> Filter(const std::string &part) {
    std::vector<std::string> out;
    for (const std::string &e : Log()) {
        if (e.find(part) != std::string::npos) out.push_back(e);
    }
    return out;
}

// Index of the first log entry equal to `entry`, or -1.
inline int Find(const std::string &entry) {
    for (size_t i = 0; i < Log().size(); ++i) {
        if (Log()[i] == entry) return static_cast<int>(i);
    }
    return -1;
}

// "key 8C" (virtual key in hex; "char 20" for a plain character),
// "down X,Y", "up X,Y", "move X,Y", or "msg NN" for any other code.
inline std::string Describe(const VL_MSG *m) {
    char buf[48];
    switch (m->Message) {
        case VL_MSG_KEYDOWN:
            if (m->MsgParams.KDMsgParams.VKCode != VL_VK_NONE) {
                std::snprintf(buf, sizeof buf, "key %02X", m->MsgParams.KDMsgParams.VKCode);
            } else {
                std::snprintf(buf, sizeof buf, "char %02X", m->MsgParams.KDMsgParams.KeyASCII);
            }
            break;
        case VL_MSG_PDBUTTONDOWN:
        case VL_MSG_PDBUTTONUP:
        case VL_MSG_PDMOVE:
            std::snprintf(buf, sizeof buf, "%s %d,%d",
                          m->Message == VL_MSG_PDBUTTONDOWN ? "down" : m->Message == VL_MSG_PDBUTTONUP ? "up" : "move",
                          m->MsgParams.PDMsgParams.x, m->MsgParams.PDMsgParams.y);
            break;
        default: std::snprintf(buf, sizeof buf, "msg %02X", m->Message); break;
    }
    return buf;
}

// A C string as the toolkit's text pointer.
inline PTEXTSTR Txt(const char *s) { return const_cast<PTEXTSTR>(reinterpret_cast<const UINT8 *>(s)); }

// Message records made by hand.
inline VL_MSG KeyMsg(UINT8 vk, UINT8 ascii = 0) {
    VL_MSG m{};
    m.Message = VL_MSG_KEYDOWN;
    m.MsgParams.KDMsgParams.VKCode = vk;
    m.MsgParams.KDMsgParams.KeyASCII = ascii;
    return m;
}
inline VL_MSG PointerMsg(UINT8 code, int x, int y) {
    VL_MSG m{};
    m.Message = code;
    m.MsgParams.PDMsgParams.Status = code == VL_MSG_PDBUTTONDOWN ? VL_PDS_BUTTONDOWN : VL_PDS_BUTTONUP;
    m.MsgParams.PDMsgParams.x = static_cast<INT16>(x);
    m.MsgParams.PDMsgParams.y = static_cast<INT16>(y);
    return m;
}

struct TestControl;
using TestHook = void (*)(TestControl *Self, VL_MSG *pMsg);

// A control of the toolkit's object model: the interface first, then
// Container, then the test's own fields.
struct TestControl {
    VL_IControl ControlIntf;
    void *Container;
    const char *Name;
    UINT8 Activated;        // answered by GetActivated
    BOOL Result;            // answered by ProcessMessage
    bool ActivateOnPress;   // a press activates it through its table (the focus convention)
    bool LogGetActivated;   // also log GetActivated calls (off: they are many)
    TestHook Hook;          // runs first in ProcessMessage, may change Result
    void *HookData;
    int Refreshes;          // number of Refresh calls
};

inline TestControl *Self(VL_IControl *This) { return reinterpret_cast<TestControl *>(This); }

inline void TestControl_Refresh(VL_IControl *This) {
    TestControl *c = Self(This);
    ++c->Refreshes;
    Note(std::string(c->Name) + ".Refresh");
}

inline UINT8 TestControl_GetActivated(VL_IControl *This) {
    TestControl *c = Self(This);
    if (c->LogGetActivated) Note(std::string(c->Name) + ".GetActivated");
    return c->Activated;
}

// Behaves as the toolkit's focusable controls do: values 0 and 1 are
// stored and the control repaints itself; other values, and every call on a
// control answering VL_ACT_NOFOCUS or VL_ACT_POPUP, change nothing.
inline void TestControl_SetActivated(VL_IControl *This, UINT8 ActivatedValue) {
    TestControl *c = Self(This);
    Note(std::string(c->Name) + ".SetActivated(" + std::to_string(ActivatedValue) + ")");
    if (c->Activated == VL_ACT_NOFOCUS || c->Activated == VL_ACT_POPUP) return;
    if (ActivatedValue != VL_ACT_DEACTIVATED && ActivatedValue != VL_ACT_ACTIVATED) return;
    c->Activated = ActivatedValue;
    This->VPTR->Refresh(This);
}

inline BOOL TestControl_ProcessMessage(VL_IControl *This, VL_MSG *pMsg) {
    TestControl *c = Self(This);
    Note(std::string(c->Name) + ".ProcessMessage " + Describe(pMsg));
    if (c->Hook != nullptr) c->Hook(c, pMsg);
    if (c->ActivateOnPress && pMsg->Message == VL_MSG_PDBUTTONDOWN &&
        This->VPTR->GetActivated(This) == VL_ACT_DEACTIVATED) {
        This->VPTR->SetActivated(This, VL_ACT_ACTIVATED);
    }
    return c->Result;
}

inline VL_IControlVTBL *TestControlVTBL() {
    static VL_IControlVTBL vtbl = {TestControl_Refresh, TestControl_GetActivated, TestControl_SetActivated,
                                   TestControl_ProcessMessage};
    return &vtbl;
}

inline void InitTestControl(TestControl *c, const char *name, UINT8 activated = VL_ACT_DEACTIVATED,
                            BOOL result = FALSE) {
    c->ControlIntf.VPTR = TestControlVTBL();
    c->Container = nullptr;
    c->Name = name;
    c->Activated = activated;
    c->Result = result;
    c->ActivateOnPress = false;
    c->LogGetActivated = false;
    c->Hook = nullptr;
    c->HookData = nullptr;
    c->Refreshes = 0;
}

inline VL_IControl *Intf(TestControl *c) { return &c->ControlIntf; }

// Whether the bits right of a glyph row's width are set in solid fonts.
// Clear leaves them 0 (ASC12 rows FCh, HZK12 rows FFh F0h), so that a
// read of the wrong bits shows as a gap in the ink.
enum class Padding { Set, Clear };

// The four font files of full size, every glyph a solid block: path below
// the working directory ("FNT/ASC12" ...) to bytes.
inline std::map<std::string, std::string> SolidFontFiles(Padding padding = Padding::Set) {
    const bool clear = padding == Padding::Clear;
    std::string hzk12;
    for (int i = 0; i < 8178 * 12; ++i) hzk12 += clear ? "\xFF\xF0" : "\xFF\xFF";
    return {{"FNT/ASC12", std::string(95 * 12, clear ? '\xFC' : '\xFF')},
            {"FNT/ASC16", std::string(256 * 16, '\xFF')},
            {"FNT/HZK12", hzk12},
            {"FNT/HZK16", std::string(8178 * 32, '\xFF')}};
}

// SolidFontFiles in a temporary directory that is the working directory
// while this lives.
class SolidFontDir : public vltest::FontDir {
public:
    explicit SolidFontDir(Padding padding = Padding::Set) : vltest::FontDir(SolidFontFiles(padding)) {}
};

}  // namespace ctltest

#endif  // CTLTEST_H
