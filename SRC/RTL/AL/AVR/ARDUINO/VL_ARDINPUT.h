/* VL_ARDINPUT.h - the input source a sketch chose. The library carries
 * more than one source; each is built with its input seam functions under
 * names of its own (VL_Serial..., VL_Terminal...), and the file of the
 * function a sketch calls to choose one (VL_ARDTERM.cpp, VL_ARDSERIAL.cpp)
 * gives the seam's public names to that source's. The library is linked
 * as an archive (dot_a_linkage), so only that file and its source are in
 * the program, and the toolkit calls the source directly. Without a chosen
 * source the seam's weak definitions in VL_ARDINPUT.cpp hold: no key ever
 * waits and no pointer is found. A sketch chooses one source: two do not
 * link. Internal to the Arduino library. */
#ifndef VL_ARDINPUT_H
#define VL_ARDINPUT_H

#include "VL_INSRC.h"
#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* At the program's end, with interrupts off: the chosen line's last words
 * (nothing unless the chosen source defines it). */
void VL_ArdInputEnd(void);

VL_END_DECLS

/* The input seam's public names for the source built under the names
 * VL_<Name>KeySourceWaiting and so on. */
#define VL_ARD_INPUT_SEAM(Name)                                                             \
    extern "C" {                                                                            \
    BOOL VL_##Name##KeySourceWaiting(BOOL DropPointerStates);                               \
    UINT16 VL_##Name##KeySourceRead(void);                                                  \
    BOOL VL_##Name##PointerSourceReset(void);                                               \
    void VL_##Name##PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take);  \
    void VL_##Name##PointerSourceCursor(BOOL Show);                                         \
    BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {                                      \
        return VL_##Name##KeySourceWaiting(DropPointerStates);                              \
    }                                                                                       \
    UINT16 VL_KeySourceRead(void) { return VL_##Name##KeySourceRead(); }                    \
    BOOL VL_PointerSourceReset(void) { return VL_##Name##PointerSourceReset(); }            \
    void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {         \
        VL_##Name##PointerSourceSample(px, py, pButtons, Take);                             \
    }                                                                                       \
    void VL_PointerSourceCursor(BOOL Show) { VL_##Name##PointerSourceCursor(Show); }        \
    }

#endif /* VL_ARDINPUT_H */
