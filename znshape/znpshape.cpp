// znPolyShape: keeps the edges its builder set, answers its own renderer
// class name and tests and reverses its winding.
#include "znshape/znpshape.h"

#include "znmath/znv3ops.h"
#include "znshape/znrenderername.h"

ZN_DEFINE_CLASS(znPolyShape)

using RendererName = zn::RendererClassName<znPolyShape>;

static int buildEdges(znShape *) { return 1; }

static int isClockwise(znPolyShape *o) {
  int32_t n = o->points->size;
  const znVector3 *p = n ? zn::pointsOf(o) : nullptr;
  znVector3 s = {0, 0, 0};
  for (int32_t i = 0; i < n; i++) {
    int32_t prev = i == 0 ? n - 1 : i - 1, next = (i + 1) % n;
    // Sums the turn at each corner. The unit square (0,0), (1,0), (1,1), (0,1) adds 1 in z four
    // times, giving 4 and so 0; in reverse order the sum is -4 and the answer 1. No points leave
    // the sum at zero, which also answers 0.
    s = zn::v3::add(s, zn::v3::cross(zn::v3::sub(p[i], p[prev]), zn::v3::sub(p[next], p[i])));
  }
  return s.x + s.y + s.z < 0.0f ? 1 : 0;
}

static void invertDirection(znPolyShape *o) {
  int32_t n = o->points->size;
  znVector3 *p = n ? zn::pointsOf(o) : nullptr;
  // Swaps from both ends inward; with five points 0-4 and 1-3 trade places and 2 stays.
  for (int32_t i = 0; i < n / 2; i++) {
    znVector3 t = p[i];
    p[i] = p[n - 1 - i];
    p[n - 1 - i] = t;
  }
}

static void classInit(znClass *record) { RendererName::initialise(record, "znPolyShapeRender"); }

static void install(znPolyShape_VT *vt, znPolyShape_CT *ct) {
  vt->buildEdges = buildEdges;
  RendererName::install(vt);
  vt->znpo_isclockwise = isClockwise;
  vt->znpo_invertdirection = invertDirection;
  ct->classInit = classInit;
}
