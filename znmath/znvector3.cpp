// The znV3_ functions. Element-wise functions write each output component
// after reading its own inputs, so out may be one of the inputs.
#include "znmath/znvector3.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "zncore/znfile.h"
#include "znmath/znmathconsts.h"
#include "znmath/znv3ops.h"

using namespace zn;

void znV3_set(znVector3 *out, float x, float y, float z) {
  out->x = x;
  out->y = y;
  out->z = z;
}

void znV3_copy(znVector3 *out, const znVector3 *a) { *out = *a; }

void znV3_add(znVector3 *out, const znVector3 *a, const znVector3 *b) {
  out->x = a->x + b->x;
  out->y = a->y + b->y;
  out->z = a->z + b->z;
}

void znV3_sub(znVector3 *out, const znVector3 *a, const znVector3 *b) {
  out->x = a->x - b->x;
  out->y = a->y - b->y;
  out->z = a->z - b->z;
}

void znV3_delta(znVector3 *out, const znVector3 *a, const znVector3 *b) {
  out->x = b->x - a->x;
  out->y = b->y - a->y;
  out->z = b->z - a->z;
}

void znV3_scale(znVector3 *out, const znVector3 *a, float s) {
  out->x = a->x * s;
  out->y = a->y * s;
  out->z = a->z * s;
}

void znV3_div(znVector3 *out, const znVector3 *a, float s) {
  // The output keeps its old contents here, not a copy of a; znVector3Tag's average of no values
  // relies on this.
  if (s == 0.0f) return;
  out->x = a->x / s;
  out->y = a->y / s;
  out->z = a->z / s;
}

void znV3_invert(znVector3 *out, const znVector3 *a) {
  out->x = -a->x;
  out->y = -a->y;
  out->z = -a->z;
}

void znV3_lerp(znVector3 *out, const znVector3 *a, const znVector3 *b, float t) {
  // t is not clamped, so values outside 0 to 1 extrapolate; at t = 1 rounding may leave the result
  // slightly off b.
  out->x = a->x + (b->x - a->x) * t;
  out->y = a->y + (b->y - a->y) * t;
  out->z = a->z + (b->z - a->z) * t;
}

void znV3_max(znVector3 *out, const znVector3 *a, const znVector3 *b) {
  // The sign survives: -3 against 2 gives -3. On a tie b wins, so -2 against 2 gives 2.
  out->x = fabsf(a->x) > fabsf(b->x) ? a->x : b->x;
  out->y = fabsf(a->y) > fabsf(b->y) ? a->y : b->y;
  out->z = fabsf(a->z) > fabsf(b->z) ? a->z : b->z;
}

float znV3_dot(const znVector3 *a, const znVector3 *b) { return v3::dot(*a, *b); }

// Built in a local first, so out may also be a or b.
void znV3_cross(znVector3 *out, const znVector3 *a, const znVector3 *b) {
  *out = v3::cross(*a, *b);
}

float znV3_length(const znVector3 *a) { return v3::length(*a); }

float znV3_sqrLength(const znVector3 *a) { return v3::sqrLength(*a); }

void znV3_norm(znVector3 *a) { v3::normInPlace(*a); }

float znV3_dist(const znVector3 *a, const znVector3 *b) { return v3::length(v3::sub(*b, *a)); }

int znV3_isZero(const znVector3 *a, const znVector3 *b) {
  // Near coordinates of 1, neighbouring floats are further apart than this limit, so there the
  // test amounts to exact equality.
  return v3::length(v3::sub(*b, *a)) < ZN_EPS_COINCIDE ? 1 : 0;
}

void znV3_getNorm(znVector3 *out, const znVector3 *a, const znVector3 *b) {
  *out = v3::unit(v3::sub(*b, *a));
}

// The normal follows the right-hand rule: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping b
// and c flips it. Corners whose cross product is exactly 0 give the zero vector.
void znV3_calcNorm(znVector3 *out, const znVector3 *a, const znVector3 *b, const znVector3 *c) {
  *out = v3::unit(v3::cross(v3::sub(*b, *a), v3::sub(*c, *a)));
}

void znV3_project(znVector3 *out, const znVector3 *p0, const znVector3 *n, const znVector3 *p) {
  // Dividing by n . n makes the length of n cancel out: p0 = (0,0,0), n = (0,2,0), p = (1,3,0)
  // gives s = 6/4 = 1.5 and out = (1,0,0). n must not be zero, or s is not finite.
  float s = v3::dot(v3::sub(*p, *p0), *n) / v3::dot(*n, *n);
  out->x = p->x - n->x * s;
  out->y = p->y - n->y * s;
  out->z = p->z - n->z * s;
}

