/* VL_BSTXT.h - the base text box: one-line entry of printable ASCII into a
 * buffer of the program's (at least MaxLength + 1 bytes). */
#ifndef VL_BSTXT_H
#define VL_BSTXT_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

#define VL_TEXTBOXSTYLE_NOBORDER 1

VL_BEGIN_DECLS

typedef struct _VL_BASETEXTBOX {
    VL_IControl ControlIntf;
    void *Container;
    UINT8 Activated;
    INT16 x;
    INT16 y;
    INT16 Width;
    INT16 Height;
    VL_FONTNAME FontName;
    VL_FONTSIZE FontSize;
    UINT8 Style;
    PTEXTSTR Text;
    UINT16 MaxLength;
} VL_BASETEXTBOX;

void VL_CreateBaseTextBox(VL_BASETEXTBOX *pBaseTextBox, INT16 x, INT16 y, INT16 Width, INT16 Height,
                          VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style,
                          PTEXTSTR Text, UINT16 MaxLength);

VL_END_DECLS

#endif /* VL_BSTXT_H */
