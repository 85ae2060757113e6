// znImplicitOde: one linearised backward-Euler step per solve. The velocity
// change dv solves A dv = b with A = M - h dF/dv - h^2 dF/dx and
// b = h (F + h dF/dx v + dF/dx y), by znMPCG under the filter S from the
// guess z; M holds the masses themselves.
#pragma once

#include "znmath/znodesolv.h"
#include "znmath/znmpcg.h"

struct znImplicitOde : znOde {
  znSparseVector3 *rhs;
  znSparseVector3 *dv;
  znSparseVector3 *tmpvec;
  znSparseMatrix3 *dfdx;  // h^2 dF/dx after a step
  znSparseMatrix3 *dfdv;  // -h dF/dv after a step
  znSparseMatrix3 *sysmat;
  znSparseMatrix3 *tmpmat;
  znMPCG *solver;
};
ZN_PLAIN_VT(znImplicitOde, znOde);
ZN_PLAIN_CT(znImplicitOde);
ZN_DECLARE_CLASS(znImplicitOde, znOde)
