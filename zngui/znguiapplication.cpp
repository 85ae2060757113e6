#include "zngui/znguiapplication.h"

ZN_DEFINE_CLASS(znGuiApplication)

static void install(znGuiApplication_VT *, znGuiApplication_CT *) {}
