// znShape matrices: the absolute matrix set by the caller, the local matrix
// worked out against the parent, the derived vectors over the subtree, and
// the point spaces.
#include "znmath/znmatrix4ops.h"
#include "znshape/znshpparts.h"

// The given matrix is absolute. With a parent at x = 10 and a matrix at x = 15, the local matrix
// gets x = 5; this relies on the parent's inverse being up to date.
static int setMatrix(znShape *o, const znMatrix4 *mp) {
  znMatrix4 m = *mp;  // may be one of the shape's own
  if (znShape *p = zn::parentShape(o)) znM4_concat(&o->localMatrix, &p->invAbsMatrix, &m);
  else o->localMatrix = m;
  // Must come before updateMatrixCache, which copies this inverse for a shape without a parent
  // shape.
  znM4_invert(&o->invLocalMatrix, &o->localMatrix);
  // The absolute matrices come first, because matrixChanged reads its vectors from them.
  ZN_CALL(o, updateMatrixCache);
  ZN_CALL(o, matrixChanged);
  return 1;
}

static void updateMatrixCache(znShape *o) {
  if (znShape *p = zn::parentShape(o)) {
    znM4_concat(&o->absMatrix, &p->absMatrix, &o->localMatrix);
    znM4_invert(&o->invAbsMatrix, &o->absMatrix);
  } else {
    o->absMatrix = o->localMatrix;
    o->invAbsMatrix = o->invLocalMatrix;
  }
  // Children follow their parent, since each one builds on the parent's new absMatrix.
  zn::forEachChildShape(o, [](znShape *c) { ZN_CALL(c, updateMatrixCache); });
}

static void matrixChanged(znShape *o) {
  znM4_getTranslation(&o->absMatrix, &o->position);
  znM4_getRotation(&o->absMatrix, &o->rotation);
  znM4_getScale(&o->absMatrix, &o->scale);
  znM4_spaceFromMatrix(&o->absMatrix, &o->csys.origin, &o->csys.X, &o->csys.Y, &o->csys.Z);
  zn::forEachChildShape(o, [](znShape *c) { ZN_CALL(c, matrixChanged); });
}

// A record of any other mode is ignored.
static int transform(znShape *o, const znTransformRecord *r) {
  znMatrix4 t;
  // Mode 2 applies the record in the absolute frame, mode 1 in the shape's own frame.
  if (r->mode == 2) znM4_concat(&t, &r->matrix, &o->absMatrix);
  else if (r->mode == 1) znM4_concat(&t, &o->absMatrix, &r->matrix);
  else return 0;
  return ZN_CALL(o, setMatrix, &t);
}

// Rewrites the points in place and returns their number; normals and the box are not touched.
static int32_t transformAllPoints(znShape *o, const znMatrix4 *m) {
  int32_t n = o->points->size;
  znVector3 *p = n ? zn::pointsOf(o) : nullptr;
  for (int32_t i = 0; i < n; i++) p[i] = zn::m4::point(*m, p[i]);
  return n;
}

// The matrix depends on the target space only, so 1 -> 2 -> 1 returns.
static int32_t mapToSpace(znShape *o, int32_t space) {
  int32_t old = o->pointSpace;
  // Mapping to the current space must do nothing, or the matrix would be applied twice.
  if (space == old) return old;
  znMatrix4 m;
  switch (space) {
    case ZN_SPACE_ABSOLUTE: m = o->absMatrix; break;
    case ZN_SPACE_PARENT: m = o->localMatrix; break;
    case ZN_SPACE_LOCAL: m = o->invAbsMatrix; break;
    // An unknown space leaves the points and pointSpace unchanged.
    default: return 0;
  }
  ZN_CALL(o, transformAllPoints, &m);
  o->pointSpace = space;
  return old;
}

static int32_t mapToAbsoluteSpace(znShape *o) { return ZN_CALL(o, mapToSpace, ZN_SPACE_ABSOLUTE); }
static int32_t mapToLocalSpace(znShape *o) { return ZN_CALL(o, mapToSpace, ZN_SPACE_LOCAL); }

// Sets the axes without touching the matrices; the next matrixChanged overwrites them from
// absMatrix.
static int setCoordSys(znShape *o, const znCSys *cs) {
  o->csys = *cs;
  return 1;
}

void znShape_installMatrices(znShape_VT *vt) {
  vt->setMatrix = setMatrix;
  vt->updateMatrixCache = updateMatrixCache;
  vt->matrixChanged = matrixChanged;
  vt->transform = transform;
  vt->transformAllPoints = transformAllPoints;
  vt->mapToSpace = mapToSpace;
  vt->mapToAbsoluteSpace = mapToAbsoluteSpace;
  vt->mapToLocalSpace = mapToLocalSpace;
  vt->setCoordSys = setCoordSys;
}
