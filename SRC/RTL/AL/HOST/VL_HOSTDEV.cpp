// VL_HOSTDEV.cpp - the PC port's host device: the in-memory screen, and the
// keyboard and pointer reading the one input queue, with the script's waits
// and screenshots run as the input reaches them.
#include "VL_HOSTDEV.h"

#include <cstring>

#include "VL_HOSTCLOCK.h"
#include "VL_HOSTCURSOR.h"
#include "VL_HOSTENV.h"
#include "VL_HOSTQUEUE.h"
#include "VL_HOSTWIN.h"

namespace vlhost {

namespace {

bool displayAvailable = true;

// Runs the waits and screenshots at the head of the queue.
void RunControlItems() {
    while (!QueueEmpty()) {
        const ScriptItem &head = QueueHead();
        if (head.kind == ItemKind::Wait) {
            const uint32_t ms = head.ms;
            QueuePop();
            ClockWait(ms);
        } else if (head.kind == ItemKind::Screenshot) {
            const std::string path = head.text;
            const long line = head.line;
            QueuePop();
            if (Windowed()) WindowPresent();
            SaveScriptScreenshot(path, line);
        } else {
            break;
        }
    }
}

}  // namespace

void DisplaySetAvailable(bool available) { displayAvailable = available; }

bool DisplayInit() {
    EnsureStarted();
    if (!displayAvailable) return false;
    // Setting the mode clears the screen, as a display does when it starts.
    std::memset(Screen, 0, sizeof Screen);
    ScreenDirty = true;
    return true;
}

void DisplayEnd() {
    if (Windowed()) WindowPresent();
    OnDisplayEnd();
}

bool KeyWaiting(bool dropPointerStates) {
    EnsureStarted();
    // With nothing queued, sleep in SDL's event wait: input ends the wait at
    // once, so the timeout only sets how often an idle program wakes (20 times
    // a second keeps a waiting window well under 1 % of a core).
    if (Windowed()) WindowPump(QueueEmpty() ? 50 : 0);
    RunControlItems();
    if (dropPointerStates) {
        // Nothing samples pointer states without a pointing device: drop them.
        while (!QueueEmpty() && QueueHead().kind == ItemKind::Pointer) {
            QueuePop();
            RunControlItems();
        }
    }
    if (QueueEmpty()) {
        OnInputExhausted();
        RunControlItems();
    }
    return QueueHeadIsKeystroke();
}

uint16_t KeyRead() {
    if (!KeyWaiting(false)) return 0;
    const Keystroke k = QueueTakeKeystroke();
    return static_cast<uint16_t>((k.scanCode << 8) | k.charCode);
}

void PointerSample(int16_t *x, int16_t *y, uint8_t *buttons, bool take) {
    EnsureStarted();
    PointerState &p = Pointer();
    if (take) {
        if (Windowed()) WindowPump(0);
        RunControlItems();
        if (!QueueEmpty() && QueueHead().kind == ItemKind::Pointer) {
            const ScriptItem &head = QueueHead();
            p.x = head.x;
            p.y = head.y;
            p.buttons = ResolveButtons(head, p.buttons);
            QueuePop();
            ScreenDirty = true;
            // Waits and screenshots behind this state run at the next poll,
            // once the program has handled what this sample gives it.
        }
    }
    *x = p.x;
    *y = p.y;
    *buttons = p.buttons;
}

void PushLiveKeystroke(uint8_t charCode, uint8_t scanCode) {
    if (Scripted()) return;  // a script replaces the live keyboard
    QueuePushKeystroke(charCode, scanCode);
}

void PushLivePointer(int16_t x, int16_t y, uint8_t buttons) {
    if (Scripted()) return;  // a script replaces the live mouse
    QueuePushPointer(x, y, buttons);
}

}  // namespace vlhost
