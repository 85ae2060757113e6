// znShape geometry: edges from triangles, normals, the stored points, the
// bounding box, volume, centroid and the polyhedral mass properties.
#include <cmath>
#include <initializer_list>

#include "znmath/znv3ops.h"
#include "znmath/zntrig.h"
#include "znshape/znintedgehash.h"
#include "znshape/znshpparts.h"

// Every vertex index of every triangle lies within the current points; a
// mesh that breaks this is a programming error.
static void checkTriangles(znShape *o, const char *msg) {
  uint32_t n = (uint32_t)o->points->size;
  // An empty array gives no first triangle to point at; the loop below then runs zero times.
  znTriangle *t = o->triangles->size ? zn::trianglesOf(o) : nullptr;
  // As an unsigned number a negative index becomes huge, -1 turning into 4294967295, so one
  // comparison refuses both ends of the range.
  for (int32_t k = 0; k < o->triangles->size; k++, t++)
    ZN_ASSERT((uint32_t)t->i0 < n && (uint32_t)t->i1 < n && (uint32_t)t->i2 < n, msg);
}

static int buildGeometry(znShape *o) {
  // The results of these steps are not looked at: without triangles buildEdges and computeNormals
  // return 0, and the later steps still run.
  ZN_CALL(o, buildEdges);
  ZN_CALL(o, computeNormals);
  ZN_CALL(o, storeShape);
  ZN_CALL(o, setInitialState);
  ZN_CALL(o, updateAABBTree, 0, 1.0f);
  return 1;
}

// Each undirected side once, in the order the triangles first use it, with
// i0 <= i1. Keys a | b collide ((1, 2) and (0, 3)): equal keys are told
// apart by the edges themselves. The bucket count is the power of two at or
// above 3T, so that every bucket of the table's mask is reachable.
static int buildEdges(znShape *o) {
  int32_t T = ZN_CALL(o, getNumTriangles);
  if (T == 0) return 0;
  // T triangles have at most 3T distinct sides, so the edges are sized for that first and cut down
  // at the end. Two triangles sharing a side use 5 of the 6 places.
  ZN_CALL(o, setNumEdges, 3 * T);
  int32_t count = 0;
  {
    zn::Local<znEdge> edge;
    {
      zn::Local<znIntEdgeHashTable> table;
      znHashTable *h = table.get();
      // For example, 3 triangles have 9 sides and get 16 buckets.
      int32_t buckets = 1;
      while (buckets < 3 * T) buckets <<= 1;
      ZN_CALL(h, setSize, buckets);
      // Different edges can have the same key, so the table must accept a key it already holds.
      ZN_CALL(static_cast<znContainer *>(h), setAllowDuplicate, 1);
      for (int32_t k = 0; k < T; k++) {
        znTriangle *t = zn::trianglesOf(o) + k;
        for (int j = 0; j < 3; j++) {
          int32_t a = zn::triVertex(t, j), b = zn::triVertex(t, (j + 1) % 3);
          // The smaller index goes first, so a side walked as (5, 2) by one triangle and (2, 5) by
          // its neighbour compares as the same edge.
          if (a > b) {
            int32_t s = a;
            a = b;
            b = s;
          }
          edge->i0 = a;
          edge->i1 = b;
          int32_t key = a | b;
          bool found = false;
          // The rest of a chain may hold other keys, so each item is tested by key first and then
          // by its edge.
          for (znHashTableItem *it = ZN_CALL(h, find, &key); it && !found; it = it->next)
            found = h->cmpf(it->data, &key) == 0 &&
                    ZN_CALL(static_cast<znBaseClass *>(it->value), isEqual, edge.get());
          if (found) continue;
          ZN_CALL(h, insert, &key, edge.get());
          ZN_CALL(o, setEdge, edge.get(), count);
          count++;
        }
      }
    }
    ZN_CALL(static_cast<znArray *>(o->edges), resize, count);
  }
  return 1;
}

// Unit triangle normals; each point's normal is the normalised, unweighted
// sum of the normals of the triangles that use it.
static int computeNormals(znShape *o) {
  int32_t P = ZN_CALL(o, getNumPoints), T = ZN_CALL(o, getNumTriangles);
  if (P == 0 || T == 0) return 0;
  checkTriangles(o, "znShape::computeNormals - vertex index out of range");
  // The array grows when it is too short but is not cut here; the loops below therefore go by its
  // own size and also clear entries beyond P.
  if (o->normals->size < P) ZN_CALL(static_cast<znArray *>(o->normals), resize, P);
  znVector3 *p = zn::pointsOf(o), *n = static_cast<znVector3 *>(o->normals->data);
  for (int32_t i = 0; i < o->normals->size; i++) n[i] = {0, 0, 0};
  znTriangle *t = zn::trianglesOf(o);
  for (int32_t k = 0; k < T; k++, t++) {
    const znVector3 &p0 = p[t->i0];
    // The cross product of two sides is perpendicular to the triangle and its length is twice the
    // area: legs of 3 and 4 at a right angle give 12.
    znVector3 c = zn::v3::cross(zn::v3::sub(p[t->i1], p0), zn::v3::sub(p[t->i2], p0));
    float len = sqrtf(c.x * c.x + c.y * c.y + c.z * c.z);
    float inv = 1.0f / len;
    // A triangle without area has length 0; its normal stays as computed instead of being scaled
    // by an infinite factor.
    if (len != 0.0f) c = {c.x * inv, c.y * inv, c.z * inv};
    t->normal = c;
    t->normLength = len;
    t->invNormLength = inv;
    for (int32_t i : {t->i0, t->i1, t->i2}) n[i] = zn::v3::add(n[i], c);
  }
  for (int32_t i = 0; i < o->normals->size; i++) zn::v3::normInPlace(n[i]);
  return 1;
}

