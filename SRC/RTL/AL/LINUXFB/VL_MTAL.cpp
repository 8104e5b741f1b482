// VL_MTAL.cpp - the Linux port's lock: a recursive mutex, as the toolkit's
// calls nest. Re-entrant for the thread that holds it; an unlock by another
// thread (or without a lock) fails in pthread and is ignored.
#include <pthread.h>

#include "VL_MTAL.h"

namespace {

pthread_mutex_t Lock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

}  // namespace

extern "C" {

void VL_Lock(void) { pthread_mutex_lock(&Lock); }
void VL_Unlock(void) { pthread_mutex_unlock(&Lock); }

}  // extern "C"
