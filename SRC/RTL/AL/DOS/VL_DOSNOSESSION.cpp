// VL_DOSNOSESSION.cpp - a plain program: no session layer at start or end.
#include "VL_DOSSESSION.h"

extern "C" void VL_DosSessionStart(void) {}
extern "C" void VL_DosSessionEnd(UINT8) {}
