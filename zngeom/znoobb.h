// znOOBB: oriented box (centre, three orthonormal axes, half extents) and the
// znOOBB_ functions.
#pragma once

#include <type_traits>

#include "zncore/zndefs.h"
#include "znmath/znvector3.h"

struct znOOBB {
  znVector3 center;
  znVector3 axis[3];
  float e[3];
};
static_assert(sizeof(znOOBB) == 60 && std::is_trivially_copyable_v<znOOBB>);

extern "C" {
ZN_EXPORT void znOOBB_set(znOOBB *box, const znVector3 *centre, const znVector3 *axis0,
                          const znVector3 *axis1, const znVector3 *axis2, float e0, float e1,
                          float e2);
// 1 when p is inside, up to 1e-6 outside a face.
ZN_EXPORT int znOOBB_pointIn(const znOOBB *box, const znVector3 *p);
// Separating-axis test: 1 when the boxes overlap (touching included).
ZN_EXPORT int znOOBB_boxIntBox(const znOOBB *a, const znOOBB *b);
}
