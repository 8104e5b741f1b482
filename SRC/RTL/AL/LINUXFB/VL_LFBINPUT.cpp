// VL_LFBINPUT.cpp - the Linux port's input source: evdev keyboards and one
// pointer. Every complete report (up to SYN_REPORT) becomes its keystrokes
// or one pointer state, in one queue in arrival order, so keys and pointer
// states reach the program in the order they happened: a report is taken
// whole because a device may send the button before the coordinates of the
// same report.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VL_INSRC.h"
#include "VL_LFB.h"

namespace {

const int kMaxKeyboards = 8;
const int kQueueSlots = 64;    // a power of two
const int kIdlePollMs = 10;    // how long an empty poll sleeps (idle CPU)
const int kMaxPendingKeys = 8; // keystrokes of one report

struct Entry {
    bool key;
    UINT16 value;  // a keystroke
    INT16 x, y;    // a pointer state
    UINT8 buttons;
};

Entry Queue[kQueueSlots];
unsigned Head = 0;
unsigned Count = 0;

// The bytes of a device's stream short of a whole event: a stand-in pipe
// may hand an event over in pieces (a writer's large write is split where
// the pipe fills); an event device never does.
struct Carry {
    unsigned char bytes[sizeof(input_event)];
    size_t count;
};

struct Keyboard {
    int fd;
    Carry carry;
    UINT16 pending[kMaxPendingKeys];  // keystrokes of the report so far
    int pendingCount;
    bool dropping;  // after SYN_DROPPED, up to the next SYN_REPORT
};
Keyboard Keyboards[kMaxKeyboards];
int KeyboardCount = 0;
UINT8 Mods = 0;          // shared: Shift on one keyboard shifts another's key
bool ShiftDown[2], AltDown[2], CtrlDown[2];

// The pointer: absolute (axis ranges known) or relative.
int PointerFd = -1;
Carry PointerCarry;
bool Absolute = true;
long MinX = 0, MaxX = VL_LFB_WIDTH - 1, MinY = 0, MaxY = VL_LFB_HEIGHT - 1;
long RawX = 0, RawY = 0;  // the absolute axes as last reported
long RelX = 0, RelY = 0;  // motion of the report so far
UINT8 RawButtons = 0;
bool PointerDropping = false;
bool PointerChanged = false;
INT16 CurX = 0, CurY = 0;  // the state the program sees
UINT8 CurButtons = 0;
INT16 LastX = 0, LastY = 0;  // the newest queued state (relative motion adds to it)

bool Opened = false;

void Push(const Entry &e) {
    if (Count == kQueueSlots) return;  // full: dropped, as a full keyboard buffer drops
    Queue[(Head + Count) & (kQueueSlots - 1)] = e;
    ++Count;
}

void Pop() {
    Head = (Head + 1) & (kQueueSlots - 1);
    --Count;
}

bool TestBit(const unsigned long *bits, int n) {
    const int w = (int)(8 * sizeof(unsigned long));
    return (bits[n / w] >> (n % w)) & 1ul;
}

bool IsCharDevice(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
}

bool IsKeyboard(int fd) {
    unsigned long ev[1] = {0};
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1];
    memset(keys, 0, sizeof keys);
    if (ioctl(fd, EVIOCGBIT(0, sizeof ev), ev) < 0 || !TestBit(ev, EV_KEY)) return false;
    if (ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys) < 0) return false;
    return TestBit(keys, KEY_A) && TestBit(keys, KEY_ENTER) && TestBit(keys, KEY_SPACE);
}

