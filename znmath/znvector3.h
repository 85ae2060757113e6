// znVector3: the point and direction type, and the znV3_ functions.
#pragma once

#include <type_traits>

#include "zncore/zndefs.h"

struct znFile;

struct znVector3 {
  float x, y, z;
};
static_assert(sizeof(znVector3) == 12 && std::is_trivially_copyable_v<znVector3>);

extern "C" {
ZN_EXPORT void znV3_set(znVector3 *out, float x, float y, float z);
ZN_EXPORT void znV3_copy(znVector3 *out, const znVector3 *a);
ZN_EXPORT void znV3_add(znVector3 *out, const znVector3 *a, const znVector3 *b);
ZN_EXPORT void znV3_sub(znVector3 *out, const znVector3 *a, const znVector3 *b);
// out = b - a.
ZN_EXPORT void znV3_delta(znVector3 *out, const znVector3 *a, const znVector3 *b);
ZN_EXPORT void znV3_scale(znVector3 *out, const znVector3 *a, float s);
// Writes nothing when s is 0.
ZN_EXPORT void znV3_div(znVector3 *out, const znVector3 *a, float s);
ZN_EXPORT void znV3_invert(znVector3 *out, const znVector3 *a);
ZN_EXPORT void znV3_lerp(znVector3 *out, const znVector3 *a, const znVector3 *b, float t);
// Per component, a's when strictly larger in magnitude, else b's.
ZN_EXPORT void znV3_max(znVector3 *out, const znVector3 *a, const znVector3 *b);
ZN_EXPORT float znV3_dot(const znVector3 *a, const znVector3 *b);
ZN_EXPORT void znV3_cross(znVector3 *out, const znVector3 *a, const znVector3 *b);
ZN_EXPORT float znV3_length(const znVector3 *a);
ZN_EXPORT float znV3_sqrLength(const znVector3 *a);
// In place; a zero vector stays zero.
ZN_EXPORT void znV3_norm(znVector3 *a);
ZN_EXPORT float znV3_dist(const znVector3 *a, const znVector3 *b);
// 1 when a and b are closer than 1e-12.
ZN_EXPORT int znV3_isZero(const znVector3 *a, const znVector3 *b);
// out = unit(b - a).
ZN_EXPORT void znV3_getNorm(znVector3 *out, const znVector3 *a, const znVector3 *b);
// out = unit((b - a) x (c - a)).
ZN_EXPORT void znV3_calcNorm(znVector3 *out, const znVector3 *a, const znVector3 *b,
                             const znVector3 *c);
// Projects p onto the plane through p0 with normal n (any length).
ZN_EXPORT void znV3_project(znVector3 *out, const znVector3 *p0, const znVector3 *n,
                            const znVector3 *p);
ZN_EXPORT void znV3_center(znVector3 *out, const znVector3 *a, const znVector3 *b);
// out = p + unit(dir) * len.
ZN_EXPORT void znV3_elong(znVector3 *out, const znVector3 *p, const znVector3 *dir, float len);
// Two vectors perpendicular to dir (see the definition for its limits).
ZN_EXPORT void znV3_upRightVec(const znVector3 *dir, znVector3 *right, znVector3 *up);
// Array forms over n contiguous vectors; n <= 0 does nothing.
ZN_EXPORT void znV3_copyMul(znVector3 *out, const znVector3 *a, int32_t n);
ZN_EXPORT void znV3_zeroMul(znVector3 *out, int32_t n);
ZN_EXPORT void znV3_scaleMul(znVector3 *out, const znVector3 *a, float s, int32_t n);
ZN_EXPORT void znV3_addMul(znVector3 *out, const znVector3 *a, const znVector3 *b, int32_t n);
ZN_EXPORT void znV3_subMul(znVector3 *out, const znVector3 *a, const znVector3 *b, int32_t n);
ZN_EXPORT void znV3_mulMul(znVector3 *out, const znVector3 *a, const znVector3 *b, int32_t n);
ZN_EXPORT float znV3_dotMul(const znVector3 *a, const znVector3 *b, int32_t n);
// x, y, z with the file's float primitives; 0 at the first failure, the
// later components untouched (not written).
ZN_EXPORT int znV3_read(znFile *file, znVector3 *v);
ZN_EXPORT int znV3_write(znFile *file, const znVector3 *v);
}
