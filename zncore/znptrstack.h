// znPtrStack: a stack of untyped pointers, neither referenced nor freed.
#pragma once

#include "zncore/znstack.h"
#include "zncore/zntypedcontainer.h"

ZN_DECLARE_TYPED_POINTER_CONTAINER(znPtrStack, znStack)
