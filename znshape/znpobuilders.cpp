// The primitive builders: each sizes the shape (counts already right are
// kept) and writes its points and edges; triangles over the old points go.
#include <cmath>
#include <initializer_list>

#include "znshape/znpshape.h"
#include "znshape/znshpparts.h"

static const float kTurn = 6.2831855f, kHalfTurn = 3.1415927f, kQuarterTurn = 1.5707964f;

// Resizes through the shape's own setters, which size the per-point arrays and selection flags
// too. A 0 from the edge step comes after the points were sized and the triangles dropped.
static int po_alloc_prims(znShape *s, int32_t points, int32_t edges) {
  if (ZN_CALL(s, getNumPoints) != points && !ZN_CALL(s, setNumPoints, points)) return 0;
  znShape_dropTriangles(s);
  if (ZN_CALL(s, getNumEdges) != edges && !ZN_CALL(s, setNumEdges, edges)) return 0;
  return 1;
}

// Edge i as written: i0 = a, i1 = b.
static void edge(znShape *s, int32_t i, int32_t a, int32_t b) {
  // Writing into the stored element keeps the direction; setEdge would turn the closing edge (3,
  // 0) of a four-point ring into (0, 3).
  znEdge *e = ZN_CALL(s, getEdge, i);
  e->i0 = a;
  e->i1 = b;
}

static void point(znShape *s, int32_t i, znVector3 v) { ZN_CALL(s, setPoint, &v, i); }

static znVector3 onCircle(float r, float t) { return {cosf(t) * r, sinf(t) * r, 0.0f}; }

// A closed ring of n points starting at point `first`, edges from `first`.
static void ringEdges(znShape *s, int32_t first, int32_t n) {
  // The modulo wraps inside the ring before first is added: first 4 and n 4 give (4, 5), (5, 6),
  // (6, 7), (7, 4).
  for (int32_t i = 0; i < n; i++) edge(s, first + i, first + i, first + (i + 1) % n);
}

int znPo_makePolygon(znShape *s, const znVector3 *points, int32_t n, int32_t closed) {
  if (n < 1 || !points) return 0;
  // An open line has one edge fewer than points, so a single open point has none; a single closed
  // point gets the edge (0, 0).
  int32_t m = closed ? n : n - 1;
  if (!po_alloc_prims(s, n, m)) return 0;
  for (int32_t i = 0; i < n; i++) ZN_CALL(s, setPoint, &points[i], i);
  for (int32_t i = 0; i + 1 < n; i++) edge(s, i, i, i + 1);
  if (closed) edge(s, m - 1, n - 1, 0);
  return 1;
}

int znPo_makeCircle(znShape *s, float r, int32_t n) {
  if (n <= 2 || !po_alloc_prims(s, n, n)) return 0;
  float step = kTurn / (float)n;
  // With n 4 and r 1 the points lie at 90, 180, 270 and 360 degrees, so the last one, not the
  // first, sits on +X.
  for (int32_t i = 0; i < n; i++) point(s, i, onCircle(r, (float)(i + 1) * step));
  ringEdges(s, 0, n);
  return 1;
}

int znPo_makeArc(znShape *s, float r, int32_t n) {
  if (n <= 2 || !po_alloc_prims(s, n + 1, n)) return 0;
  float step = kHalfTurn / (float)n;
  // Both ends are set outright, so y is exactly 0 there instead of the small remainder sinf leaves
  // at a rounded half turn.
  point(s, 0, {r, 0, 0});
  for (int32_t i = 1; i < n; i++) point(s, i, onCircle(r, (float)i * step));
  point(s, n, {-r, 0, 0});
  for (int32_t i = 0; i < n; i++) edge(s, i, i, i + 1);
  return 1;
}

// A rotation by angle about the line through centre along axis.
static znMatrix4 rotation(znVector3 centre, znVector3 axis, float angle) {
  znMatrix4 m;
  znM4_rotate(&m, &centre, &axis, angle);
  return m;
}

static znVector3 turned(const znMatrix4 &m, znVector3 v) {
  znM4_vec3Mul(&m, &v, &v);
  return v;
}

