// znBaseModel: the base of models; a znObject of its own class name.
#pragma once

#include "zncore/znobject.h"

struct znBaseModel : znObject {};
ZN_PLAIN_VT(znBaseModel, znObject);
ZN_PLAIN_CT(znBaseModel);
ZN_DECLARE_CLASS(znBaseModel, znObject)
