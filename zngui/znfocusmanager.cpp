#include "zngui/znfocusmanager.h"

ZN_DEFINE_CLASS(znFocusManager)

static void install(znFocusManager_VT *, znFocusManager_CT *) {}
