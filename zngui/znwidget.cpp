#include "zngui/znwidget.h"

ZN_DEFINE_CLASS(znWidget)

static void install(znWidget_VT *, znWidget_CT *) {}
