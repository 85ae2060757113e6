// znStringList: a list holding its own copies of strings.
#pragma once

#include "zncore/znlist.h"
#include "zncore/znstring.h"

ZN_DECLARE_TYPED_OBJECT_CONTAINER(znStringList, znList)
