// VL_HOSTCLOCK.h - time in the PC port (internal). With a window, waits are
// real and keep the window answering; headless (scripted or under a test's
// control) they advance a virtual clock at once, so a scripted run takes no
// longer than its work.
#ifndef VL_HOSTCLOCK_H
#define VL_HOSTCLOCK_H

#include <cstdint>

namespace vlhost {

// Lets ms milliseconds pass: real time while a window is shown (pumping its
// events every 10 ms at most, then presenting), virtual time otherwise.
void ClockWait(uint32_t ms);
// Milliseconds the virtual clock has advanced since the last ClockReset.
uint64_t ClockVirtualMs();
void ClockReset();

}  // namespace vlhost

#endif  // VL_HOSTCLOCK_H
