/* VL_DCSPANELS.h - the DCS display controllers the toolkit drives, one
 * table each, chosen by the build with one of VL_DCS_ILI9341 (the default),
 * VL_DCS_ST7789, VL_DCS_ST7789_320X240, VL_DCS_ILI9488 or VL_DCS_ILI9486. Everything a controller
 * differs in is here, as compile-time constants, so the controller code
 * (VL_DCS.cpp) carries no table it does not use:
 *   VL_DCS_NAME            the controller, for the firmware's description
 *   VL_DCS_PANEL_WIDTH/HEIGHT  the glass seen in landscape, in pixels
 *   VL_DCS_RAM_X/Y         where the glass's first pixel sits in the
 *                          controller's memory (modules whose glass is
 *                          smaller than the memory)
 *   VL_DCS_PIXEL_BYTES     2 (RGB565, COLMOD 55h) or 3 (RGB666 in the top
 *                          six bits of each byte, COLMOD 66h)
 *   VL_DCS_MADCTL          memory access control for the toolkit's landscape
 *   VL_DCS_INVERT          1: the glass needs the inversion on for true colours
 * The start-up sequence (VL_DCS_START) is the same for all: software reset,
 * sleep out, pixel format, memory access control, the inversion where
 * needed, display on, as X(byte) items: command, parameter count (with
 * VL_DCS_THEN_WAIT added when a wait in milliseconds follows the
 * parameters), parameters, the wait.
 * Memory access control (MADCTL) bits used below: MY 80h row order, MX 40h
 * column order, MV 20h row/column exchange, BGR 08h. Internal to the
 * porting layer; C-compatible. */
#ifndef VL_DCSPANELS_H
#define VL_DCSPANELS_H

#define VL_DCS_THEN_WAIT 0x80

/* DCS commands the tables and the controller code send. */
#define VL_DCS_CMD_SOFTWARE_RESET 0x01
#define VL_DCS_CMD_SLEEP_OUT 0x11
#define VL_DCS_CMD_INVERSION_ON 0x21
#define VL_DCS_CMD_DISPLAY_ON 0x29
#define VL_DCS_CMD_COLUMN_SET 0x2A
#define VL_DCS_CMD_PAGE_SET 0x2B
#define VL_DCS_CMD_MEMORY_WRITE 0x2C
#define VL_DCS_CMD_ACCESS_CONTROL 0x36
#define VL_DCS_CMD_PIXEL_FORMAT 0x3A

#if defined(VL_DCS_ST7789)
/* ST7789: 240x320 memory and glass, turned to landscape with the row/column
 * exchange and the column order reversed; RGB order; the IPS glass of these
 * modules shows true colours only with the inversion on. */
#define VL_DCS_NAME "ST7789"
#define VL_DCS_PANEL_WIDTH 320
#define VL_DCS_PANEL_HEIGHT 240
#define VL_DCS_PIXEL_BYTES 2
#define VL_DCS_MADCTL 0x60
#define VL_DCS_INVERT 1
#elif defined(VL_DCS_ST7789_320X240)
/* ST7789 on a 320x240 IPS glass made for landscape: the same memory, but
 * its first page runs along the glass's left edge and its columns upwards,
 * so the toolkit's landscape takes the exchange with the row order
 * reversed; the glass is the screen, nothing to centre. RGB, and the
 * inversion on as every IPS glass of these modules needs. */
#define VL_DCS_NAME "ST7789_320X240"
#define VL_DCS_PANEL_WIDTH 320
#define VL_DCS_PANEL_HEIGHT 240
#define VL_DCS_PIXEL_BYTES 2
#define VL_DCS_MADCTL 0xA0
#define VL_DCS_INVERT 1
#elif defined(VL_DCS_ILI9488)
/* ILI9488: 320x480, landscape by the exchange, BGR glass. On its serial
 * bus it takes 18-bit pixels only. */
#define VL_DCS_NAME "ILI9488"
#define VL_DCS_PANEL_WIDTH 480
#define VL_DCS_PANEL_HEIGHT 320
#define VL_DCS_PIXEL_BYTES 3
#define VL_DCS_MADCTL 0x28
#elif defined(VL_DCS_ILI9486)
/* ILI9486: 320x480, landscape by the exchange, BGR glass, 16-bit pixels. */
#define VL_DCS_NAME "ILI9486"
#define VL_DCS_PANEL_WIDTH 480
#define VL_DCS_PANEL_HEIGHT 320
#define VL_DCS_PIXEL_BYTES 2
#define VL_DCS_MADCTL 0x28
#else
/* ILI9341 (the default): 240x320, landscape by the exchange alone, BGR
 * glass, 16-bit pixels. */
#define VL_DCS_ILI9341 1
#define VL_DCS_NAME "ILI9341"
#define VL_DCS_PANEL_WIDTH 320
#define VL_DCS_PANEL_HEIGHT 240
#define VL_DCS_PIXEL_BYTES 2
#define VL_DCS_MADCTL 0x28
#endif

#ifndef VL_DCS_RAM_X
#define VL_DCS_RAM_X 0
#endif
#ifndef VL_DCS_RAM_Y
#define VL_DCS_RAM_Y 0
#endif
#ifndef VL_DCS_INVERT
#define VL_DCS_INVERT 0
#endif

/* After the reset pulse the controller sleeps: a software reset then needs
 * 5 ms before the next command, and sleep out 120 ms for the supplies and
 * clocks to settle before the picture is good. */
#if VL_DCS_INVERT
#define VL_DCS_INVERSION(X) X(VL_DCS_CMD_INVERSION_ON) X(0)
#else
#define VL_DCS_INVERSION(X)
#endif
#define VL_DCS_START(X)                                                            \
    X(VL_DCS_CMD_SOFTWARE_RESET) X(VL_DCS_THEN_WAIT | 0) X(5)                      \
    X(VL_DCS_CMD_SLEEP_OUT) X(VL_DCS_THEN_WAIT | 0) X(120)                         \
    X(VL_DCS_CMD_PIXEL_FORMAT) X(1) X(VL_DCS_PIXEL_BYTES == 3 ? 0x66 : 0x55)       \
    X(VL_DCS_CMD_ACCESS_CONTROL) X(1) X(VL_DCS_MADCTL)                             \
    VL_DCS_INVERSION(X)                                                            \
    X(VL_DCS_CMD_DISPLAY_ON) X(0)

/* The toolkit's screen, 320x240, and where it sits on the glass: at the
 * centre of a larger one. */
#define VL_DCS_SCREEN_WIDTH 320
#define VL_DCS_SCREEN_HEIGHT 240
#define VL_DCS_SCREEN_X (VL_DCS_RAM_X + (VL_DCS_PANEL_WIDTH - VL_DCS_SCREEN_WIDTH) / 2)
#define VL_DCS_SCREEN_Y (VL_DCS_RAM_Y + (VL_DCS_PANEL_HEIGHT - VL_DCS_SCREEN_HEIGHT) / 2)
/* Whether the glass shows more than the screen: a border to clear once. */
#define VL_DCS_HAS_BORDER (VL_DCS_PANEL_WIDTH > VL_DCS_SCREEN_WIDTH || VL_DCS_PANEL_HEIGHT > VL_DCS_SCREEN_HEIGHT)

#endif /* VL_DCSPANELS_H */
