/* VL_DCS.h - a MIPI DCS display controller (ILI9341 class: 320x240 in
 * landscape, RGB565 pixels) on a byte bus that the port supplies. The
 * controller holds the pixels; the MCU keeps no frame buffer. Internal to
 * the porting layer; the caller holds VL_Lock (or is VL_InitGraphEnv).
 * RAM: 8 bytes, the window last sent. */
#ifndef VL_DCS_H
#define VL_DCS_H

#include "VL_ROM.h"
#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* --- the bus: the port defines these (for example SPI with chip select and
 * a data/command line) --- */

/* Bus ready, the controller selected and its reset line released. */
void VL_DcsBusStart(void);
/* Holds the controller in reset (TRUE) or lets it run (FALSE). */
void VL_DcsBusReset(BOOL Active);
/* Count (1..65535) copies of a 16-bit word, high byte first, as data. */
void VL_DcsBusRun(UINT16 Count, UINT16 Word);
/* Returns when the last byte has reached the controller. */
void VL_DcsBusFinish(void);
/* Three more, which the controller sends around every run, the port defines
 * in its header VL_DCSBUS.h (read by VL_DCS.cpp alone), as prototypes of
 * its functions or as inline code:
 *     void VL_DcsBusCommand(UINT8 Command);  one command byte
 *     void VL_DcsBusData(UINT8 Data);        one parameter byte after it
 *     void VL_DcsBusRange(UINT8 Command, UINT16 First, UINT16 Last);
 *                                            a command and two 16-bit
 *                                            parameters, high bytes first */

/* --- the controller over that bus --- */

/* Starts the bus, pulses the reset line and sends the start-up sequence:
 * software reset, sleep out, 16-bit pixels, landscape 320x240 with the
 * origin top left, display on. The picture is then undefined. */
void VL_DcsStart(void);
/* Column range x1..x2 and page range y1..y2, then memory write: the next
 * (x2 - x1 + 1) * (y2 - y1 + 1) pixels, and no more, fill the window row by
 * row. A range is sent only when the one last sent cannot serve: a page
 * range that starts at y1 and reaches y2, a column range equal to x1..x2
 * (for one row: starting at x1 and reaching x2). */
void VL_DcsWindow(INT16 x1, INT16 y1, INT16 x2, INT16 y2);
/* RGB565 of a colour index (low 4 bits) in the VGA default palette; inline,
 * as every run needs one. */
extern const UINT16 VL_DcsPalette[16] VL_ROM_ATTR;
static inline UINT16 VL_DcsColour(VL_COLOR Color) { return VL_ROM_WORD(&VL_DcsPalette[Color & 0x0F]); }
/* One pixel (x, y) on the screen, unchecked. */
void VL_DcsPixel(INT16 x, INT16 y, VL_COLOR Color);
/* The rectangle x1..x2 x y1..y2 on the screen (non-empty, unchecked) in one
 * colour. */
void VL_DcsFill(INT16 x1, INT16 y1, INT16 x2, INT16 y2, VL_COLOR Color);
/* Returns when everything sent has reached the controller. */
void VL_DcsFinish(void);

VL_END_DECLS

#endif /* VL_DCS_H */
