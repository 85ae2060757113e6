// znShape: the scene's node and mesh: stored and current points, normals,
// texture coordinates, edges, triangles, per-element selection, a
// coordinate system with local and absolute matrices, a bounding box, a
// material, a cache and the renderer bound to it. Each class names its
// renderer class at class level.
#pragma once

#include "zncore/zntag.h"
#include "zncore/zntypedarrays.h"
#include "zngeom/znaabb.h"
#include "zngeom/znedge.h"
#include "zngeom/zntriangle.h"
#include "znmath/zncsys.h"
#include "znmath/znmatrix4.h"
#include "znmath/znspmat3.h"
#include "znmath/znvector3array.h"

struct znCache;
struct znMaterial;
struct znShapeRender;

// Argument of transform: mode 1 applies the matrix in the shape's own frame
// (absolute * matrix), mode 2 in world space (matrix * absolute).
struct znTransformRecord {
  znMatrix4 matrix;
  int32_t mode;
};

// Point spaces and selection types.
enum { ZN_SPACE_LOCAL = 1, ZN_SPACE_ABSOLUTE = 2, ZN_SPACE_PARENT = 3 };
enum { ZN_SELECT_POINTS = 1, ZN_SELECT_EDGES = 2, ZN_SELECT_TRIANGLES = 3 };

enum { ZN_RENDERER_NAME_SIZE = 100, ZN_SHAPE_CACHE_NAME_SIZE = 128, ZN_SHAPE_CACHE_PATH_SIZE = 512 };

struct znShape : znTag {
  znCSys csys;
  znMatrix4 localMatrix;
  znMatrix4 invLocalMatrix;
  znMatrix4 absMatrix;
  znMatrix4 invAbsMatrix;
  znVector3 position;
  znVector3 rotation;
  znVector3 scale;
  int32_t pointSpace;
  znAABB aabb;
  int32_t dynamicActive;
  int32_t reservedFlag;
  int32_t collide;
  int32_t selfCollide;
  int32_t selectionType;
  znVector3Array *origPoints;
  znVector3Array *points;
  znVector3Array *normals;
  znVector3Array *texCoords;
  znEdgeArray *edges;
  znTriangleArray *triangles;
  znCharArray *pointSelection;
  znCharArray *edgeSelection;
  znCharArray *triangleSelection;
  znCache *cache;
  char cacheFilename[ZN_SHAPE_CACHE_NAME_SIZE];
  char cachePath[ZN_SHAPE_CACHE_PATH_SIZE];
  znShapeRender *renderer;  // no reference taken
  znMaterial *material;
  int32_t ownsRenderer;  // the renderer is this shape's own clone (made by clone)
};

