// VL_HOSTWIN.h - the PC port's SDL2 window (internal). Without SDL2 in the
// build, WindowOpen always fails and the port runs headless.
#ifndef VL_HOSTWIN_H
#define VL_HOSTWIN_H

#include <string>

namespace vlhost {

// Opens a window of 320x240 logical pixels at an integer scale, titled after
// the program. Returns false (with a reason) when no display can be opened;
// with realDisplayOnly also when SDL finds only its offscreen or dummy video
// driver, which nobody can see.
bool WindowOpen(int scale, const std::string &title, std::string *error, bool realDisplayOnly = false);
bool WindowIsOpen();
// Handles pending window events (keys and mouse go to the input queue,
// closing ends the program) and presents the screen if something changed,
// at most about 60 times a second. Waits up to waitMs for an event when
// nothing is pending.
void WindowPump(int waitMs);
// Presents the screen now if something changed.
void WindowPresent();
void WindowClose();

}  // namespace vlhost

#endif  // VL_HOSTWIN_H
