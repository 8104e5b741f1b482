// VL_KEYMAP.h - translation of a BIOS-style keystroke (character code, scan
// code) into the toolkit's virtual key code, shared by every port whose
// keyboard delivers such keystrokes (the PC port and the serial boards).
// Internal to the porting layer.
#ifndef VL_KEYMAP_H
#define VL_KEYMAP_H

#include "VL_TYPES.h"

// The character table decides first; only character code 0 (an extended
// key) falls through to the scan-code table. VL_VK_NONE for a printable
// character or an unknown key. 48 bytes of tables in program memory, no
// RAM.
VL_VIRTUALKEYCODE VL_TranslateKeystroke(UINT8 CharCode, UINT8 ScanCode);

#endif  // VL_KEYMAP_H
