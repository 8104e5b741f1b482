// VL_HOSTENV.h - the PC port's environment and exit policy (internal): reads
// VL_DISPLAY, VL_INPUT, VL_SCREENSHOT and VL_SCALE once, decides between a
// window and headless, loads the input script, and ends the process where
// the port's contract says so (status 2 for bad settings, no input at all or
// a display that went away, 3 for a script that ran out, 4 for a screenshot
// that cannot be written).
// Under a caller's control (VL_HostReset) none of this happens.
#ifndef VL_HOSTENV_H
#define VL_HOSTENV_H

#include <string>

namespace vlhost {

// Reads the environment the first time the device is used, unless the port
// is under a caller's control. Bad settings end the process with status 2
// before anything is drawn.
void EnsureStarted();
// Puts the port under the caller's control for the rest of the process:
// headless, no environment, never ending the process, no exhausted handler.
// A window that is open closes.
void TakeControl();

// A window shows the screen (never under a caller's control).
bool Windowed();
// Live input: a window without an input script.
bool Live();
// Input comes from the script named by VL_INPUT.
bool Scripted();

// Called when the keyboard polls an empty queue. A window waits for the
// user; a script that ran out ends the run with status 3; headless without
// any input ends it with status 2 (both after writing VL_SCREENSHOT); under
// a caller's control the exhausted handler, if any, is called.
void OnInputExhausted();
void SetInputExhaustedHandler(void (*handler)(void));

// The program ended its graphics: writes VL_SCREENSHOT if asked (status 4
// if it cannot be written).
void OnDisplayEnd();

// A script's `screenshot` line reached: writes it, or ends with status 4
// naming the script line.
void SaveScriptScreenshot(const std::string &path, long line);

// The window's display went away (the X server ended): writes VL_SCREENSHOT
// if asked, then ends with status 2 and a message. Never returns.
[[noreturn]] void OnDisplayLost();

// Ends the process at once with the message on stderr; what the program
// printed before is flushed first.
[[noreturn]] void Fail(int status, const std::string &message);

}  // namespace vlhost

#endif  // VL_HOSTENV_H
