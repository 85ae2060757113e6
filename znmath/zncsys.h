// znCSys: a local frame (origin and X, Y, Z axes) and the znCSys_ functions.
// The builders take the frame last and write the origin after the axes.
#pragma once

#include <type_traits>

#include "zncore/zndefs.h"
#include "znmath/znvector3.h"

struct znCSys {
  znVector3 origin;
  znVector3 X;
  znVector3 Y;
  znVector3 Z;
};
static_assert(sizeof(znCSys) == 48 && std::is_trivially_copyable_v<znCSys>);

extern "C" {
ZN_EXPORT void znCSys_default(znCSys *cs);
// Left-handed frame at o: Z = unit(d1 x d2), Y along the bisector of the
// directions to a and b, X = Z x Y.
ZN_EXPORT void znCSys_from3Points(const znVector3 *o, const znVector3 *a, const znVector3 *b,
                                  znCSys *cs);
// Right-handed frame with Z along dir.
ZN_EXPORT void znCSys_fromVector(const znVector3 *origin, const znVector3 *dir, znCSys *cs);
// Right-handed, Z along dir, Y towards the world up (0, 1, 0).
ZN_EXPORT void znCSys_fromVectorUp(const znVector3 *origin, const znVector3 *dir, znCSys *cs);
// Right-handed, X along dir, Y towards the world up (0, 1, 0).
ZN_EXPORT void znCSys_fromVectorRight(const znVector3 *origin, const znVector3 *dir, znCSys *cs);
// Spherical to Cartesian, y the polar axis.
ZN_EXPORT void znCSys_StoC(float theta, float phi, float r, znVector3 *out);
// Cartesian to spherical (see the definition for its limits).
ZN_EXPORT void znCSys_CtoS(float *theta, float *phi, float *r, znVector3 v);
// File order: origin, Y, X, Z (znV3_read / znV3_write); 0 at the first
// failure, the rest untouched (not written).
ZN_EXPORT int znCSys_read(znFile *file, znCSys *cs);
ZN_EXPORT int znCSys_write(znFile *file, const znCSys *cs);
}
