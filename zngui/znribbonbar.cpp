/*
 * Registers a widget class whose creation and destruction pass straight to the plain widget.
 */
#include "zngui/znribbonbar.h"

ZN_DEFINE_CLASS(znRibbonBar)

static int create(znBaseClass *b) { return ZN_SUPER(znWidget, create, b); }
static void destroy(znBaseClass *b) { ZN_SUPER(znWidget, destroy, b); }

static void install(znRibbonBar_VT *vt, znRibbonBar_CT *) {
  vt->create = create;
  vt->destroy = destroy;
}
