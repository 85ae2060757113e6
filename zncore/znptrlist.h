// znPtrList: a list of untyped pointers, neither referenced nor freed.
#pragma once

#include "zncore/znlist.h"
#include "zncore/zntypedcontainer.h"

ZN_DECLARE_TYPED_POINTER_CONTAINER(znPtrList, znList)
