// VL_HOSTWIN_NONE.cpp - the PC port without SDL2: no window can be opened,
// the port runs headless.
#include "VL_HOSTWIN.h"

namespace vlhost {

bool WindowOpen(int, const std::string &, std::string *error, bool) {
    if (error != nullptr) *error = "this build has no SDL2 window support";
    return false;
}
bool WindowIsOpen() { return false; }
void WindowPump(int) {}
void WindowPresent() {}
void WindowClose() {}

}  // namespace vlhost