// Only the normals are worked out again; the edges and the stored points stay as they are.
static int updateShape(znShape *o) { return ZN_CALL(o, computeNormals); }

// A shape that already has no triangles returns at once, with its point normals left as they were.
void znShape_dropTriangles(znShape *s) {
  if (ZN_CALL(s, getNumTriangles) == 0) return;
  ZN_CALL(s, setNumTriangles, 0);
  if (s->normals->size > 0)
    memset(s->normals->data, 0, (size_t)s->normals->size * sizeof(znVector3));
}

// Children first. Stored points fewer than the current ones (after
// addPoint) are grown first.
static void storeShape(znShape *o) {
  zn::forEachChildShape(o, [](znShape *c) { ZN_CALL(c, storeShape); });
  int32_t n = ZN_CALL(o, getNumPoints);
  // The copy is skipped when the stored array has no memory yet or there are no current points;
  // the children have been stored by then in either case.
  if (!o->origPoints->data || n == 0) return;
  if (o->origPoints->size < n) ZN_CALL(static_cast<znArray *>(o->origPoints), resize, n);
  memcpy(o->origPoints->data, o->points->data, (size_t)n * sizeof(znVector3));
}

// Measures the points in whatever space they are in now. The result is the shape's own aabb field,
// so the next call overwrites what the caller was given.
static znAABB *calcBBox(znShape *o) {
  znAABB &b = o->aabb;
  // Without points the box stays inside out, with min above max, which tells it from the box of a
  // single point.
  b.min = {9e9f, 9e9f, 9e9f};
  b.max = {-9e9f, -9e9f, -9e9f};
  int32_t n = ZN_CALL(o, getNumPoints);
  if (n == 0) return &b;
  const znVector3 *p = zn::pointsOf(o);
  b.min = b.max = p[0];
  for (int32_t i = 1; i < n; i++) {
    if (p[i].x < b.min.x) b.min.x = p[i].x;
    if (p[i].y < b.min.y) b.min.y = p[i].y;
    if (p[i].z < b.min.z) b.min.z = p[i].z;
    if (p[i].x > b.max.x) b.max.x = p[i].x;
    if (p[i].y > b.max.y) b.max.y = p[i].y;
    if (p[i].z > b.max.z) b.max.z = p[i].z;
  }
  return &b;
}

// The volume in the shape's own frame, whatever space the points are in.
static float computeVolume(znShape *o) {
  checkTriangles(o, "znShape::computeVolume - vertex index out of range");
  // The previous space is kept so that the points can be put back before returning.
  int32_t old = ZN_CALL(o, mapToSpace, ZN_SPACE_LOCAL);
  const znVector3 *p = o->points->size ? zn::pointsOf(o) : nullptr;
  float v = 0.0f;
  const znTriangle *t = o->triangles->size ? zn::trianglesOf(o) : nullptr;
  // Each triangle adds the signed volume of the tetrahedron it forms with the origin. Corners
  // (1,0,0), (0,1,0), (0,0,1) give 1/6; faces turned towards the origin count negative, so the
  // parts outside a closed mesh cancel.
  for (int32_t k = 0; k < o->triangles->size; k++, t++)
    v = (float)((double)v + (double)zn::v3::dot(zn::v3::cross(p[t->i0], p[t->i1]), p[t->i2]) / 6.0);
  ZN_CALL(o, mapToSpace, old);
  // A mesh wound inwards sums to a negative volume, hence the absolute value.
  return fabsf(v);
}

// The plain mean of the triangle centres in the shape's own frame: a small triangle weighs as much
// as a large one, so finely divided areas pull the result towards them.
static znVector3 calcCentroid(znShape *o) {
  znVector3 c = {0, 0, 0};
  int32_t T = o->triangles->size;
  // Leaving here avoids a division by zero, and the points have not been mapped yet, so there is
  // nothing to put back.
  if (T == 0) return c;
  checkTriangles(o, "znShape::calcCentroid - vertex index out of range");
  int32_t old = ZN_CALL(o, mapToSpace, ZN_SPACE_LOCAL);
  const znVector3 *p = zn::pointsOf(o);
  const znTriangle *t = zn::trianglesOf(o);
  for (int32_t k = 0; k < T; k++, t++) {
    znVector3 m;
    znTrig_calcTriangleCenter(&p[t->i0], &p[t->i1], &p[t->i2], &m);
    c = zn::v3::add(c, m);
  }
  float n = (float)T;
  c = {c.x / n, c.y / n, c.z / n};
  ZN_CALL(o, mapToSpace, old);
  return c;
}

