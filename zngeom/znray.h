// znRay: origin, direction and the slab-test data (inverse direction and
// its signs), with plane, box, triangle and whole-mesh casts. init must be
// called again whenever the direction changes.
#pragma once

#include "zncore/znbaseclass.h"
#include "zngeom/znaabb.h"
#include "zngeom/zntriangle.h"
#include "znmath/znvector3array.h"

struct znRay : znBaseClass {
  znVector3 origin;
  znVector3 direction;  // not normalised
  znVector3 invdir;     // 1 / direction per component
  int32_t sign[3];      // 1 where invdir is negative
};

struct znRay_VT : znBaseClass_VT {
  // The nearest triangle hit closer than 1e8, skipping the triangle *index
  // (when index is given and not -1) and those with a corner at the origin.
  // Result: the number of triangles hit (also the farther ones), 0 when none
  // is closer than 1e8; then *index, hitPoint and uvw describe the nearest.
  int (*triShapeInt)(znRay *ray, znTriangleArray *triangles, znVector3Array *points, int32_t *index,
                     znVector3 *hitPoint, float *uvw);
  // znTrig_rayTriInt with the ray's origin and direction.
  int (*triInt)(znRay *ray, const znVector3 *a, const znVector3 *b, const znVector3 *c, float *uvw,
                float *t);
  // plane: a point on the plane, then its normal (six floats). 1 on a hit
  // at t >= 0; point and t optional.
  int (*planeInt)(znRay *ray, const float *plane, znVector3 *point, float *t);
  // Slab test: 1 when the ray's interval through the box meets (t0, t1);
  // tmin and tmax (optional) are written whenever all three slabs overlap.
  int (*aabboxInt)(znRay *ray, const znAABB *box, float t0, float t1, float *tmin, float *tmax);
  void (*init)(znRay *ray, const znVector3 *origin, const znVector3 *direction);
};
ZN_PLAIN_CT(znRay);
ZN_DECLARE_CLASS(znRay, znBaseClass)
