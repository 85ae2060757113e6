// Matrices the scene graph builds: rotations about an axis through the
// origin and translations.
#pragma once

#include "znmath/znmatrix4.h"

namespace zn {
inline znMatrix4 rotationAbout(float x, float y, float z, float angle) {
  const znVector3 origin{0.0f, 0.0f, 0.0f}, axis{x, y, z};
  znMatrix4 m;
  znM4_identity(&m);
  znM4_rotate(&m, &origin, &axis, angle);
  return m;
}

inline znMatrix4 translation(float x, float y, float z) {
  znMatrix4 m;
  znM4_identity(&m);
  znM4_translate(&m, x, y, z);
  return m;
}

// a * b * c: c applied first.
inline znMatrix4 concat3(const znMatrix4 &a, const znMatrix4 &b, const znMatrix4 &c) {
  znMatrix4 bc, m;
  znM4_concat(&bc, &b, &c);
  znM4_concat(&m, &a, &bc);
  return m;
}
}  // namespace zn