namespace {
// The per-coordinate terms of one triangle (subexpressions of the
// divergence-theorem integrals).
struct Terms {
  float f1, f2, f3, g0, g1, g2;
};
// Works on one coordinate of the three corners. For 1, 2, 3 it gives f1 = 6, f2 = 25, f3 = 90 and
// g0, g1, g2 = 32, 41, 52.
Terms terms(float w0, float w1, float w2) {
  Terms r;
  float t0 = w0 + w1;
  r.f1 = t0 + w2;
  float t1 = w0 * w0;
  float t2 = t1 + w1 * t0;
  r.f2 = t2 + w2 * r.f1;
  r.f3 = w0 * t1 + w1 * t2 + w2 * r.f2;
  r.g0 = r.f2 + w0 * (r.f1 + w0);
  r.g1 = r.f2 + w1 * (r.f1 + w1);
  r.g2 = r.f2 + w2 * (r.f1 + w2);
  return r;
}
}  // namespace

// Integrates over a closed mesh of density 1, so the mass equals the volume. The points are used
// in their current space, and the tensor is taken about that space's origin, not about the centre
// of mass. Inward winding makes the mass negative. The return value is the caller's own inertia
// array.
float *znShU_computeInertiaAndMass(znShape *shape, float *mass, znVector3 *centre,
                                   znMatrix3 inertia) {
  checkTriangles(shape, "znShU_computeInertiaAndMass - vertex index out of range");
  // In order: the volume, the integrals of x, y, z, then of their squares, then of the products
  // xy, yz and zx.
  float s[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const znVector3 *p = shape->points->size ? zn::pointsOf(shape) : nullptr;
  const znTriangle *t = shape->triangles->size ? zn::trianglesOf(shape) : nullptr;
  for (int32_t k = 0; k < shape->triangles->size; k++, t++) {
    const znVector3 &a = p[t->i0], &b = p[t->i1], &c = p[t->i2];
    float a1 = b.x - a.x, b1 = b.y - a.y, c1 = b.z - a.z;
    float a2 = c.x - a.x, b2 = c.y - a.y, c2 = c.z - a.z;
    // The normal is deliberately left unnormalised: its length carries the triangle's area into
    // every sum.
    float d0 = b1 * c2 - b2 * c1, d1 = a2 * c1 - a1 * c2, d2 = a1 * b2 - a2 * b1;
    Terms x = terms(a.x, b.x, c.x), y = terms(a.y, b.y, c.y), z = terms(a.z, b.z, c.z);
    s[0] += d0 * x.f1;
    s[1] += d0 * x.f2;
    s[2] += d1 * y.f2;
    s[3] += d2 * z.f2;
    s[4] += d0 * x.f3;
    s[5] += d1 * y.f3;
    s[6] += d2 * z.f3;
    s[7] += d0 * (a.y * x.g0 + b.y * x.g1 + c.y * x.g2);
    s[8] += d1 * (a.z * y.g0 + b.z * y.g1 + c.z * y.g2);
    s[9] += d2 * (a.x * z.g0 + b.x * z.g1 + c.x * z.g2);
  }
  // The common factors of the integrals are taken out of the loop: 1/6, 1/24, 1/60 and 1/120.
  s[0] *= 0.1666666716337204f;
  for (int i = 1; i <= 3; i++) s[i] *= 0.0416666679084301f;
  for (int i = 4; i <= 6; i++) s[i] *= 0.01666666753590107f;
  for (int i = 7; i <= 9; i++) s[i] *= 0.008333333767950535f;
  *mass = s[0];
  *centre = {s[1] / *mass, s[2] / *mass, s[3] / *mass};
  znM3_identy(inertia);
  // Element (r, c) at 3c + r.
  inertia[0] = s[5] + s[6];
  // The moment about an axis sums the squares of the two other coordinates, here x and z for the y
  // axis.
  inertia[4] = s[4] + s[6];
  inertia[8] = s[4] + s[5];
  inertia[1] = inertia[3] = -s[7];
  inertia[5] = inertia[7] = -s[8];
  inertia[2] = inertia[6] = -s[9];
  return inertia;
}

// Fills the geometry entries only. The functions above call each other through the table, so
// replacing one entry also changes what its callers run.
void znShape_installGeometry(znShape_VT *vt) {
  vt->buildGeometry = buildGeometry;
  vt->buildEdges = buildEdges;
  vt->computeNormals = computeNormals;
  vt->updateShape = updateShape;
  vt->storeShape = storeShape;
  vt->calcBBox = calcBBox;
  vt->computeVolume = computeVolume;
  vt->calcCentroid = calcCentroid;
}
