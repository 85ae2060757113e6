#include "zngui/znflatdecorator.h"

ZN_DEFINE_CLASS(znFlatDecorator)

static void install(znFlatDecorator_VT *, znFlatDecorator_CT *) {}
