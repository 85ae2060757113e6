// Inline vector arithmetic shared by the math and geometry sources, with the
// same evaluation order as the exported znV3_ functions. Not exported.
#pragma once

#include <cmath>

#include "znmath/znvector3.h"

namespace zn::v3 {

inline znVector3 add(const znVector3 &a, const znVector3 &b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline znVector3 sub(const znVector3 &a, const znVector3 &b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline znVector3 scale(const znVector3 &a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(const znVector3 &a, const znVector3 &b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline znVector3 cross(const znVector3 &a, const znVector3 &b) {
  return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
}
inline float sqrLength(const znVector3 &a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
inline float length(const znVector3 &a) { return sqrtf(sqrLength(a)); }
// Each component times 1/length; a vector of length 0 stays as it is.
inline void normInPlace(znVector3 &a) {
  float l = length(a);
  if (l == 0.0f) return;
  float inv = 1.0f / l;
  a.x *= inv;
  a.y *= inv;
  a.z *= inv;
}
inline znVector3 unit(znVector3 a) {
  normInPlace(a);
  return a;
}

}  // namespace zn::v3
