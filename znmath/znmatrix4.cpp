// The znM4_ functions.
#include "znmath/znmatrix4.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "zncore/znfile.h"
#include "znmath/znmathconsts.h"
#include "znmath/znmatrix4ops.h"

const znMatrix4 m4_identy = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

namespace {

inline float det2(float a, float b, float c, float d) { return a * d - b * c; }

inline float det3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2,
                  float c3) {
  return a1 * det2(b2, b3, c2, c3) - b1 * det2(a2, a3, c2, c3) + c1 * det2(a2, a3, b2, b3);
}

// Determinant of the minor without row R and column C; its arguments are the
// remaining columns in order, each with its remaining rows in order. The
// indices are compile-time constants so that shared 2x2 terms fold.
template <int R, int C>
inline float minor3(const float *m) {
  constexpr int r0 = R == 0 ? 1 : 0, r1 = R <= 1 ? 2 : 1, r2 = R <= 2 ? 3 : 2;
  constexpr int c0 = C == 0 ? 1 : 0, c1 = C <= 1 ? 2 : 1, c2 = C <= 2 ? 3 : 2;
  return det3(m[c0 * 4 + r0], m[c0 * 4 + r1], m[c0 * 4 + r2], m[c1 * 4 + r0], m[c1 * 4 + r1],
              m[c1 * 4 + r2], m[c2 * 4 + r0], m[c2 * 4 + r1], m[c2 * 4 + r2]);
}

// Expansion along row 0.
inline float det4(const float *m) {
  return m[0] * minor3<0, 0>(m) - m[4] * minor3<0, 1>(m) + m[8] * minor3<0, 2>(m) -
         m[12] * minor3<0, 3>(m);
}

template <int R, int C>
inline void cofactor(float *out, const float *m) {
  float d = minor3<R, C>(m);
  out[C * 4 + R] = ((R + C) & 1) ? -d : d;
}

template <int... I>
__attribute__((always_inline)) inline void cofactorsOf(float *out, const float *m,
                                                       std::integer_sequence<int, I...>) {
  (cofactor<I % 4, I / 4>(out, m), ...);
}

// out(r, c) = (-1)^(r + c) * minor(r, c).
__attribute__((always_inline)) inline void cofactors(float *out, const float *m) {
  cofactorsOf(out, m, std::make_integer_sequence<int, 16>{});
}

}  // namespace

void znM4_identity(znMatrix4 *m) { *m = m4_identy; }

void znM4_copy(znMatrix4 *dst, const znMatrix4 *src) { *dst = *src; }

void znM4_set(znMatrix4 *m, float m00, float m01, float m02, float m03, float m10, float m11,
              float m12, float m13, float m20, float m21, float m22, float m23, float m30,
              float m31, float m32, float m33) {
  float *e = m->m;
  e[0] = m00, e[4] = m01, e[8] = m02, e[12] = m03;
  e[1] = m10, e[5] = m11, e[9] = m12, e[13] = m13;
  e[2] = m20, e[6] = m21, e[10] = m22, e[14] = m23;
  e[3] = m30, e[7] = m31, e[11] = m32, e[15] = m33;
}

void znM4_get(const znMatrix4 *m, float *p00, float *p01, float *p02, float *p03, float *p10,
              float *p11, float *p12, float *p13, float *p20, float *p21, float *p22, float *p23,
              float *p30, float *p31, float *p32, float *p33) {
  float *p[16] = {p00, p01, p02, p03, p10, p11, p12, p13, p20, p21, p22, p23, p30, p31, p32, p33};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (p[r * 4 + c]) *p[r * 4 + c] = m->m[c * 4 + r];
}

void znM4_setRowCol(znMatrix4 *m, int32_t row, int32_t col, float value) {
  m->m[col * 4 + row] = value;
}

float znM4_getRowCol(const znMatrix4 *m, int32_t row, int32_t col) { return m->m[col * 4 + row]; }

void znM4_translate(znMatrix4 *m, float tx, float ty, float tz) {
  m->m[12] = tx;
  m->m[13] = ty;
  m->m[14] = tz;
}

void znM4_scale(znMatrix4 *m, float sx, float sy, float sz) {
  m->m[0] = sx;
  m->m[5] = sy;
  m->m[10] = sz;
}

void znM4_rotate(znMatrix4 *out, const znVector3 *centre, const znVector3 *axis, float angle) {
  float c = cosf(angle), s = sinf(angle), t = 1.0f - c;
  float x = axis->x, y = axis->y, z = axis->z;
  znMatrix4 r = m4_identy;
  float *R = r.m;
  R[0] = t * x * x + c;
  R[1] = t * y * x + z * s;
  R[2] = t * z * x - y * s;
  R[4] = t * x * y - z * s;
  R[5] = t * y * y + c;
  R[6] = t * z * y + x * s;
  R[8] = t * x * z + y * s;
  R[9] = t * y * z - x * s;
  R[10] = t * z * z + c;
  R[15] = 1.0f;
  znMatrix4 t1 = m4_identy, t2 = m4_identy, tmp;
  t1.m[12] = -centre->x, t1.m[13] = -centre->y, t1.m[14] = -centre->z;
  t2.m[12] = centre->x, t2.m[13] = centre->y, t2.m[14] = centre->z;
  zn::m4::concat(tmp.m, t2.m, R);
  zn::m4::concat(out->m, tmp.m, t1.m);
}

