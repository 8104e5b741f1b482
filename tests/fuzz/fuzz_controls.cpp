// fuzz_controls.cpp - every control kind fed keystrokes and pointer states
// through its manager: a page with a button, three menus of input-chosen
// styles (one opens a pop-up menu as a cascade), a text box and a button
// that runs a modal dialog; the dialog holds its own controls and a button
// that runs a second, nested dialog. The input is replayed through the real
// message source; when it runs out every running manager is told to exit.
// Checked after every message: menu selections and scroll positions in
// range, the text box's text within its length and printable, the bytes
// after its buffer untouched. The sanitizers watch memory.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzzinput.h"

namespace {

TEXTCHAR kItemText[][12] = {"One", "Two", "\xd6\xd0\xce\xc4", "Four 4", "", "Six", "Seven", "\xb0\xa1", "Nine",
                            "Ten", "Eleven", "Twelve"};
PTEXTSTR kItems[] = {kItemText[0], kItemText[1], kItemText[2], kItemText[3], kItemText[4],  kItemText[5],
                     kItemText[6], kItemText[7], kItemText[8], kItemText[9], kItemText[10], kItemText[11]};
TEXTCHAR kCaption[] = "Go";
TEXTCHAR kTitle[] = "Dialog";

constexpr int kMaxText = 40;
constexpr int kCanary = 8;

// The managers whose Run is in progress, innermost last.
VL_BASECONTROLMANAGER *running[4];
int runningCount = 0;
int exhaustions = 0;

struct TextBuffer {
    TEXTCHAR bytes[kMaxText + 1 + kCanary];
};

void CheckMenu(const VL_BASEMENU &m) {
    FUZZ_CHECK(m.SelectedIndex >= -1 && m.SelectedIndex < (m.ItemCount > 0 ? m.ItemCount : 1),
               "menu selection %d of %d items", m.SelectedIndex, m.ItemCount);
    FUZZ_CHECK(m.FirstDisplayedIndex >= 0 && m.FirstDisplayedIndex <= m.ItemCount, "menu first row %d of %d items",
               m.FirstDisplayedIndex, m.ItemCount);
}

void CheckTextBox(const VL_BASETEXTBOX &t, const TextBuffer &buf) {
    const size_t len = std::strlen(reinterpret_cast<const char *>(buf.bytes));
    FUZZ_CHECK(len <= t.MaxLength, "text of %zu bytes in a box of %u", len, t.MaxLength);
    for (size_t i = 0; i < len; ++i) FUZZ_CHECK(buf.bytes[i] >= 0x20 && buf.bytes[i] < 0x7F, "text byte %02x", buf.bytes[i]);
    for (int i = 0; i < kCanary; ++i) FUZZ_CHECK(buf.bytes[kMaxText + 1 + i] == 0xA5, "written past the text buffer");
}

// One level of the scene: the page (level 0) or a dialog (1, 2).
struct Level {
    VL_BASECONTROLMANAGER manager;
    VL_IControl *controls[8];
    VL_POPUPWINDOW window;  // dialogs only
    VL_BASEBUTTON open;     // runs the next level's dialog
    VL_BASEBUTTON quit;     // exits this level's manager
    VL_BASEMENU menus[3];
    VL_BASEMENU cascade;    // pop-up menu shown by menus[0]
    VL_BASETEXTBOX text;
    TextBuffer buffer;
    uint8_t config[32];     // from the input, read when the level is built
};

Level levels[3];

void CheckAll(int depth) {
    for (int d = 0; d <= depth && d < 3; ++d) {
        for (const VL_BASEMENU &m : levels[d].menus) CheckMenu(m);
        CheckMenu(levels[d].cascade);
        CheckTextBox(levels[d].text, levels[d].buffer);
    }
}

int depthNow = 0;

void OnMessage(void *, void *, void *) { CheckAll(depthNow); }

void Quit(void *Container, void *, void *) {
    Level *l = static_cast<Level *>(Container);
    l->manager.ControlManagerIntf.VPTR->Exit(&l->manager.ControlManagerIntf, 1);
}

void ShowCascade(void *Container, void *, void *) {
    Level *l = static_cast<Level *>(Container);
    VL_ShowBaseMenu(&l->cascade, &l->manager.ControlManagerIntf);
}

void HideCascade(void *Container, void *, void *) { VL_HideBaseMenu(&static_cast<Level *>(Container)->cascade); }

void RunLevel(int depth);

void OpenNext(void *Container, void *, void *) {
    const int depth = static_cast<int>(static_cast<Level *>(Container) - levels) + 1;
    if (depth < 3) RunLevel(depth);
}

INT16 Pick(const uint8_t *c, int i, int lo, int span) { return static_cast<INT16>(lo + c[i] % span); }

// Builds a level from its configuration bytes and runs its manager.
void RunLevel(int depth) {
    Level &l = levels[depth];
    const uint8_t *c = l.config;
    VL_IControlManager *parent = depth > 0 ? &levels[depth - 1].manager.ControlManagerIntf : nullptr;
    if (depth > 0) {
        VL_CreatePopUpWindow(&l.window, Pick(c, 0, -8, 80), Pick(c, 1, -8, 60), Pick(c, 2, 0, 330),
                             Pick(c, 3, 0, 250), VL_FONTNAME_DEFAULT, c[4] & 1 ? 16 : 12, c[4] >> 7, kTitle, parent);
        VL_CreateBaseControlManagerEx(&l.manager, &l.window.WindowIntf, l.controls, 8);
    } else {
        VL_CreateBaseControlManager(&l.manager, l.controls, 8);
    }
    l.manager.Container = &l;
    l.manager.OnMessage = OnMessage;
    l.manager.RefreshDelayedEnabled = (c[5] & 1) ? TRUE : FALSE;
    VL_ClearBaseControlManagerContro(&l.manager);

    // The cascade first: a pop-up menu sits before the controls that show it.
    VL_CreateBaseMenu(&l.cascade, Pick(c, 6, 0, 300), Pick(c, 7, 0, 220), Pick(c, 8, 0, 120), Pick(c, 9, 0, 120),
                      VL_FONTNAME_DEFAULT, 12, VL_MENUSTYLE_POPUP | VL_MENUSTYLE_BORDER | (c[10] & VL_MENUSTYLE_SCROLL),
                      kItems, Pick(c, 11, 0, 13));
    l.cascade.Container = &l;
    l.cascade.OnClick = HideCascade;
    VL_AddBaseControlManagerControl(&l.manager, &l.cascade.ControlIntf);
    for (int i = 0; i < 3; ++i) {
        const uint8_t *m = c + 12 + 4 * i;
        VL_CreateBaseMenu(&l.menus[i], Pick(m, 0, -10, 320), Pick(m, 1, -10, 240), Pick(m, 2, -2, 160),
                          Pick(m, 3, -2, 120), VL_FONTNAME_DEFAULT, m[0] & 1 ? 16 : 12, m[1] & 15, kItems,
                          Pick(m, 2, 0, 13));
        l.menus[i].Container = &l;
        if (i == 0) l.menus[i].OnClick = ShowCascade;
        if (l.menus[i].Style & VL_MENUSTYLE_POPUP) VL_ShowBaseMenu(&l.menus[i], &l.manager.ControlManagerIntf);
    }
    VL_CreateBaseButton(&l.open, Pick(c, 24, 0, 300), Pick(c, 25, 0, 230), Pick(c, 26, -2, 80), Pick(c, 27, -2, 40),
                        VL_FONTNAME_DEFAULT, 12, c[28] & 1, kCaption);
    l.open.Container = &l;
    l.open.OnClick = OpenNext;
    VL_CreateBaseButton(&l.quit, Pick(c, 29, 0, 300), Pick(c, 30, 0, 230), 32, 16, VL_FONTNAME_DEFAULT, 16, 0,
                        kCaption);
    l.quit.Container = &l;
    l.quit.OnClick = Quit;
    std::memset(l.buffer.bytes, 0, sizeof l.buffer.bytes);
    std::memset(l.buffer.bytes + kMaxText + 1, 0xA5, kCanary);
    VL_CreateBaseTextBox(&l.text, Pick(c, 31, 0, 300), Pick(c, 31, 0, 220), Pick(c, 30, -2, 200), Pick(c, 29, 0, 30),
                         VL_FONTNAME_DEFAULT, c[28] & 2 ? 16 : 12, (c[28] >> 2) & 1, l.buffer.bytes,
                         static_cast<UINT16>(c[5] % (kMaxText + 1)));
    for (VL_BASEMENU &m : l.menus) VL_AddBaseControlManagerControl(&l.manager, &m.ControlIntf);
    VL_AddBaseControlManagerControl(&l.manager, &l.open.ControlIntf);
    VL_AddBaseControlManagerControl(&l.manager, &l.text.ControlIntf);
    VL_AddBaseControlManagerControl(&l.manager, &l.quit.ControlIntf);

    const int outer = depthNow;
    depthNow = depth;
    running[runningCount++] = &l.manager;
    l.manager.ControlManagerIntf.VPTR->Run(&l.manager.ControlManagerIntf);
    --runningCount;
    depthNow = outer;
    CheckAll(depth);
}

// The input ran out: every running manager exits at its next message, and
// one keystroke (F10) brings that message.
void OnExhausted() {
    FUZZ_CHECK(++exhaustions < 1000, "a Run does not end when told to exit");
    for (int i = 0; i < runningCount; ++i) running[i]->ControlManagerIntf.VPTR->Exit(&running[i]->ControlManagerIntf, 99);
    VL_HostPushKeystroke(0x00, 0x44);
}

// Keystrokes as a keyboard gives them: the named keys and printable ASCII.
const uint8_t kKeys[][2] = {
    {0x0D, 0x1C}, {0x1B, 0x01}, {0x08, 0x0E}, {0x09, 0x0F}, {0x00, 0x0F}, {0x00, 0x48}, {0x00, 0x50},
    {0x00, 0x4B}, {0x00, 0x4D}, {0x00, 0x49}, {0x00, 0x51}, {0x00, 0x47}, {0x00, 0x4F}, {0x00, 0x52},
    {0x00, 0x53}, {0x00, 0x6B}, {0x00, 0x3B}, {0x00, 0x44},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    VL_HostReset();
    VL_HostSetInputExhaustedHandler(OnExhausted);
    FUZZ_CHECK(VL_InitGraph(VL_CC_Cyan) == TRUE, "no display");
    VL_InitMessageDevice();
    for (Level &l : levels) {
        for (uint8_t &b : l.config) b = in.u8();
    }
    // The events, in order.
    while (!in.empty()) {
        const uint8_t kind = in.u8();
        if (kind < 96) {
            const uint8_t *k = kKeys[kind % (sizeof kKeys / sizeof kKeys[0])];
            VL_HostPushKeystroke(k[0], k[1]);
        } else if (kind < 128) {
            const uint8_t ch = static_cast<uint8_t>(0x20 + in.u8() % 95);
            VL_HostPushKeystroke(ch, 0x1E);
        } else {
            const INT16 x = (kind & 0x40) ? in.coord() : static_cast<INT16>(in.u16() % 320);
            const INT16 y = (kind & 0x40) ? in.coord() : static_cast<INT16>(in.u8() % 240);
            VL_HostPushPointer(x, y, static_cast<UINT8>(kind & 0x07));
        }
    }
    exhaustions = 0;
    runningCount = 0;
    depthNow = 0;
    RunLevel(0);
    VL_HostSetInputExhaustedHandler(nullptr);
    return 0;
}
