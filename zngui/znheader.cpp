/*
 * Registers the widget class as it stands: install replaces no operation.
 */
#include "zngui/znheader.h"

ZN_DEFINE_CLASS(znHeader)

static void install(znHeader_VT *, znHeader_CT *) {}
