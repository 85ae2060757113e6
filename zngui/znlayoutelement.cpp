#include "zngui/znlayoutelement.h"

ZN_DEFINE_CLASS(znLayoutElement)

static void install(znLayoutElement_VT *, znLayoutElement_CT *) {}
