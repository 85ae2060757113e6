// znEulerOde: forward Euler, velocity first, then position with the new
// velocity; it holds the reciprocal masses.
#pragma once

#include "znmath/znodesolv.h"

struct znEulerOde : znOde {
  znSparseVector3 *accel;
};
ZN_PLAIN_VT(znEulerOde, znOde);
ZN_PLAIN_CT(znEulerOde);
ZN_DECLARE_CLASS(znEulerOde, znOde)
