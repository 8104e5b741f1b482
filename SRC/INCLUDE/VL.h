/* VL.h - umbrella header: the whole toolkit and the porting-layer
 * interfaces every port provides. It names no port: the PC port's test API
 * is VL_HOST.h, included by those who use it. */
#ifndef VL_H
#define VL_H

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