// An event device that is a pointer: sets Absolute and the ranges.
bool IsPointer(int fd) {
    unsigned long ev[1] = {0};
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1];
    unsigned long abs[1] = {0};
    unsigned long rel[1] = {0};
    memset(keys, 0, sizeof keys);
    if (ioctl(fd, EVIOCGBIT(0, sizeof ev), ev) < 0) return false;
    ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys);
    ioctl(fd, EVIOCGBIT(EV_ABS, sizeof abs), abs);
    ioctl(fd, EVIOCGBIT(EV_REL, sizeof rel), rel);
    const bool button = TestBit(keys, BTN_LEFT) || TestBit(keys, BTN_TOUCH);
    if (button && TestBit(ev, EV_ABS) && TestBit(abs, ABS_X) && TestBit(abs, ABS_Y)) {
        input_absinfo ax, ay;
        if (ioctl(fd, EVIOCGABS(ABS_X), &ax) < 0 || ioctl(fd, EVIOCGABS(ABS_Y), &ay) < 0) return false;
        Absolute = true;
        MinX = ax.minimum;
        MaxX = ax.maximum;
        MinY = ay.minimum;
        MaxY = ay.maximum;
        return true;
    }
    if (button && TestBit(ev, EV_REL) && TestBit(rel, REL_X) && TestBit(rel, REL_Y)) {
        Absolute = false;
        return true;
    }
    return false;
}

// A stand-in pointer's PATH.info: "MINX MAXX MINY MAXY" for an absolute
// one, nothing (or no file) for a relative one.
void StandInPointer(const char *path) {
    long w[4];
    if (VL_LfbReadInfo(path, w, 4) == 4) {
        Absolute = true;
        MinX = w[0];
        MaxX = w[1];
        MinY = w[2];
        MaxY = w[3];
    } else {
        Absolute = false;
    }
}

void AddKeyboard(int fd) {
    if (KeyboardCount == kMaxKeyboards) {
        close(fd);
        return;
    }
    Keyboard &k = Keyboards[KeyboardCount++];
    memset(&k, 0, sizeof k);
    k.fd = fd;
}

int OpenDevice(const char *path) { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

void OpenNamed(const char *list, bool keyboard) {
    char path[4096];
    while (*list != '\0') {
        const char *end = strchr(list, ':');
        const size_t n = end != nullptr ? (size_t)(end - list) : strlen(list);
        if (n > 0 && n < sizeof path) {
            memcpy(path, list, n);
            path[n] = '\0';
            const int fd = OpenDevice(path);
            if (fd < 0) {
                fprintf(stderr, "vlkit: cannot open the input device %s\n", path);
            } else if (keyboard) {
                AddKeyboard(fd);
            } else if (PointerFd < 0) {
                PointerFd = fd;
                if (!IsCharDevice(fd)) {
                    StandInPointer(path);
                } else if (!IsPointer(fd)) {
                    fprintf(stderr, "vlkit: %s is not a pointer\n", path);
                    close(fd);
                    PointerFd = -1;
                }
            } else {
                close(fd);
            }
        }
        list += n;
        if (*list == ':') ++list;
    }
}

// Every /dev/input/event* that is a keyboard or (the first) pointer.
void Scan(bool keyboards, bool pointer) {
    DIR *d = opendir("/dev/input");
    if (d == nullptr) return;
    while (dirent *e = readdir(d)) {
        if (strncmp(e->d_name, "event", 5) != 0) continue;
        char path[300];
        snprintf(path, sizeof path, "/dev/input/%s", e->d_name);
        const int fd = OpenDevice(path);
        if (fd < 0) continue;
        if (keyboards && IsKeyboard(fd)) {
            AddKeyboard(fd);
        } else if (pointer && PointerFd < 0 && IsPointer(fd)) {
            PointerFd = fd;
        } else {
            close(fd);
        }
    }
    closedir(d);
}

void EnsureOpen() {
    if (Opened) return;
    Opened = true;
    const char *k = getenv("VL_EVDEV_KEYBOARD");
    const char *p = getenv("VL_EVDEV_POINTER");
    if (k != nullptr) OpenNamed(k, true);
    if (p != nullptr) OpenNamed(p, false);
    Scan(k == nullptr, p == nullptr);
}

void SetMod(bool *pair, int side, bool down, UINT8 bit) {
    pair[side] = down;
    if (pair[0] || pair[1]) {
        Mods = (UINT8)(Mods | bit);
    } else {
        Mods = (UINT8)(Mods & ~bit);
    }
}

// After lost events (SYN_DROPPED), the modifiers as the keyboard has them
// now: a release lost with the rest would leave Shift held for good. A
// stand-in has no key state to ask and keeps its own.
void ResyncModifiers(int fd) {
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1];
    memset(keys, 0, sizeof keys);
    if (ioctl(fd, EVIOCGKEY(sizeof keys), keys) < 0) return;
    SetMod(ShiftDown, 0, TestBit(keys, KEY_LEFTSHIFT), VL_LFB_SHIFT);
    SetMod(ShiftDown, 1, TestBit(keys, KEY_RIGHTSHIFT), VL_LFB_SHIFT);
    SetMod(AltDown, 0, TestBit(keys, KEY_LEFTALT), VL_LFB_ALT);
    SetMod(AltDown, 1, TestBit(keys, KEY_RIGHTALT), VL_LFB_ALT);
    SetMod(CtrlDown, 0, TestBit(keys, KEY_LEFTCTRL), VL_LFB_CTRL);
    SetMod(CtrlDown, 1, TestBit(keys, KEY_RIGHTCTRL), VL_LFB_CTRL);
}

