// znMatrix4: 4x4 float matrix, column-major (row r, column c at m[c * 4 + r],
// translation in m[12..14]), and the znM4_ functions. Points are column
// vectors: p' = M * (p, 1).
#pragma once

#include <type_traits>

#include "zncore/zndefs.h"
#include "znmath/znvector3.h"

struct znMatrix4 {
  float m[16];
};
static_assert(sizeof(znMatrix4) == 64 && std::is_trivially_copyable_v<znMatrix4>);

extern "C" {
// The shared identity.
ZN_EXPORT extern const znMatrix4 m4_identy;

ZN_EXPORT void znM4_identity(znMatrix4 *m);
ZN_EXPORT void znM4_copy(znMatrix4 *dst, const znMatrix4 *src);
// Sixteen values in row order (mRC: row R, column C).
ZN_EXPORT void znM4_set(znMatrix4 *m, float m00, float m01, float m02, float m03, float m10,
                        float m11, float m12, float m13, float m20, float m21, float m22, float m23,
                        float m30, float m31, float m32, float m33);
// Sixteen pointers in row order; null pointers are skipped.
ZN_EXPORT void znM4_get(const znMatrix4 *m, float *p00, float *p01, float *p02, float *p03,
                        float *p10, float *p11, float *p12, float *p13, float *p20, float *p21,
                        float *p22, float *p23, float *p30, float *p31, float *p32, float *p33);
ZN_EXPORT void znM4_setRowCol(znMatrix4 *m, int32_t row, int32_t col, float value);
ZN_EXPORT float znM4_getRowCol(const znMatrix4 *m, int32_t row, int32_t col);
// Set m[12..14] / m[0], m[5], m[10] only.
ZN_EXPORT void znM4_translate(znMatrix4 *m, float tx, float ty, float tz);
ZN_EXPORT void znM4_scale(znMatrix4 *m, float sx, float sy, float sz);
// Rotation by angle (radians, right-handed) about the unit axis through centre.
ZN_EXPORT void znM4_rotate(znMatrix4 *out, const znVector3 *centre, const znVector3 *axis,
                           float angle);
// out = a * b (b applied first).
ZN_EXPORT void znM4_concat(znMatrix4 *out, const znMatrix4 *a, const znMatrix4 *b);
ZN_EXPORT void znM4_mul(znMatrix4 *out, const znMatrix4 *m, float s);
ZN_EXPORT void znM4_transpose(znMatrix4 *out, const znMatrix4 *m);
ZN_EXPORT float znM4_det2x2(float a, float b, float c, float d);
// Determinant of the 3x3 matrix with columns a, b, c.
ZN_EXPORT float znM4_det3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1,
                            float c2, float c3);
ZN_EXPORT float znM4_det(const znMatrix4 *m);
// The cofactor matrix (not transposed).
ZN_EXPORT void znM4_adJoint(znMatrix4 *out, const znMatrix4 *m);
// 1 with out = m^-1; 0 with out untouched when |det| < 1e-6. out may be m.
ZN_EXPORT int znM4_invert(znMatrix4 *out, const znMatrix4 *m);
// Point (with translation, no divide by w) and direction (upper 3x3)
// transforms; out may be v.
ZN_EXPORT void znM4_vec3Mul(const znMatrix4 *m, const znVector3 *v, znVector3 *out);
ZN_EXPORT void znM4_lVec3Mul(const znMatrix4 *m, const znVector3 *v, znVector3 *out);
// In place over n contiguous points / directions.
ZN_EXPORT void znM4_fVec3Mul(const znMatrix4 *m, znVector3 *points, int32_t n);
ZN_EXPORT void znM4_fLVec3Mul(const znMatrix4 *m, znVector3 *dirs, int32_t n);
// 4-float vectors (x, y, z, w); out may be v.
ZN_EXPORT void znM4_vec4Mul(const znMatrix4 *m, const float *v, float *out);
// Frame matrix: columns x, y, z, origin; bottom row (0, 0, 0, 1).
ZN_EXPORT void znM4_makeSpace(znMatrix4 *m, const znVector3 *origin, const znVector3 *x,
                              const znVector3 *y, const znVector3 *z);
ZN_EXPORT void znM4_spaceFromMatrix(const znMatrix4 *m, znVector3 *origin, znVector3 *x,
                                    znVector3 *y, znVector3 *z);
ZN_EXPORT void znM4_getTranslation(const znMatrix4 *m, znVector3 *out);
// Lengths of columns 0, 1, 2.
ZN_EXPORT void znM4_getScale(const znMatrix4 *m, znVector3 *out);
// Angles (x, y, z) with M = Rz(z) * Ry(y) * Rx(x).
ZN_EXPORT void znM4_getRotation(const znMatrix4 *m, znVector3 *out);
// m[0] .. m[15] in storage order with the file's float primitives; 0 at the
// first failure, the later elements untouched (not written).
ZN_EXPORT int znM4_read(znFile *file, znMatrix4 *m);
ZN_EXPORT int znM4_write(znFile *file, const znMatrix4 *m);
}