void znV3_center(znVector3 *out, const znVector3 *a, const znVector3 *b) {
  znVector3 d = v3::sub(*b, *a);
  // Taken before d is normalised, as that discards the distance: from (0,0,0) to (4,0,0) half is 2
  // and out is (2,0,0).
  float half = v3::length(d) * 0.5f;
  v3::normInPlace(d);
  out->x = a->x + d.x * half;
  out->y = a->y + d.y * half;
  out->z = a->z + d.z * half;
}

void znV3_elong(znVector3 *out, const znVector3 *p, const znVector3 *dir, float len) {
  // A zero dir stays zero, so out is then p itself; a negative len moves backwards.
  znVector3 d = v3::unit(*dir);
  out->x = p->x + d.x * len;
  out->y = p->y + d.y * len;
  out->z = p->z + d.z * len;
}

// Limits, kept as they are: the axis crossed with dir is the one of dir's
// largest component (z is compared with y only), so an axis-aligned dir whose
// length is not 1 gives two zero vectors; and when a component is exactly
// +-1 the fixed up vectors need not be perpendicular to dir (dir (1, 0, 3)
// gets up (1, 0, 0)).
void znV3_upRightVec(const znVector3 *dir, znVector3 *right, znVector3 *up) {
  float ax = fabsf(dir->x), ay = fabsf(dir->y), az = fabsf(dir->z);
  int k = 0;
  if (ay > ax) k = 1;
  if (az > ay) k = 2;
  znVector3 u;
  if (ax != 1.0f && ay != 1.0f && az != 1.0f) {
    static const znVector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Crossing with an axis gives a vector perpendicular to dir: (0,3,4) picks z, so u = (-3,0,0)
    // and r = (0,-12,9), normalised to up (-1,0,0) and right (0,-0.8,0.6).
    u = v3::cross(axes[k], *dir);
  } else if ((k == 0 && dir->x > 0) || k == 1) {
    u = {0, 0, -1};
  } else if (k == 0) {
    u = {0, 0, 1};
  } else {
    // The sign follows dir->z, so (0,0,1) and (0,0,-1) both get right (0,1,0).
    u = {dir->z, 0, 0};
  }
  znVector3 r = v3::cross(*dir, u);
  v3::normInPlace(r);
  v3::normInPlace(u);
  *right = r;
  *up = u;
}

void znV3_copyMul(znVector3 *out, const znVector3 *a, int32_t n) {
  // The test keeps a negative n from turning into a huge size_t; memmove allows overlapping
  // ranges.
  if (n > 0) memmove(out, a, (size_t)n * sizeof(znVector3));
}

void znV3_zeroMul(znVector3 *out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = {0, 0, 0};
}

void znV3_scaleMul(znVector3 *out, const znVector3 *a, float s, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = v3::scale(a[i], s);
}

void znV3_addMul(znVector3 *out, const znVector3 *a, const znVector3 *b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = v3::add(a[i], b[i]);
}

void znV3_subMul(znVector3 *out, const znVector3 *a, const znVector3 *b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = v3::sub(a[i], b[i]);
}

void znV3_mulMul(znVector3 *out, const znVector3 *a, const znVector3 *b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    out[i].x = a[i].x * b[i].x;
    out[i].y = a[i].y * b[i].y;
    out[i].z = a[i].z * b[i].z;
  }
}

float znV3_dotMul(const znVector3 *a, const znVector3 *b, int32_t n) {
  float sum = 0.0f;
  // Each vector's three products are added first, then go into the sum; regrouping would change
  // the float rounding.
  for (int32_t i = 0; i < n; ++i) sum += v3::dot(a[i], b[i]);
  return sum;
}

int znV3_read(znFile *file, znVector3 *v) {
  float *c[3] = {&v->x, &v->y, &v->z};
  // A failure midway leaves v partly updated: if y fails, x already holds the new value.
  for (float *f : c)
    if (!ZN_CALL(file, readFloat, f)) return 0;
  return 1;
}

// Text writes return a character count, negative on an error.
int znV3_write(znFile *file, const znVector3 *v) {
  // A count of 0 is treated as a failure too, and ends the loop before the later components.
  for (float f : {v->x, v->y, v->z})
    if (ZN_CALL(file, writeFloat, f) <= 0) return 0;
  return 1;
}
