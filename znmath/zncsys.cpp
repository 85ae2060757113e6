// The znCSys_ functions. Inputs are read into locals first, so they may
// point into the frame being built.
#include "znmath/zncsys.h"

#include <cmath>
#include <initializer_list>

#include "znmath/znmathconsts.h"
#include "znmath/znv3ops.h"

using namespace zn;

static void store(znCSys *cs, znVector3 origin, znVector3 x, znVector3 y, znVector3 z) {
  cs->X = x;
  cs->Y = y;
  cs->Z = z;
  cs->origin = origin;
}

void znCSys_default(znCSys *cs) { store(cs, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }

void znCSys_from3Points(const znVector3 *o, const znVector3 *a, const znVector3 *b, znCSys *cs) {
  znVector3 origin = *o;
  znVector3 d1 = v3::unit(v3::sub(*a, origin));
  znVector3 d2 = v3::unit(v3::sub(*b, origin));
  znVector3 z = v3::unit(v3::cross(d1, d2));
  znVector3 y = v3::unit(v3::scale(v3::add(d1, d2), 0.5f));
  znVector3 x = v3::unit(v3::cross(z, y));
  store(cs, origin, x, y, z);
}

void znCSys_fromVector(const znVector3 *origin, const znVector3 *dir, znCSys *cs) {
  znVector3 o = *origin;
  znVector3 z = v3::unit(*dir);
  znVector3 h = (fabsf(z.y) <= ZN_EPS_AXIS && fabsf(z.z) <= ZN_EPS_AXIS) ? znVector3{0, 1, 0}
                                                                         : znVector3{1, 0, 0};
  znVector3 y = v3::unit(v3::cross(h, z));
  znVector3 x = v3::unit(v3::cross(y, z));
  store(cs, o, x, y, z);
}

void znCSys_fromVectorUp(const znVector3 *origin, const znVector3 *dir, znCSys *cs) {
  znVector3 o = *origin;
  znVector3 z = v3::unit(*dir);
  znVector3 x = v3::unit(v3::cross({0, 1, 0}, z));
  znVector3 y = v3::unit(v3::cross(z, x));
  store(cs, o, x, y, z);
}

void znCSys_fromVectorRight(const znVector3 *origin, const znVector3 *dir, znCSys *cs) {
  znVector3 o = *origin;
  znVector3 x = v3::unit(*dir);
  znVector3 z = v3::unit(v3::cross(x, {0, 1, 0}));
  znVector3 y = v3::unit(v3::cross(z, x));
  store(cs, o, x, y, z);
}

void znCSys_StoC(float theta, float phi, float r, znVector3 *out) {
  float st = sinf(theta);
  *out = {r * st * cosf(phi), r * cosf(theta), r * st * sinf(phi)};
}

// Kept as it is: theta = acos(y / r) inverts znCSys_StoC, but phi takes
// pi - asin(z / rho) for x >= 0 and asin(z / rho) for x < 0, the mirror of
// znCSys_StoC's azimuth (a round trip gives pi - phi). Points within 1e-6 of
// the polar axis get r only.
void znCSys_CtoS(float *theta, float *phi, float *r, znVector3 v) {
  float len = v3::length(v);
  *r = len;
  float rho = sqrtf(v.x * v.x + v.z * v.z);
  if (rho < ZN_EPS_AXIS) return;
  *theta = acosf(v.y / len);
  float a = asinf(v.z / rho);
  *phi = v.x >= 0.0f ? ZN_PI_F - a : a;
}

// Memory order is origin, X, Y, Z; the file holds origin, Y, X, Z.
int znCSys_read(znFile *file, znCSys *cs) {
  for (znVector3 *v : {&cs->origin, &cs->Y, &cs->X, &cs->Z})
    if (!znV3_read(file, v)) return 0;
  return 1;
}

int znCSys_write(znFile *file, const znCSys *cs) {
  for (const znVector3 *v : {&cs->origin, &cs->Y, &cs->X, &cs->Z})
    if (!znV3_write(file, v)) return 0;
  return 1;
}
