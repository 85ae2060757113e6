// znMatrix3: a 3x3 float block (nine floats, no header) and the znM3_
// functions, which read element (row r, column c) at index 3c + r.
#pragma once

#include "zncore/zndefs.h"

typedef float znMatrix3[9];

extern "C" {
// out = identity (a copy of m3_identy).
ZN_EXPORT void znM3_identy(float *out);
ZN_EXPORT void znM3_zero(float *m);
// out[3i + j] = a[i] * b[j].
ZN_EXPORT void znM3_outerProduct(float *out, const float *a, const float *b);
// out = a * b.
ZN_EXPORT void znM3_concat(float *out, const float *a, const float *b);
ZN_EXPORT void znM3_add(float *out, const float *a, const float *b);
ZN_EXPORT void znM3_sub(float *out, const float *a, const float *b);
ZN_EXPORT void znM3_scale(float *m, float s);
ZN_EXPORT void znM3_copy(float *out, const float *src);
ZN_EXPORT void znM3_transpose(float *out, const float *a);
// out = m * v; out may be v.
ZN_EXPORT void znM3_vecMul(const float *m, const float *v, float *out);
// Normalises the triples (m0, m3, m6), (m1, m4, m7), (m2, m5, m8).
ZN_EXPORT void znM3_norm(float *m);
}
