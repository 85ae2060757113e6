// znStringFontMap: face name (a znString clone per key) to font (the
// pointer as handed in).
#pragma once

#include "zncore/znmap.h"
#include "zncore/znstring.h"
#include "zncore/zntypedcontainer.h"

struct znFont;

ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znStringFontMap, znMap, OBJECT, znString, POINTER, znFont *)
