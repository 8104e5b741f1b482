/* VL_DCS.h - a MIPI DCS display controller (one of VL_DCSPANELS.h, chosen
 * by the build) on a byte bus that the port supplies, showing the 320x240
 * screen in landscape. The controller holds the pixels; the MCU keeps no
 * frame buffer. Internal to the porting layer; the caller holds VL_Lock (or
 * is VL_InitGraphEnv). RAM: 8 bytes, the window last sent. */
#ifndef VL_DCS_H
#define VL_DCS_H

#include "VL_DCSPANELS.h"
#include "VL_ROM.h"
#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* A pixel as the controller takes it: RGB565, or three bytes of RGB666
 * (0x00RRGGBB, each channel in its byte's top six bits). */
#if VL_DCS_PIXEL_BYTES == 3
typedef UINT32 VL_DCSPIXEL;
#else
typedef UINT16 VL_DCSPIXEL;
#endif

/* --- the bus: the port defines these (for example SPI with chip select and
 * a data/command line) --- */

/* Bus ready, the controller selected and its reset line released. */
void VL_DcsBusStart(void);
/* Holds the controller in reset (TRUE) or lets it run (FALSE). */
void VL_DcsBusReset(BOOL Active);
/* Count (1..65535) copies of a pixel, as data: its VL_DCS_PIXEL_BYTES
 * bytes each, the most significant first. */
void VL_DcsBusRun(UINT16 Count, VL_DCSPIXEL Pixel);
/* Returns when the last byte has reached the controller. */
void VL_DcsBusFinish(void);
/* Three more, which the controller sends around every run, the port defines
 * in its header VL_DCSBUS.h (read by VL_DCS.cpp and VL_DCSFAST.cpp), as prototypes of
 * its functions or as inline code:
 *     void VL_DcsBusCommand(UINT8 Command);  one command byte
 *     void VL_DcsBusData(UINT8 Data);        one parameter byte after it
 *     void VL_DcsBusRange(UINT8 Command, UINT16 First, UINT16 Last);
 *                                            a command and two 16-bit
 *                                            parameters, high bytes first */

/* --- the controller over that bus --- */

/* Starts the bus, pulses the reset line and sends the controller's start-up
 * sequence: landscape with the origin top left, its pixel format, display
 * on. The picture is then undefined. */
void VL_DcsStart(void);
/* Column range x1..x2 and page range y1..y2 of the screen (the controller's
 * own are offset to the screen's place on the glass), then memory write: the next
 * (x2 - x1 + 1) * (y2 - y1 + 1) pixels, and no more, fill the window row by
 * row. A range is sent only when the one last sent cannot serve: a page
 * range that starts at y1 and reaches y2, a column range equal to x1..x2
 * (for one row: starting at x1 and reaching x2). */
void VL_DcsWindow(INT16 x1, INT16 y1, INT16 x2, INT16 y2);
/* The controller's pixel for a colour index (low 4 bits) in the VGA default
 * palette; inline, as every run needs one. */
#if VL_DCS_PIXEL_BYTES == 3
extern const UINT8 VL_DcsPalette[16][3] VL_ROM_ATTR;
static inline VL_DCSPIXEL VL_DcsColour(VL_COLOR Color) {
    const UINT8 *p = VL_DcsPalette[Color & 0x0F];
    return ((UINT32)VL_ROM_BYTE(p) << 16) | ((UINT16)VL_ROM_BYTE(p + 1) << 8) | VL_ROM_BYTE(p + 2);
}
#else
extern const UINT16 VL_DcsPalette[16] VL_ROM_ATTR;
static inline VL_DCSPIXEL VL_DcsColour(VL_COLOR Color) { return VL_ROM_WORD(&VL_DcsPalette[Color & 0x0F]); }
#endif
/* One pixel (x, y) on the screen, unchecked. */
void VL_DcsPixel(INT16 x, INT16 y, VL_COLOR Color);
/* The rectangle x1..x2 x y1..y2 on the screen (non-empty, unchecked) in one
 * colour. */
void VL_DcsFill(INT16 x1, INT16 y1, INT16 x2, INT16 y2, VL_COLOR Color);
/* The whole glass, the border around the screen included, in black (in
 * screen coordinates the glass starts left of and above the screen). */
static inline void VL_DcsClearPanel(void) {
    VL_DcsFill((INT16)(VL_DCS_RAM_X - VL_DCS_SCREEN_X), (INT16)(VL_DCS_RAM_Y - VL_DCS_SCREEN_Y),
               (INT16)(VL_DCS_RAM_X - VL_DCS_SCREEN_X + VL_DCS_PANEL_WIDTH - 1),
               (INT16)(VL_DCS_RAM_Y - VL_DCS_SCREEN_Y + VL_DCS_PANEL_HEIGHT - 1), 0);
}
/* The glass around the screen in black; nothing on a glass the size of the
 * screen. */
#if VL_DCS_HAS_BORDER
void VL_DcsClearBorder(void);
#else
static inline void VL_DcsClearBorder(void) {}
#endif
/* Returns when everything sent has reached the controller. */
void VL_DcsFinish(void);

VL_END_DECLS

#endif /* VL_DCS_H */
