/* VL_ARDINPUT.h - the input source a sketch chose. The library carries
 * more than one source; each is built with its input seam functions under
 * names of its own (VL_Serial..., VL_Terminal...), and the seam's public
 * names call the one chosen. Only the chosen source's table is referenced
 * (from the function the sketch calls), so the others are left out of the
 * program. Internal to the Arduino library. */
#ifndef VL_ARDINPUT_H
#define VL_ARDINPUT_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

typedef struct VL_ARDINPUT {
    BOOL (*KeyWaiting)(BOOL DropPointerStates);
    UINT16 (*KeyRead)(void);
    BOOL (*PointerReset)(void);
    void (*PointerSample)(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take);
    void (*PointerCursor)(BOOL Show);
    /* At the program's end, with interrupts off: the line's last words. */
    void (*End)(void);
} VL_ARDINPUT;

/* Makes pInput the source of the input seam (before VL_InitMessageDevice). */
void VL_ArduinoUseInput(const VL_ARDINPUT *pInput);

VL_END_DECLS

#endif /* VL_ARDINPUT_H */
