// Inline vector arithmetic with the same evaluation order as the exported
// znV3_ functions. Not exported. Callers build with -ffp-contract=off for
// the same bits (a fused multiply-add rounds once instead of twice).
#pragma once

#include <cmath>

#include "zncore/zndefs.h"
#include "znmath/znvector3.h"

namespace zn {

// Four floats (or four 32-bit masks) side by side; each lane rounds as the
// scalar operation does.
using f4 = float __attribute__((vector_size(16)));
using i4 = int32_t __attribute__((vector_size(16)));

ZN_INLINE f4 load4(const float *p) {
  f4 v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

ZN_INLINE void store4(float *p, f4 v) { __builtin_memcpy(p, &v, sizeof v); }

}  // namespace zn

namespace zn::v3 {

ZN_INLINE znVector3 add(const znVector3 &a, const znVector3 &b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
ZN_INLINE znVector3 sub(const znVector3 &a, const znVector3 &b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
ZN_INLINE znVector3 scale(const znVector3 &a, float s) { return {a.x * s, a.y * s, a.z * s}; }
ZN_INLINE float dot(const znVector3 &a, const znVector3 &b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
ZN_INLINE znVector3 cross(const znVector3 &a, const znVector3 &b) {
  return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
}
ZN_INLINE float sqrLength(const znVector3 &a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
ZN_INLINE float length(const znVector3 &a) { return sqrtf(sqrLength(a)); }
// Each component times 1/length; a vector of length 0 stays as it is.
ZN_INLINE void normInPlace(znVector3 &a) {
  float l = length(a);
  if (l == 0.0f) return;
  float inv = 1.0f / l;
  a.x *= inv;
  a.y *= inv;
  a.z *= inv;
}
ZN_INLINE znVector3 unit(znVector3 a) {
  normInPlace(a);
  return a;
}

}  // namespace zn::v3
