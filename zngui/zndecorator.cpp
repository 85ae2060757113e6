#include "zngui/zndecorator.h"

ZN_DEFINE_CLASS(znDecorator)

static void install(znDecorator_VT *, znDecorator_CT *) {}
