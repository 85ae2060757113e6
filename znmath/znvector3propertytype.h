// znVector3PropertyType: the "znVector3" property value type (tag 7).
#pragma once

#include "zncore/znproperty.h"
#include "znmath/znvector3.h"

ZN_DECLARE_PROPERTY_TYPE(znVector3PropertyType)
