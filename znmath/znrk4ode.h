// znRK4Ode: the classic fourth-order Runge-Kutta step, four derivative
// evaluations per step.
#pragma once

#include "znmath/znrk2ode.h"

struct znRK4Ode : znRK2Ode {
  znSparseVector3 *k3x;
  znSparseVector3 *k4x;
  znSparseVector3 *k3v;
  znSparseVector3 *k4v;
};
ZN_PLAIN_VT(znRK4Ode, znRK2Ode);
ZN_PLAIN_CT(znRK4Ode);
ZN_DECLARE_CLASS(znRK4Ode, znRK2Ode)
