// znIntShapePtrMap: shape uid (a 32-bit integer, compared signed) to shape
// (the pointer as handed in, neither referenced nor freed).
#pragma once

#include "zncore/znmap.h"
#include "zncore/zntypedcontainer.h"

struct znShape;

ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znIntShapePtrMap, znMap, VALUE, int32_t, POINTER, znShape *)