// Built in a local, so out may also be a or b.
void znM4_concat(znMatrix4 *out, const znMatrix4 *a, const znMatrix4 *b) {
  *out = zn::m4::concat(*a, *b);
}

void znM4_mul(znMatrix4 *out, const znMatrix4 *m, float s) {
  for (int i = 0; i < 16; ++i) out->m[i] = m->m[i] * s;
}

void znM4_transpose(znMatrix4 *out, const znMatrix4 *m) {
  znMatrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c * 4 + row] = m->m[row * 4 + c];
  *out = r;
}

float znM4_det2x2(float a, float b, float c, float d) { return det2(a, b, c, d); }

float znM4_det3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2,
                  float c3) {
  return det3(a1, a2, a3, b1, b2, b3, c1, c2, c3);
}

float znM4_det(const znMatrix4 *m) { return det4(m->m); }

void znM4_adJoint(znMatrix4 *out, const znMatrix4 *m) {
  znMatrix4 a;
  cofactors(a.m, m->m);
  *out = a;
}

// The threshold is absolute, not relative to the matrix's magnitude: a
// uniform scale below 0.01 (det below 1e-6) is refused although it is well
// conditioned.
int znM4_invert(znMatrix4 *out, const znMatrix4 *m) {
  float a[16];
  cofactors(a, m->m);
  // The row-0 expansion from the cofactors: x + (-y) is exactly x - y.
  const float *e = m->m;
  float d = e[0] * a[0] + e[4] * a[4] + e[8] * a[8] + e[12] * a[12];
  if (fabsf(d) < ZN_EPS_DET) return 0;
  float inv = 1.0f / d;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) out->m[c * 4 + r] = a[r * 4 + c] * inv;
  return 1;
}

void znM4_vec3Mul(const znMatrix4 *m, const znVector3 *v, znVector3 *out) {
  *out = zn::m4::point(*m, *v);
}

void znM4_lVec3Mul(const znMatrix4 *m, const znVector3 *v, znVector3 *out) {
  *out = zn::m4::direction(*m, *v);
}

// A local copy: the writes to the points cannot change the matrix read.
void znM4_fVec3Mul(const znMatrix4 *m, znVector3 *points, int32_t n) {
  const znMatrix4 k = *m;
  for (int32_t i = 0; i < n; ++i) points[i] = zn::m4::point(k, points[i]);
}

void znM4_fLVec3Mul(const znMatrix4 *m, znVector3 *dirs, int32_t n) {
  const znMatrix4 k = *m;
  for (int32_t i = 0; i < n; ++i) dirs[i] = zn::m4::direction(k, dirs[i]);
}

void znM4_vec4Mul(const znMatrix4 *m, const float *v, float *out) {
  float x = v[0], y = v[1], z = v[2], w = v[3];
  const float *e = m->m;
  for (int r = 0; r < 4; ++r) out[r] = ((x * e[r] + y * e[4 + r]) + z * e[8 + r]) + w * e[12 + r];
}

void znM4_makeSpace(znMatrix4 *m, const znVector3 *origin, const znVector3 *x, const znVector3 *y,
                    const znVector3 *z) {
  znMatrix4 r = {{x->x, x->y, x->z, 0, y->x, y->y, y->z, 0, z->x, z->y, z->z, 0, origin->x,
                  origin->y, origin->z, 1}};
  *m = r;
}

void znM4_spaceFromMatrix(const znMatrix4 *m, znVector3 *origin, znVector3 *x, znVector3 *y,
                          znVector3 *z) {
  const float *e = m->m;
  *origin = {e[12], e[13], e[14]};
  *x = {e[0], e[1], e[2]};
  *y = {e[4], e[5], e[6]};
  *z = {e[8], e[9], e[10]};
}

void znM4_getTranslation(const znMatrix4 *m, znVector3 *out) {
  *out = {m->m[12], m->m[13], m->m[14]};
}

void znM4_getScale(const znMatrix4 *m, znVector3 *out) {
  const float *e = m->m;
  *out = {sqrtf(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]),
          sqrtf(e[4] * e[4] + e[5] * e[5] + e[6] * e[6]),
          sqrtf(e[8] * e[8] + e[9] * e[9] + e[10] * e[10])};
}

// The sine of the pitch is clamped to [-1, 1]: rounding can push |m[2]|
// past 1. At the lock the yaw is 0 and the roll comes from rows 0 and 1 of
// column 1, whose sign depends on which pole the pitch is at.
void znM4_getRotation(const znMatrix4 *m, znVector3 *out) {
  const float *e = m->m;
  float sy = -e[2];
  if (sy > 1.0f)
    sy = 1.0f;
  else if (sy < -1.0f)
    sy = -1.0f;
  float y = asinf(sy);
  float c = (float)cos((double)y);
  float x, z;
  if (fabsf(c) > ZN_EPS_GIMBAL) {
    x = atan2f(e[6], e[10]);
    z = atan2f(e[1], e[0]);
  } else {
    x = y < 0.0f ? atan2f(-e[4], e[5]) : atan2f(e[4], e[5]);
    z = 0.0f;
  }
  *out = {x, y, z};
}

int znM4_read(znFile *file, znMatrix4 *m) {
  for (float &f : m->m)
    if (!ZN_CALL(file, readFloat, &f)) return 0;
  return 1;
}

// Text writes return a character count, negative on an error.
int znM4_write(znFile *file, const znMatrix4 *m) {
  for (float f : m->m)
    if (ZN_CALL(file, writeFloat, f) <= 0) return 0;
  return 1;
}
