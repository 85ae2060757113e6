/*
 * Makes sizing and placement abstract, so a concrete element class has to supply all five
 * operations.
 */
#include "zngui/znlayoutelement.h"

ZN_DEFINE_CLASS(znLayoutElement)

static void install(znLayoutElement_VT *vt, znLayoutElement_CT *) {
  ZN_ABSTRACT(vt, getPreferredSize);
  ZN_ABSTRACT(vt, getMinimumSize);
  ZN_ABSTRACT(vt, getMaximumSize);
  ZN_ABSTRACT(vt, setRect);
  ZN_ABSTRACT(vt, getRect);
}
