#include "zngui/znbaseelement.h"

ZN_DEFINE_CLASS(znBaseElement)

static void install(znBaseElement_VT *, znBaseElement_CT *) {}