void KeyEvent(Keyboard &k, const input_event &e) {
    if (e.type == EV_SYN && e.code == SYN_DROPPED) {
        k.dropping = true;
        k.pendingCount = 0;
        return;
    }
    if (e.type == EV_SYN && e.code == SYN_REPORT) {
        if (!k.dropping) {
            for (int i = 0; i < k.pendingCount; ++i) {
                Entry en = {true, k.pending[i], 0, 0, 0};
                Push(en);
            }
        }
        if (k.dropping) ResyncModifiers(k.fd);
        k.pendingCount = 0;
        k.dropping = false;
        return;
    }
    if (e.type != EV_KEY || k.dropping) return;
    const bool down = e.value != 0;
    switch (e.code) {
        case KEY_LEFTSHIFT: SetMod(ShiftDown, 0, down, VL_LFB_SHIFT); return;
        case KEY_RIGHTSHIFT: SetMod(ShiftDown, 1, down, VL_LFB_SHIFT); return;
        case KEY_LEFTALT: SetMod(AltDown, 0, down, VL_LFB_ALT); return;
        case KEY_RIGHTALT: SetMod(AltDown, 1, down, VL_LFB_ALT); return;
        case KEY_LEFTCTRL: SetMod(CtrlDown, 0, down, VL_LFB_CTRL); return;
        case KEY_RIGHTCTRL: SetMod(CtrlDown, 1, down, VL_LFB_CTRL); return;
        case KEY_CAPSLOCK:
            if (e.value == 1) Mods = (UINT8)(Mods ^ VL_LFB_CAPS);
            return;
        default: break;
    }
    UINT16 v;
    // Press and auto-repeat give a keystroke, release none.
    if (down && k.pendingCount < kMaxPendingKeys && VL_LfbKeystroke(e.code, Mods, &v)) {
        k.pending[k.pendingCount++] = v;
    }
}

// Panel coordinates to logical pixels (the screen may be placed and
// scaled), held within INT16: a device may report far outside its range,
// and such a position must stay off the screen, not wrap round onto it.
INT16 ToLogical(long long panel, int offset, int scale) {
    const long long v = panel - offset;
    const long long l = v >= 0 ? v / scale : -((-v + scale - 1) / scale);
    return (INT16)(l < -32768 ? -32768 : l > 32767 ? 32767 : l);
}

INT16 Clamp(long v, long hi) { return (INT16)(v < 0 ? 0 : v > hi ? hi : v); }

