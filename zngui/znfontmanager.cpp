#include "zngui/znfontmanager.h"

ZN_DEFINE_CLASS(znFontManager)

static void install(znFontManager_VT *, znFontManager_CT *) {}
