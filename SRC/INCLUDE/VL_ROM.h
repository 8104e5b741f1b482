/** @file VL_ROM.h
 * ROM: constant tables that stay in program memory: the glyph tables
 * of the ROM font layer and the porting layer's key tables.
 *
 * A table is defined with VL_ROM_ATTR and each of its bytes read through
 * VL_ROM_BYTE (a table of 16-bit words through VL_ROM_WORD). On AVR, where constants would otherwise be copied into RAM
 * at start-up, they default to PROGMEM and pgm_read_byte; elsewhere to a
 * plain constant and a plain read. A target with another constant memory
 * defines all three before the build. */
#ifndef VL_ROM_H
#define VL_ROM_H

#include "VL_TYPES.h"

/** @defgroup vl_rom Constant memory (ROM)
 * How constant tables are placed in program memory and read back.
 * @ingroup vl_port
 * @{ */

#ifndef VL_ROM_BYTE
#if defined(__AVR__)
#include <avr/pgmspace.h>
#define VL_ROM_ATTR PROGMEM
#define VL_ROM_BYTE(p) pgm_read_byte(p)
#else
/** Marks a constant table for program memory (PROGMEM on AVR, nothing elsewhere). */
#define VL_ROM_ATTR
/** The byte at p in a VL_ROM_ATTR table. */
#define VL_ROM_BYTE(p) (*(const UINT8 *)(p))
#endif
#endif

#ifndef VL_ROM_WORD
#if defined(__AVR__)
#include <avr/pgmspace.h>
#define VL_ROM_WORD(p) pgm_read_word(p)
#else
/** The 16-bit word at p in a VL_ROM_ATTR table. */
#define VL_ROM_WORD(p) (*(const UINT16 *)(p))
#endif
#endif

/** @} */

#endif /* VL_ROM_H */
