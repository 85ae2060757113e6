// znRK2Ode: the midpoint rule, two derivative evaluations per step.
#pragma once

#include "znmath/zneulerode.h"

struct znRK2Ode : znEulerOde {
  znSparseVector3 *k1x;
  znSparseVector3 *k2x;
  znSparseVector3 *k1v;
  znSparseVector3 *k2v;
  znSparseVector3 *tmpx;  // trial state
  znSparseVector3 *tmpv;
};
ZN_PLAIN_VT(znRK2Ode, znEulerOde);
ZN_PLAIN_CT(znRK2Ode);
ZN_DECLARE_CLASS(znRK2Ode, znEulerOde)
