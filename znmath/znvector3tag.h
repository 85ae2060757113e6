// znVector3Tag: a tag attribute of 3-vectors.
#pragma once

#include "zncore/zntagattribute.h"
#include "znmath/znvector3.h"

struct znVector3Tag : znTagAttribute {
  znVector3 cache;  // the last computed average or total
};
ZN_PLAIN_VT(znVector3Tag, znTagAttribute);
ZN_PLAIN_CT(znVector3Tag);
ZN_DECLARE_CLASS(znVector3Tag, znTagAttribute)
