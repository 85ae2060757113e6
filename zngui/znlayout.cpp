#include "zngui/znlayout.h"

ZN_DEFINE_CLASS(znLayout)

static void install(znLayout_VT *, znLayout_CT *) {}
