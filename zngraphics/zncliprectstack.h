// znClipRectStack: the painter's stack of clip rectangles, by value.
#pragma once

#include "zncore/znstack.h"
#include "zncore/zntypedcontainer.h"
#include "zngraphics/zncliprect.h"

ZN_DECLARE_TYPED_CLASS_(znClipRectStack, znStack)

extern "C" {
// memcmp of the two elements: negative, 0 or positive.
ZN_EXPORT int znClipRectStack_compare_func(const void *a, const void *b);
}
