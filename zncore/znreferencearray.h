// znReferenceArray: an array of znReference objects held by the array.
#pragma once

#include "zncore/znreference.h"
#include "zncore/zntypedarrays.h"

ZN_DECLARE_TYPED_OBJECT_CONTAINER(znReferenceArray, znArray)
