// znTriangle: three vertex indices and the normal the owning shape caches,
// and the containers that hold triangles in place: znTriangleArray and
// znTriangleList. Triangles have no order: the containers' compare
// functions must not be used (no sort, search or unique push).
#pragma once

#include "zncore/znlist.h"
#include "zncore/zntypedarrays.h"
#include "znmath/znvector3.h"

struct znTriangleArray;

struct znTriangle : znBaseClass {
  znVector3 normal;     // written by the owning shape
  float normLength;     // written by the owning shape
  float invNormLength;  // written by the owning shape
  int32_t i0, i1, i2;   // vertex indices, -1 at creation
  int32_t aux[3];       // -1 at creation, not used here
};

struct znTriangle_VT : znBaseClass_VT {
  // 1 when the two triangles share an edge; out receives the vertex of each
  // opposite that edge.
  int (*getUnsharedPoints)(znTriangle *t1, znTriangle *t2, int32_t *out);
  // The indices in triangles (up to three, in array order) of the
  // triangles sharing an edge with tri; their count.
  int (*getAdjTriIndex)(znTriangle *tri, znTriangleArray *triangles, int32_t *out);
};

struct znTriangle_CT : znClassOps {
  // out = (a + b + c) * 0.33333334; returns out.
  znVector3 *(*calcCenter)(znClass *record, const znVector3 *a, const znVector3 *b,
                           const znVector3 *c, znVector3 *out);
};
ZN_DECLARE_CLASS(znTriangle, znBaseClass)

ZN_DECLARE_TYPED_OBJECT_CONTAINER(znTriangleArray, znArray)
ZN_DECLARE_TYPED_OBJECT_CONTAINER(znTriangleList, znList)

namespace zn {
// Vertex index k (0, 1 or 2) of a triangle.
inline int32_t triVertex(const znTriangle *t, int k) {
  return k == 0 ? t->i0 : k == 1 ? t->i1 : t->i2;
}
}  // namespace zn