int znPo_makeSphere(znShape *s, float r, int32_t n) {
  if (n <= 2 || !po_alloc_prims(s, 3 * n, 3 * n)) return 0;
  float step = kTurn / (float)n;
  znMatrix4 aboutY = rotation({0, 0, 0}, {0, 1, 0}, kQuarterTurn);
  znMatrix4 aboutX = rotation({0, 0, 0}, {1, 0, 0}, kQuarterTurn);
  for (int32_t i = 0; i < n; i++) {
    znVector3 p = onCircle(r, (float)(i + 1) * step);
    point(s, i, p);
    // A quarter turn about Y carries the XY circle into the YZ plane, and one about X into the XZ
    // plane.
    point(s, n + i, turned(aboutY, p));
    point(s, 2 * n + i, turned(aboutX, p));
  }
  for (int32_t k = 0; k < 3; k++) ringEdges(s, k * n, n);
  return 1;
}

int znPo_makeArrow(znShape *s, float length, float barb, float angle) {
  if (!po_alloc_prims(s, 6, 9)) return 0;
  znVector3 tip = {0, length, 0};
  // Each pair of barbs turns about the tip by opposite angles, which keeps the two mirrored across
  // the shaft.
  znMatrix4 zBack = rotation(tip, {0, 0, 1}, -angle), zFore = rotation(tip, {0, 0, 1}, angle);
  znMatrix4 xFore = rotation(tip, {1, 0, 0}, angle), xBack = rotation(tip, {1, 0, 0}, -angle);
  point(s, 0, {0, 0, 0});
  point(s, 1, tip);
  point(s, 2, turned(zBack, {barb, length, 0}));
  point(s, 3, turned(zFore, {-barb, length, 0}));
  point(s, 4, turned(xFore, {0, length, barb}));
  point(s, 5, turned(xBack, {0, length, -barb}));
  // The shaft, four barbs from the tip, then the loop 4-2-5-3 joining the barb ends.
  const int32_t e[9][2] = {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {4, 2}, {2, 5}, {5, 3}, {3, 4}};
  for (int32_t i = 0; i < 9; i++) edge(s, i, e[i][0], e[i][1]);
  return 1;
}

int znPo_makeDiamond(znShape *s, float width, float height, float ratio) {
  if (!po_alloc_prims(s, 4, 4)) return 0;
  // A ratio of 1 puts the side corners at half the height; height 2 with ratio 0.5 puts them at
  // 0.5.
  float mid = (0.5f * height) * ratio;
  point(s, 0, {0, 0, 0});
  point(s, 1, {-0.5f * width, mid, 0});
  point(s, 2, {0, height, 0});
  point(s, 3, {0.5f * width, mid, 0});
  ringEdges(s, 0, 4);
  return 1;
}

int znPo_makeFlatArrow(znShape *s, float length, float width) {
  // Width 3 and length 10 give a shaft 1 wide and a head starting at y = 8.
  float sw = width * 0.33333334f, b = length * 0.8f;
  const znVector3 p[8] = {{-0.5f * sw, 0, 0}, {0.5f * sw, 0, 0},    {0.5f * sw, b, 0},
                          {0.5f * width, b, 0}, {0, length, 0},     {-0.5f * width, b, 0},
                          {-0.5f * sw, b, 0},  {-0.5f * sw, 0, 0}};
  return znPo_makePolygon(s, p, 8, 1);
}

int znPo_makeBox(znShape *s, float sx, float sy, float sz) {
  if (!po_alloc_prims(s, 8, 12)) return 0;
  float hx = 0.5f * sx, hy = 0.5f * sy, hz = 0.5f * sz;
  const znVector3 p[8] = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, -hy, hz}, {-hx, -hy, hz},
                          {-hx, hy, -hz},  {hx, hy, -hz},  {hx, hy, hz},  {-hx, hy, hz}};
  for (int32_t i = 0; i < 8; i++) point(s, i, p[i]);
  ringEdges(s, 0, 4);  // bottom
  ringEdges(s, 4, 4);  // top
  for (int32_t i = 0; i < 4; i++) edge(s, 8 + i, i, i + 4);
  return 1;
}
