// znStringStringMap: znString to znString, both kept as the map's own
// copies and compared by their texts. Off the registration list: it
// registers itself at its first construction.
#pragma once

#include "zncore/znmap.h"
#include "zncore/znstring.h"
#include "zncore/zntypedcontainer.h"

ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znStringStringMap, znMap, OBJECT, znString, OBJECT, znString)
