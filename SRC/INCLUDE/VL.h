/** @file VL.h
 * VL, the umbrella header: the whole toolkit and the porting-layer
 * interfaces every port provides. It names no port: the PC port's test API
 * is VL_HOST.h, included by those who use it. */
#ifndef VL_H
#define VL_H

/** @defgroup vl_port Porting layer
 * What a port writes: the modules whose names end in AL (Abstraction Layer)
 * with VL_TYPES.h. Besides the lock, keyboard, pointing device, timer and
 * constant-memory modules below, the display (GIAL), the colours (CRAL) and
 * the font layer (FNTAL) belong to it. */

#include "VL_TYPES.h"
#include "VL_GIAL.h"
#include "VL_CRAL.h"
#include "VL_MTAL.h"
#include "VL_KDAL.h"
#include "VL_PDAL.h"
#include "VL_TMAL.h"
#include "VL_FNTAL.h"
#include "VL_GI.h"
#include "VL_TEXT.h"
#include "VL_MSG.h"
#include "VL_ICTL.h"
#include "VL_BSCM.h"
#include "VL_BSBTN.h"
#include "VL_BSMNU.h"
#include "VL_BSTXT.h"
#include "VL_POPWN.h"

#endif /* VL_H */
