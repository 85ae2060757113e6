// The znOOBB_ functions.
#include "zngeom/znoobb.h"

#include <cmath>

#include "znmath/znmathconsts.h"
#include "znmath/znv3ops.h"

using namespace zn;

// The axes are stored as given; the tests below rely on them being unit length and perpendicular.
void znOOBB_set(znOOBB *box, const znVector3 *centre, const znVector3 *axis0,
                const znVector3 *axis1, const znVector3 *axis2, float e0, float e1, float e2) {
  box->center = *centre;
  box->axis[0] = *axis0;
  box->axis[1] = *axis1;
  box->axis[2] = *axis2;
  box->e[0] = e0;
  box->e[1] = e1;
  box->e[2] = e2;
}

int znOOBB_pointIn(const znOOBB *box, const znVector3 *p) {
  // Each dot product is the point's coordinate along one box axis, so half extent 2 admits -2 to
  // 2.
  znVector3 d = v3::sub(*p, box->center);
  for (int i = 0; i < 3; ++i)
    if (fabsf(v3::dot(d, box->axis[i])) > box->e[i] + ZN_EPS_BOX) return 0;
  return 1;
}

// The cross-product axes are skipped when two axes are almost parallel:
// they are degenerate then, and the face tests decide.
int znOOBB_boxIntBox(const znOOBB *a, const znOOBB *b) {
  znVector3 T = v3::sub(b->center, a->center);
  bool parallel = false;
  float R[3][3], AR[3][3], t[3];
  const float *ea = a->e, *eb = b->e;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // R holds b's axes in a's frame, and t the centre offset in that frame.
      R[i][j] = v3::dot(a->axis[i], b->axis[j]);
      AR[i][j] = fabsf(R[i][j]);
      if (AR[i][j] > ZN_PARALLEL_COS) parallel = true;
    }
    t[i] = v3::dot(T, a->axis[i]);
    // The bracket is b's half extents projected onto a's axis; a larger offset means a gap.
    if (fabsf(t[i]) > ea[i] + (AR[i][0] * eb[0] + AR[i][1] * eb[1] + AR[i][2] * eb[2])) return 0;
  }
  for (int j = 0; j < 3; ++j)
    if (fabsf(v3::dot(T, b->axis[j])) >
        eb[j] + (ea[0] * AR[0][j] + ea[1] * AR[1][j] + ea[2] * AR[2][j]))
      return 0;
  if (parallel) return 1;
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The candidate axis is a's axis i crossed with b's axis j. Axes i and j are perpendicular
      // to it, so their extents drop out of r.
      float dist = fabsf(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      float r = ea[i1] * AR[i2][j] + ea[i2] * AR[i1][j] + eb[j1] * AR[i][j2] + eb[j2] * AR[i][j1];
      if (dist > r) return 0;
    }
  }
  return 1;
}
