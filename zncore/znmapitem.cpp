#include "zncore/znmap.h"

ZN_DEFINE_CLASS(znMapItem)

static void install(znMapItem_VT *, znMapItem_CT *) {}
