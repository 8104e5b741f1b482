/* VL_AVRSPISHARE.h - another device on the display's SPI bus (a touch
 * controller, an SD card): a transaction at the device's own mode and
 * clock, between display writes. The display's chip select is high for the
 * whole transaction, and the display's clock and SPIF state are back when
 * it ends. The caller holds VL_Lock (no display byte may come between) and
 * drives its device's own chip select (any pin but the display's) inside
 * the transaction. Where the display is on the 8080 bus the SPI is the
 * device's alone, and these only set and restore the clock. C-compatible. */
#ifndef VL_AVRSPISHARE_H
#define VL_AVRSPISHARE_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* The SPI's settings as the transaction found them. */
typedef struct {
    UINT8 Spcr;
    UINT8 Spsr;
} VL_AVRSPISAVED;

/* Waits for the display's last byte, raises its chip select, saves the
 * settings in *pSaved and sets SPCR to Spcr (SPE and MSTR are added) and
 * the double-speed bit SPI2X from Spsr. */
void VL_AvrSpiBegin(UINT8 Spcr, UINT8 Spsr, VL_AVRSPISAVED *pSaved);
/* Sends Out and returns the byte that came back (the device must be
 * selected). */
UINT8 VL_AvrSpiTransfer(UINT8 Out);
/* Puts the saved settings back and hands the bus to the display again. */
void VL_AvrSpiEnd(const VL_AVRSPISAVED *pSaved);

VL_END_DECLS

#endif /* VL_AVRSPISHARE_H */