void PointerReport() {
    int ox, oy, scale, pw, ph;
    VL_LfbPlacement(&ox, &oy, &scale, &pw, &ph);
    if (pw <= 0) {
        // No screen started: the panel is the logical screen.
        pw = VL_LFB_WIDTH;
        ph = VL_LFB_HEIGHT;
    }
    INT16 x, y;
    if (Absolute) {
        // The device's range covers the whole panel. 64-bit: a long has 32
        // bits on a 32-bit board, too few for a wide range times the panel.
        const long long px = MaxX > MinX ? ((long long)RawX - MinX) * pw / ((long long)MaxX - MinX + 1) : 0;
        const long long py = MaxY > MinY ? ((long long)RawY - MinY) * ph / ((long long)MaxY - MinY + 1) : 0;
        x = ToLogical(px, ox, scale);
        y = ToLogical(py, oy, scale);
    } else {
        x = Clamp(LastX + RelX, VL_LFB_WIDTH - 1);
        y = Clamp(LastY + RelY, VL_LFB_HEIGHT - 1);
    }
    RelX = RelY = 0;
    LastX = x;
    LastY = y;
    Entry en = {false, 0, x, y, RawButtons};
    Push(en);
}

// After lost events, the buttons and absolute axes as the device has them
// now, as one state (a lost release would leave a button held); false for
// a stand-in, which has no state to ask.
bool ResyncPointer() {
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1];
    memset(keys, 0, sizeof keys);
    if (ioctl(PointerFd, EVIOCGKEY(sizeof keys), keys) < 0) return false;
    RawButtons = (UINT8)(((TestBit(keys, BTN_LEFT) || TestBit(keys, BTN_TOUCH)) ? 1 : 0) |
                         (TestBit(keys, BTN_RIGHT) ? 2 : 0) | (TestBit(keys, BTN_MIDDLE) ? 4 : 0));
    input_absinfo a;
    if (Absolute && ioctl(PointerFd, EVIOCGABS(ABS_X), &a) == 0) RawX = a.value;
    if (Absolute && ioctl(PointerFd, EVIOCGABS(ABS_Y), &a) == 0) RawY = a.value;
    return true;
}

void PointerEvent(const input_event &e) {
    if (e.type == EV_SYN && e.code == SYN_DROPPED) {
        PointerDropping = true;
        return;
    }
    if (e.type == EV_SYN && e.code == SYN_REPORT) {
        if (PointerDropping) {
            RelX = RelY = 0;  // the motion of a broken report is lost
            if (ResyncPointer()) PointerReport();
        } else if (PointerChanged) {
            PointerReport();
        }
        PointerDropping = false;
        PointerChanged = false;
        RelX = RelY = 0;
        return;
    }
    if (PointerDropping) return;
    if (e.type == EV_ABS && e.code == ABS_X) {
        RawX = e.value;
    } else if (e.type == EV_ABS && e.code == ABS_Y) {
        RawY = e.value;
    } else if (e.type == EV_REL && e.code == REL_X) {
        RelX += e.value;
    } else if (e.type == EV_REL && e.code == REL_Y) {
        RelY += e.value;
    } else if (e.type == EV_KEY) {
        UINT8 bit = 0;
        if (e.code == BTN_LEFT || e.code == BTN_TOUCH) bit = 1;
        if (e.code == BTN_RIGHT) bit = 2;
        if (e.code == BTN_MIDDLE) bit = 4;
        if (bit == 0) return;
        RawButtons = (UINT8)(e.value ? (RawButtons | bit) : (RawButtons & ~bit));
    } else {
        return;
    }
    PointerChanged = true;
}

// Reads whatever a device has; false when it has gone (end of a stand-in
// stream, a device unplugged).
bool Drain(int fd, Carry &c, Keyboard *k) {
    unsigned char buf[32 * sizeof(input_event)];
    for (;;) {
        memcpy(buf, c.bytes, c.count);
        const size_t room = sizeof buf - c.count;
        const ssize_t n = read(fd, buf + c.count, room);
        if (n < 0) return errno == EAGAIN || errno == EINTR;
        if (n == 0) return false;
        const size_t have = c.count + (size_t)n;
        const size_t whole = have / sizeof(input_event);
        for (size_t i = 0; i < whole; ++i) {
            input_event e;
            memcpy(&e, buf + i * sizeof e, sizeof e);
            if (k != nullptr) {
                KeyEvent(*k, e);
            } else {
                PointerEvent(e);
            }
        }
        c.count = have - whole * sizeof(input_event);
        memcpy(c.bytes, buf + whole * sizeof(input_event), c.count);
        if ((size_t)n < room) return true;
    }
}

