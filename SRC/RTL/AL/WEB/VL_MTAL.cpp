// VL_MTAL.cpp - the browser port's lock. The page and the program share one
// thread: nothing else can draw or queue while the program runs, so the
// lock has nothing to exclude.
#include "VL_MTAL.h"

extern "C" {

void VL_Lock(void) {}
void VL_Unlock(void) {}

}  // extern "C"
