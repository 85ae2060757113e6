// znLinkArray: an array of znLink objects held by the array.
#pragma once

#include "zncore/znlink.h"
#include "zncore/zntypedarrays.h"

ZN_DECLARE_TYPED_OBJECT_CONTAINER(znLinkArray, znArray)
