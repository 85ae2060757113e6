#include "zngui/znwidgetelement.h"

ZN_DEFINE_CLASS(znWidgetElement)

static void install(znWidgetElement_VT *, znWidgetElement_CT *) {}
