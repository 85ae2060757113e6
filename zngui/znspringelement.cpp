#include "zngui/znspringelement.h"

ZN_DEFINE_CLASS(znSpringElement)

static void install(znSpringElement_VT *, znSpringElement_CT *) {}
