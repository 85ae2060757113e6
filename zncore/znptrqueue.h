// znPtrQueue: a queue of untyped pointers, neither referenced nor freed.
#pragma once

#include "zncore/znqueue.h"
#include "zncore/zntypedcontainer.h"

ZN_DECLARE_TYPED_POINTER_CONTAINER(znPtrQueue, znQueue)
