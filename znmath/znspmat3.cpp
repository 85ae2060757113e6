// The znM3_ block functions.
#include "znmath/znspmat3.h"

#include <cmath>
#include <cstring>

static const znMatrix3 m3_identy = {1, 0, 0, 0, 1, 0, 0, 0, 1};

void znM3_identy(float *out) { memcpy(out, m3_identy, sizeof(znMatrix3)); }

void znM3_zero(float *m) {
  for (int i = 0; i < 9; ++i) m[i] = 0.0f;
}

void znM3_outerProduct(float *out, const float *a, const float *b) {
  float r[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[3 * i + j] = a[i] * b[j];
  memcpy(out, r, sizeof r);
}

// Built in a local, so out may also be a or b.
void znM3_concat(float *out, const float *a, const float *b) {
  float r[9];
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 3; ++k) s += a[3 * k + row] * b[3 * c + k];
      r[3 * c + row] = s;
    }
  memcpy(out, r, sizeof r);
}

void znM3_add(float *out, const float *a, const float *b) {
  for (int i = 0; i < 9; ++i) out[i] = a[i] + b[i];
}

void znM3_sub(float *out, const float *a, const float *b) {
  for (int i = 0; i < 9; ++i) out[i] = a[i] - b[i];
}

void znM3_scale(float *m, float s) {
  for (int i = 0; i < 9; ++i) m[i] *= s;
}

void znM3_copy(float *out, const float *src) { memmove(out, src, sizeof(znMatrix3)); }

void znM3_transpose(float *out, const float *a) {
  float r[9];
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r[3 * c + row] = a[3 * row + c];
  memcpy(out, r, sizeof r);
}

void znM3_vecMul(const float *m, const float *v, float *out) {
  float x = v[0], y = v[1], z = v[2];
  for (int r = 0; r < 3; ++r) out[r] = (x * m[r] + m[3 + r] * y) + m[6 + r] * z;
}

void znM3_norm(float *m) {
  for (int i = 0; i < 3; ++i) {
    float a = m[i], b = m[3 + i], c = m[6 + i];
    float l = sqrtf(a * a + b * b + c * c);
    if (l == 0.0f) continue;
    float inv = 1.0f / l;
    m[i] = a * inv;
    m[3 + i] = b * inv;
    m[6 + i] = c * inv;
  }
}
