/* VL_DOSSESSION.h - the two points where a test build's session layer
 * (tools/dosboard) joins a program: before main and when the program ends.
 * A plain build links VL_DOSNOSESSION.cpp, where both do nothing. */
#ifndef VL_DOSSESSION_H
#define VL_DOSSESSION_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* Called once before main, with the program's segment set up. */
void VL_DosSessionStart(void);
/* Called once with the program's exit status, before DOS ends it. */
void VL_DosSessionEnd(UINT8 Status);
/* Ends the program with Status (interrupt 21h AH=4Ch) after the session's end. */
void VL_DosExit(UINT8 Status) __attribute__((noreturn));

VL_END_DECLS

#endif /* VL_DOSSESSION_H */