struct znShape_VT : znTag_VT {
  // Normals and element access.
  int (*computeNormals)(znShape *o);
  int (*updateShape)(znShape *o);
  znVector3 *(*getNormal)(znShape *o, int32_t i);
  void (*setNormal)(znShape *o, const znVector3 *v, int32_t i);
  znVector3 *(*getOrigPoint)(znShape *o, int32_t i);
  void (*setOrigPoint)(znShape *o, const znVector3 *v, int32_t i);
  znVector3 *(*getPoint)(znShape *o, int32_t i);
  void (*setPoint)(znShape *o, const znVector3 *v, int32_t i);
  int (*addPoint)(znShape *o, const znVector3 *v);
  int32_t (*getNumPoints)(znShape *o);
  int (*setNumPoints)(znShape *o, int32_t n);
  znVector3Array *(*getOrigPoints)(znShape *o);
  znVector3Array *(*getPoints)(znShape *o);
  znVector3Array *(*getNormals)(znShape *o);
  // Edges.
  int (*buildEdges)(znShape *o);
  int (*setNumEdges)(znShape *o, int32_t n);
  int32_t (*getNumEdges)(znShape *o);
  void (*setEdge)(znShape *o, znEdge *edge, int32_t i);
  znEdge *(*getEdge)(znShape *o, int32_t i);
  znEdgeArray *(*getEdges)(znShape *o);
  int (*findEdges)(znShape *o);
  // Triangles.
  int (*setNumTriangles)(znShape *o, int32_t n);
  int32_t (*getNumTriangles)(znShape *o);
  void (*setTriangle)(znShape *o, znTriangle *t, int32_t i);
  znTriangle *(*getTriangle)(znShape *o, int32_t i);
  znTriangleArray *(*getTriangles)(znShape *o);
  // Box.
  znAABB *(*calcBBox)(znShape *o);
  // Cache.
  int (*loadCache)(znShape *o, int32_t frame, float a, float b);
  int (*saveCache)(znShape *o, int32_t frame);
  int (*clearCache)(znShape *o, int32_t x);
  int (*truncateCache)(znShape *o, int32_t frame);
  // Selection, over the flags chosen by selectionType.
  void (*setSelectionType)(znShape *o, int32_t type);
  void (*selectElem)(znShape *o, int32_t i);
  int (*isElemSelected)(znShape *o, int32_t i);
  void (*unselectElem)(znShape *o, int32_t i);
  void (*selectAllElem)(znShape *o);
  void (*clearElemSelection)(znShape *o);
  void (*invertElemSelection)(znShape *o);
  znCharArray *(*getSelection)(znShape *o, int32_t type);
  // Box tree.
  void *(*getAABBTree)(znShape *o);
  int (*setAABBTree)(znShape *o, void *tree);
  // Geometry and matrices.
  int (*buildGeometry)(znShape *o);
  int (*setCoordSys)(znShape *o, const znCSys *csys);
  int (*setMatrix)(znShape *o, const znMatrix4 *m);
  void (*updateMatrixCache)(znShape *o);
  void (*matrixChanged)(znShape *o);
  int (*transform)(znShape *o, const znTransformRecord *record);
  int32_t (*transformAllPoints)(znShape *o, const znMatrix4 *m);
  int32_t (*mapToAbsoluteSpace)(znShape *o);
  int32_t (*mapToLocalSpace)(znShape *o);
  int32_t (*mapToSpace)(znShape *o, int32_t space);
  // Cache set-up.
  int (*openCache)(znShape *o);
  int (*setCacheFilename)(znShape *o, const char *name);
  int (*setCachePath)(znShape *o, const char *path);
  void *unusedSlot;
  // Simulation hooks (empty).
  void (*resetForce)(znShape *o);
  void (*resetImpulse)(znShape *o);
  void (*fixVelocity)(znShape *o, float h);
  void (*updateState)(znShape *o, float h);
  void (*transferImpulses)(znShape *o);
  void (*beginStep)(znShape *o, void *solver, float h);
  void (*endStep)(znShape *o, float h);
  int (*beginSubStep)(znShape *o, void *solver, int32_t step, float h);
  void (*endSubStep)(znShape *o, int32_t step, float h);
  void (*updateAABBTree)(znShape *o, int32_t mode, float h);
  void (*setInitialState)(znShape *o);
  void (*goToInitialState)(znShape *o);
  void (*storeShape)(znShape *o);
  void (*computeForce)(znShape *o, znSparseMatrix3 *dfdx, znSparseMatrix3 *dfdv, float *z,
                       float *y, znSparseMatrix3 *S, float t);
  void (*beginSimulation)(znShape *o);
  void (*endSimulation)(znShape *o);
  void (*backupState)(znShape *o);
  void (*restoreState)(znShape *o);
  int32_t (*getStateSize)(znShape *o);
  void (*doRelaxation)(znShape *o, float h);
  float (*computeVolume)(znShape *o);
  znVector3 (*calcCentroid)(znShape *o);
  // Renderer link.
  znShapeRender *(*getRenderer)(znShape *o);
  void (*setRenderer)(znShape *o, znShapeRender *renderer);
  // More simulation hooks (empty).
  int (*initMass)(znShape *o, znSparseMatrix3 *M);
  void (*getDeriv)(znShape *o, float *F);
  void (*getState)(znShape *o, float *x, float *v);
  void (*setState)(znShape *o, const float *x, const float *v);
  void (*backupPos)(znShape *o);
  void (*restorePos)(znShape *o);
  void (*backupVel)(znShape *o);
  void (*restoreVel)(znShape *o);
  float (*solveVelocityConstraint)(znShape *o, void *constraint, float h);
  float (*solvePositionConstraint)(znShape *o, void *constraint, float h);
  // Renderer class name (class-wide).
  const char *(*getObjRendererClass)(znShape *o);
  const char *(*getRendererClass)(znShape *o);
  void (*setRendererClass)(znShape *o, const char *name);
  // Transform parts.
  znVector3 (*getRotation)(znShape *o);
  znVector3 (*getPosition)(znShape *o);
  znVector3 (*getScale)(znShape *o);
  // Flags; each setter returns the value.
  int32_t (*getDynamicActive)(znShape *o);
  int32_t (*setDynamicActive)(znShape *o, int32_t flag);
  int32_t (*getCollide)(znShape *o);
  int32_t (*setCollide)(znShape *o, int32_t flag);
  int32_t (*getSelfCollide)(znShape *o);
  int32_t (*setSelfCollide)(znShape *o, int32_t flag);
};
static_assert(sizeof(znShape_VT) == (64 + 101) * sizeof(void *));
ZN_PLAIN_CT(znShape);
ZN_DECLARE_CLASS(znShape, znTag)

extern "C" {
// The number of selected elements of a flag array (the sum of its bytes).
ZN_EXPORT int32_t znShU_getSelectionCount(znCharArray *flags);
// The indices of the set flags, in ascending order, into indexes (resized
// to the count); returns their number.
ZN_EXPORT int32_t znShU_getSelIndexes(znCharArray *flags, znIntArray *indexes);
// Mass (signed volume), centre of mass and inertia tensor about the origin
// of the closed mesh at unit density; returns inertia.
ZN_EXPORT float *znShU_computeInertiaAndMass(znShape *shape, float *mass, znVector3 *centre,
                                             znMatrix3 inertia);
}

namespace zn {
// Shape arrays by element (no checks).
inline znVector3 *pointsOf(znShape *s) { return static_cast<znVector3 *>(s->points->data); }
inline znTriangle *trianglesOf(znShape *s) { return static_cast<znTriangle *>(s->triangles->data); }
inline znEdge *edgesOf(znShape *s) { return static_cast<znEdge *>(s->edges->data); }
}  // namespace zn
