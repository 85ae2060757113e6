#include "zngui/znaction.h"

ZN_DEFINE_CLASS(znAction)

static void install(znAction_VT *, znAction_CT *) {}
