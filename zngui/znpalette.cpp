#include "zngui/znpalette.h"

ZN_DEFINE_CLASS(znPalette)

static void install(znPalette_VT *, znPalette_CT *) {}
