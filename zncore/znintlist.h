// znIntList: a list of 32-bit ints held by value.
#pragma once

#include "zncore/znlist.h"
#include "zncore/zntypedcontainer.h"

ZN_DECLARE_TYPED_VALUE_CONTAINER(znIntList, znList, int32_t)
