#include "zngeom/zntriangle.h"

#include <initializer_list>

#include "zncore/znfile.h"
#include "zngeom/znedge.h"

ZN_DEFINE_CLASS(znTriangle)

using zn::triVertex;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *t = static_cast<znTriangle *>(b);
  t->normal = {0, 0, 0};
  t->normLength = 0;
  t->invNormLength = 0;
  t->i0 = t->i1 = t->i2 = -1;
  t->aux[0] = t->aux[1] = t->aux[2] = -1;
  return 1;
}

// The normal and the three indices. Text writes return a character count,
// negative on an error.
static int write(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znBaseClass, write, b, file)) return 0;
  auto *t = static_cast<znTriangle *>(b);
  if (!znV3_write(file, &t->normal)) return 0;
  for (int32_t i : {t->i0, t->i1, t->i2})
    if (ZN_CALL(file, writeInt, i) <= 0) return 0;
  return 1;
}

static int read(znBaseClass *b, znFile *file) {
  if (!ZN_SUPER(znBaseClass, read, b, file)) return 0;
  auto *t = static_cast<znTriangle *>(b);
  if (!znV3_read(file, &t->normal)) return 0;
  for (int32_t *i : {&t->i0, &t->i1, &t->i2})
    if (!ZN_CALL(file, readInt, i)) return 0;
  return 1;
}

// Edge p of a triangle: from vertex p to vertex p + 1.
static void setEdge(znEdge *e, const znTriangle *t, int p) {
  e->i0 = triVertex(t, p);
  e->i1 = triVertex(t, (p + 1) % 3);
}

// Without a shared edge out keeps the last pair tried: t1.i1 and t2.i1.
static int getUnsharedPoints(znTriangle *t1, znTriangle *t2, int32_t *out) {
  zn::Local<znEdge> a, b;
  for (int p = 0; p < 3; p++) {
    setEdge(a, t1, p);
    out[0] = triVertex(t1, (p + 2) % 3);
    for (int q = 0; q < 3; q++) {
      setEdge(b, t2, q);
      out[1] = triVertex(t2, (q + 2) % 3);
      if (ZN_CALL(static_cast<znBaseClass *>(a), isEqual, b)) return 1;
    }
  }
  return 0;
}

// tri itself is recognised by address, so it is skipped only when it is an
// element of triangles.
static int getAdjTriIndex(znTriangle *tri, znTriangleArray *triangles, int32_t *out) {
  zn::Local<znEdge> a, b;
  int count = 0;
  for (int32_t k = 0; k < triangles->size; k++) {
    auto *t = zn::arrayAt<znTriangle>(triangles, k);
    if (t == tri) continue;
    bool shared = false;
    for (int p = 0; p < 3 && !shared; p++) {
      setEdge(a, tri, p);
      for (int q = 0; q < 3 && !shared; q++) {
        setEdge(b, t, q);
        shared = ZN_CALL(static_cast<znBaseClass *>(a), isEqual, b) != 0;
      }
    }
    if (shared) {
      out[count++] = k;
      if (count == 3) return 3;
    }
  }
  return count;
}

static znVector3 *calcCenter(znClass *, const znVector3 *a, const znVector3 *b, const znVector3 *c,
                             znVector3 *out) {
  const float third = 0.33333334f;
  *out = {(a->x + b->x + c->x) * third, (a->y + b->y + c->y) * third, (a->z + b->z + c->z) * third};
  return out;
}

static void install(znTriangle_VT *vt, znTriangle_CT *ct) {
  vt->create = create;
  vt->read = read;
  vt->write = write;
  vt->getUnsharedPoints = getUnsharedPoints;
  vt->getAdjTriIndex = getAdjTriIndex;
  ct->calcCenter = calcCenter;
}
