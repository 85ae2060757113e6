// znVerletOde: velocity Verlet over znEulerOde's acceleration and
// reciprocal masses; two force evaluations per step.
#pragma once

#include "znmath/zneulerode.h"

struct znVerletOde : znEulerOde {};
ZN_PLAIN_VT(znVerletOde, znEulerOde);
ZN_PLAIN_CT(znVerletOde);
ZN_DECLARE_CLASS(znVerletOde, znEulerOde)