// Takes every waiting report; with an empty queue, waits up to TimeoutMs
// (-1: until something comes) for a device to have one.
void Pump(int TimeoutMs) {
    pollfd p[kMaxKeyboards + 1];
    for (;;) {
        int n = 0;
        for (int i = 0; i < KeyboardCount; ++i) p[n++] = {Keyboards[i].fd, POLLIN, 0};
        if (PointerFd >= 0) p[n++] = {PointerFd, POLLIN, 0};
        if (n == 0) {
            // No device at all (a display-only panel, every one unplugged):
            // the wait still lasts, or the program's loop would spin.
            if (TimeoutMs > 0 && Count == 0) poll(nullptr, 0, TimeoutMs);
            return;
        }
        const int r = poll(p, (nfds_t)n, Count == 0 ? TimeoutMs : 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;
        for (int i = 0; i < n; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const bool isKeyboard = i < KeyboardCount;
            Keyboard *k = isKeyboard ? &Keyboards[i] : nullptr;
            if (!Drain(p[i].fd, k != nullptr ? k->carry : PointerCarry, k)) {
                // Gone: left out from now on.
                close(p[i].fd);
                if (isKeyboard) {
                    Keyboards[i] = Keyboards[--KeyboardCount];
                } else {
                    PointerFd = -1;
                    PointerCarry.count = 0;
                }
                break;  // the descriptor table changed: poll again
            }
        }
        if (Count != 0 || TimeoutMs == 0) return;
    }
}

void DropPointerStates() {
    while (Count != 0 && !Queue[Head].key) Pop();
}

}  // namespace

extern "C" {

// In step mode an empty queue is announced and waited out; otherwise an
// empty poll sleeps a few milliseconds, so an idle program costs nothing
// noticeable and still answers at once. Either way what was drawn goes to
// the panel first: a framebuffer with deferred I/O would show it only at
// its next write-out, a late frame for whoever is looking.
BOOL VL_KeySourceWaiting(BOOL DropPointerStates_) {
    EnsureOpen();
    Pump(0);
    if (DropPointerStates_) DropPointerStates();
    if (Count == 0) {
        VL_LfbFlush();
        if (VL_LfbStepMode()) {
            VL_LfbReport("vlkit: waiting for input");
            while (Count == 0 && (KeyboardCount > 0 || PointerFd >= 0)) {
                Pump(-1);
                if (DropPointerStates_) DropPointerStates();
            }
        } else {
            Pump(kIdlePollMs);
            if (DropPointerStates_) DropPointerStates();
        }
    }
    return (Count != 0 && Queue[Head].key) ? TRUE : FALSE;
}

void VL_LfbAwaitEvent(void) {
    EnsureOpen();
    pollfd p[kMaxKeyboards + 1];
    int n = 0;
    for (int i = 0; i < KeyboardCount; ++i) p[n++] = {Keyboards[i].fd, POLLIN, 0};
    if (PointerFd >= 0) p[n++] = {PointerFd, POLLIN, 0};
    while (n > 0 && poll(p, (nfds_t)n, -1) < 0 && errno == EINTR) {
    }
}

UINT16 VL_KeySourceRead(void) {
    if (!VL_KeySourceWaiting(FALSE)) return 0;
    const UINT16 v = Queue[Head].value;
    Pop();
    return v;
}

BOOL VL_PointerSourceReset(void) {
    EnsureOpen();
    return PointerFd >= 0 ? TRUE : FALSE;
}

void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    if (Take) {
        Pump(0);
        if (Count != 0 && !Queue[Head].key) {
            CurX = Queue[Head].x;
            CurY = Queue[Head].y;
            CurButtons = Queue[Head].buttons;
            Pop();
        }
    }
    *px = CurX;
    *py = CurY;
    *pButtons = CurButtons;
}

// The toolkit draws no cursor of its own on a framebuffer.
void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

}  // extern "C"
