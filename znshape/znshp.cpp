// znShape: creation, copying, destruction, element access, the renderer
// link and class-wide renderer name, the cache operations, flags and the
// static properties.
#include "znshape/znshp.h"

#include "zncore/znproperty.h"
#include "znmath/znvector3propertytype.h"
#include "znshape/zncache.h"
#include "znshape/znmaterial.h"
#include "znshape/znrenderername.h"
#include "znshape/znshpparts.h"
#include "znshrend/znshpr.h"

ZN_DEFINE_CLASS(znShape)

static const znFloatColor diffusecol = {0.5f, 0.5f, 0.0f, 1.0f};

static_assert(offsetof(znShape, csys) == sizeof(znTag), "the shape level follows the tag's");

// The owned objects in their copy order (the renderer goes between cache
// and material).
template <class Fn>
static void forEachOwned(znShape *o, Fn fn) {
  // Each field is handed over as an lvalue, so destroy's callback, which takes a reference to the
  // pointer, works on the field itself and not on a copy. A new owned object needs a line here, in
  // create, in clone and in assign.
  fn(o->origPoints);
  fn(o->points);
  fn(o->normals);
  fn(o->texCoords);
  fn(o->edges);
  fn(o->triangles);
  fn(o->pointSelection);
  fn(o->edgeSelection);
  fn(o->triangleSelection);
  fn(o->cache);
  fn(o->material);
}

// The tag step comes first, and its failure returns 0 before any shape field is set or any object
// made. The methods below use the arrays and the cache without a null test, so each of them has to
// be made here.
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znTag, create, b)) return 0;
  auto *o = static_cast<znShape *>(b);
  znAABB_set(&o->aabb, 0, 0, 0, 0, 0, 0);
  o->renderer = nullptr;
  o->ownsRenderer = 0;
  o->material = znMaterial_ctor(nullptr, 1);
  // Replaces the material's own white diffuse default, so a new shape starts in diffusecol.
  o->material->diffuse = diffusecol;
  o->dynamicActive = 1;
  o->reservedFlag = 0;
  o->collide = 0;
  o->selfCollide = 0;
  o->selectionType = ZN_SELECT_POINTS;
  o->origPoints = znVector3Array_ctor(nullptr, 1);
  o->points = znVector3Array_ctor(nullptr, 1);
  o->normals = znVector3Array_ctor(nullptr, 1);
  o->texCoords = znVector3Array_ctor(nullptr, 1);
  o->edges = znEdgeArray_ctor(nullptr, 1);
  o->triangles = znTriangleArray_ctor(nullptr, 1);
  o->pointSelection = znCharArray_ctor(nullptr, 1);
  o->edgeSelection = znCharArray_ctor(nullptr, 1);
  o->triangleSelection = znCharArray_ctor(nullptr, 1);
  o->cache = znCache_ctor(nullptr, 1);
  znCSys_default(&o->csys);
  // The identity is its own inverse, so each matrix and its stored inverse agree from the start.
  for (znMatrix4 *m : {&o->localMatrix, &o->invLocalMatrix, &o->absMatrix, &o->invAbsMatrix})
    znM4_identity(m);
  memset(o->cacheFilename, 0, sizeof o->cacheFilename);
  memset(o->cachePath, 0, sizeof o->cachePath);
  o->pointSpace = ZN_SPACE_LOCAL;
  o->position = o->rotation = o->scale = znVector3{0, 0, 0};
  return 1;
}

template <class K>
static K *copyOf(K *p) {
  return p ? zn::duplicate(p) : nullptr;
}

// The copy owns clones of the source's objects. A bound renderer is cloned
// too and the clone is bound to the copy, which owns it.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znTag, clone, b, dst)) return nullptr;
  auto *o = static_cast<znShape *>(b);
  auto *d = static_cast<znShape *>(dst);
  d->origPoints = copyOf(o->origPoints);
  d->points = copyOf(o->points);
  d->normals = copyOf(o->normals);
  d->texCoords = copyOf(o->texCoords);
  d->edges = copyOf(o->edges);
  d->triangles = copyOf(o->triangles);
  d->pointSelection = copyOf(o->pointSelection);
  d->edgeSelection = copyOf(o->edgeSelection);
  d->triangleSelection = copyOf(o->triangleSelection);
  d->cache = copyOf(o->cache);
  // Both fields are cleared before the renderer is cloned, so a source without one leaves the copy
  // with none. The flag goes up only after setShape: setRenderer puts ownsRenderer back to 0
  // through dropRenderer, so a flag raised before a binding that passes through it would be lost.
  d->renderer = nullptr;
  d->ownsRenderer = 0;
  if (znShapeRender *r = copyOf(o->renderer)) {
    ZN_CALL(r, setShape, d);
    d->ownsRenderer = 1;
  }
  d->material = copyOf(o->material);
  return dst;
}

template <class K>
static void assignOne(K *to, K *from) {
  // A missing object on either side is skipped: the target keeps what it has, and nothing is
  // created or released.
  if (to && from) ZN_CALL(static_cast<znBaseClass *>(to), assign, from);
}

// Unlike clone, this assigns into the objects the target already owns, so the lines here leave its
// array, cache and material pointers as they are. The renderer is assigned in place too, without
// touching the link or ownsRenderer. Only the tag's step can make the result 0.
static int assign(znBaseClass *b, znBaseClass *srcb) {
  if (!ZN_SUPER(znTag, assign, b, srcb)) return 0;
  auto *o = static_cast<znShape *>(b);
  auto *s = static_cast<znShape *>(srcb);
  assignOne(o->origPoints, s->origPoints);
  assignOne(o->points, s->points);
  assignOne(o->normals, s->normals);
  assignOne(o->texCoords, s->texCoords);
  assignOne(o->edges, s->edges);
  assignOne(o->triangles, s->triangles);
  assignOne(o->pointSelection, s->pointSelection);
  assignOne(o->edgeSelection, s->edgeSelection);
  assignOne(o->triangleSelection, s->triangleSelection);
  assignOne(o->cache, s->cache);
  assignOne(o->renderer, s->renderer);
  assignOne(o->material, s->material);
  return 1;
}

// Lets go of the bound renderer: it no longer names this shape, and it is
// released only when it is this shape's own clone (and draws no other
// shape); a renderer that someone else holds (the shape manager's list)
// stays alive, unbound.
static void dropRenderer(znShape *o) {
  znShapeRender *r = o->renderer;
  // The flag is read before the fields are cleared, and the fields are cleared before setShape is
  // called: a call back into setRenderer with null then finds null already stored and returns at
  // once.
  int owned = o->ownsRenderer;
  o->renderer = nullptr;
  o->ownsRenderer = 0;
  if (!r) return;
  // Three cases: a renderer naming this shape is unbound, one naming no shape is left as it is,
  // and both are released if owned; one naming another shape is never released here.
  if (r->shape == o) ZN_CALL(r, setShape, nullptr);
  else if (r->shape) owned = 0;
  if (owned) zn::unRef(r);
}

static void destroy(znBaseClass *b) {
  // The shape's fields are still read after the tag's step, so that step must leave the object's
  // memory in place.
  ZN_SUPER(znTag, destroy, b);
  auto *o = static_cast<znShape *>(b);
  forEachOwned(o, [](auto *&p) { zn::releaseField(p); });
  // Runs once the arrays, cache and material have been let go, so the renderer's setShape must not
  // reach for them through the shape.
  dropRenderer(o);
}

static void resolveLinks(znTag *, void *) {}

// Element access: the arrays' own range checks apply.
static znVector3 *v3(znVector3Array *a, int32_t i) { return zn::arrayAt<znVector3>(a, i); }
static void setV3(znVector3Array *a, const znVector3 *v, int32_t i) {
  ZN_CALL(static_cast<znArray *>(a), setAt, const_cast<znVector3 *>(v), i);
}
static int setCount(znArray *a, int32_t n) { return ZN_CALL(a, setSize, n); }

static znVector3 *getNormal(znShape *o, int32_t i) { return v3(o->normals, i); }
static void setNormal(znShape *o, const znVector3 *v, int32_t i) { setV3(o->normals, v, i); }
static znVector3 *getOrigPoint(znShape *o, int32_t i) { return v3(o->origPoints, i); }
static void setOrigPoint(znShape *o, const znVector3 *v, int32_t i) { setV3(o->origPoints, v, i); }
static znVector3 *getPoint(znShape *o, int32_t i) { return v3(o->points, i); }
static void setPoint(znShape *o, const znVector3 *v, int32_t i) { setV3(o->points, v, i); }
static int32_t getNumPoints(znShape *o) { return o->points->size; }
static znVector3Array *getOrigPoints(znShape *o) { return o->origPoints; }
static znVector3Array *getPoints(znShape *o) { return o->points; }
static znVector3Array *getNormals(znShape *o) { return o->normals; }

static int setNumPoints(znShape *o, int32_t n) {
  // A failed resize stops the loop and returns 0, leaving the arrays before it at the new size and
  // the later ones and the selection flags untouched.
  for (znVector3Array *a : {o->origPoints, o->points, o->normals, o->texCoords})
    if (!setCount(a, n)) return 0;
  return setCount(o->pointSelection, ZN_CALL(o, getNumPoints));
}

static int addPoint(znShape *o, const znVector3 *v) {
  // Only the current points and their flags grow. Three calls on an empty shape give 3 points and
  // 3 flags while origPoints, normals and texCoords stay at 0, so an index good for getPoint can
  // be out of range for getNormal.
  ZN_CALL(static_cast<znArray *>(o->points), pushBack, const_cast<znVector3 *>(v));
  return setCount(o->pointSelection, ZN_CALL(o, getNumPoints));
}

static int setNumEdges(znShape *o, int32_t n) {
  setCount(o->edges, n);
  return setCount(o->edgeSelection, ZN_CALL(o, getNumEdges));
}
static int32_t getNumEdges(znShape *o) { return o->edges->size; }

// Stored edges always have i0 <= i1; the caller's edge is swapped too.
static void setEdge(znShape *o, znEdge *e, int32_t i) {
  // An edge (7, 3) is stored as (3, 7), and equal ends are left alone. The edge must not be null,
  // as it is read before setAt is reached.
  if (e->i0 > e->i1) {
    int32_t t = e->i0;
    e->i0 = e->i1;
    e->i1 = t;
  }
  ZN_CALL(static_cast<znArray *>(o->edges), setAt, e, i);
}
static znEdge *getEdge(znShape *o, int32_t i) { return zn::arrayAt<znEdge>(o->edges, i); }
static znEdgeArray *getEdges(znShape *o) { return o->edges; }
static int findEdges(znShape *) { return 0; }

static int setNumTriangles(znShape *o, int32_t n) {
  if (!setCount(o->triangles, n)) return 0;
  return setCount(o->triangleSelection, ZN_CALL(o, getNumTriangles));
}
static int32_t getNumTriangles(znShape *o) { return o->triangles->size; }
static void setTriangle(znShape *o, znTriangle *t, int32_t i) {
  ZN_CALL(static_cast<znArray *>(o->triangles), setAt, t, i);
}
static znTriangle *getTriangle(znShape *o, int32_t i) {
  return zn::arrayAt<znTriangle>(o->triangles, i);
}
static znTriangleArray *getTriangles(znShape *o) { return o->triangles; }

static void *getAABBTree(znShape *) { return nullptr; }
// Reports success but keeps nothing, so getAABBTree goes on answering null.
static int setAABBTree(znShape *, void *) { return 1; }

// Cache operations.
static int loadCache(znShape *o, int32_t frame, float a, float b) {
  return ZN_CALL(o->cache, zncc_loaddata, o, frame, a, b);
}
static int saveCache(znShape *o, int32_t frame) {
  // The enabled test guards saving alone; loading, clearing and truncating go straight to the
  // cache.
  if (!o->cache->enabled) return 0;
  return ZN_CALL(o->cache, zncc_savedata, o, frame);
}
static int clearCache(znShape *o, int32_t x) { return ZN_CALL(o->cache, zncc_clear, x); }
static int truncateCache(znShape *o, int32_t frame) {
  return ZN_CALL(o->cache, zncc_truncate, frame);
}
static int openCache(znShape *) { return 0; }
static int setCacheFilename(znShape *o, const char *name) {
  // The shape keeps at most 127 characters, while the cache is handed the name uncut. A null name
  // empties the shape's buffer and is passed on as null.
  zn::copyName(o->cacheFilename, sizeof o->cacheFilename, name);
  ZN_CALL(o->cache, zncc_setfilename, name);
  return 1;
}
static int setCachePath(znShape *o, const char *path) {
  zn::copyName(o->cachePath, sizeof o->cachePath, path);
  ZN_CALL(o->cache, zncc_setpath, path);
  return 1;
}

// Simulation hooks: nothing to do.
static void noop(znShape *) {}
// noop and noopF each fill several slots of the same signature in install, so giving one of those
// slots real work needs a function of its own and not a change here.
static void noopF(znShape *, float) {}
static void beginStep(znShape *, void *, float) {}
static int beginSubStep(znShape *, void *, int32_t, float) { return 1; }
static void endSubStep(znShape *, int32_t, float) {}
static void updateAABBTree(znShape *, int32_t, float) {}
static void computeForce(znShape *, znSparseMatrix3 *, znSparseMatrix3 *, float *, float *,
                         znSparseMatrix3 *, float) {}
// A plain shape has no simulation state: the size is 0, and getState, setState and getDeriv leave
// the caller's buffers alone.
static int32_t getStateSize(znShape *) { return 0; }
static int initMass(znShape *, znSparseMatrix3 *) { return 0; }
static void getDeriv(znShape *, float *) {}
static void getState(znShape *, float *, float *) {}
static void setState(znShape *, const float *, const float *) {}
static float solveConstraint(znShape *, void *, float) { return 0.0f; }

// The renderer link. A renderer replaced by another no longer names this
// shape (so none is left pointing at it); a replaced clone of its own is
// released.
static znShapeRender *getRenderer(znShape *o) { return o->renderer; }
static void setRenderer(znShape *o, znShapeRender *r) {
  // Without this test, setting the same renderer again would unbind it and, for an owned clone,
  // could release it before the pointer is stored once more.
  if (r == o->renderer) return;
  dropRenderer(o);
  // dropRenderer has left ownsRenderer at 0, so a renderer set here is not released by the shape
  // unless clone raises the flag afterwards. Only this side of the link is written; the renderer's
  // own shape pointer is not.
  o->renderer = r;
}

static znVector3 getRotation(znShape *o) { return o->rotation; }
static znVector3 getPosition(znShape *o) { return o->position; }
static znVector3 getScale(znShape *o) { return o->scale; }

static int32_t getDynamicActive(znShape *o) { return o->dynamicActive; }
static int32_t setDynamicActive(znShape *o, int32_t f) { return o->dynamicActive = f; }
static int32_t getCollide(znShape *o) { return o->collide; }
static int32_t setCollide(znShape *o, int32_t f) { return o->collide = f; }
static int32_t getSelfCollide(znShape *o) { return o->selfCollide; }
static int32_t setSelfCollide(znShape *o, int32_t f) { return o->selfCollide = f; }

// Read-only properties over the record's getters at this moment.
static int initProperties(znClass *r) {
  // The getters are taken from the record's table, so its slots must be filled before this runs.
  auto *vt = static_cast<znShape_VT *>(r->__vtable__);
  znAddProperty(r, "position", znVector3, vt->getPosition, nullptr, nullptr, nullptr);
  znAddProperty(r, "rotation", znVector3, vt->getRotation, nullptr, nullptr, nullptr);
  znAddProperty(r, "scale", znVector3, vt->getScale, nullptr, nullptr, nullptr);
  znAddProperty(r, "numPoint", znInt, vt->getNumPoints, nullptr, nullptr, nullptr);
  znAddProperty(r, "numEdges", znInt, vt->getNumEdges, nullptr, nullptr, nullptr);
  return znAddProperty(r, "numTriangles", znInt, vt->getNumTriangles, nullptr, nullptr, nullptr);
}

using RendererName = zn::RendererClassName<znShape>;

// initialise calls setRendererClass in the record's table with a null shape, so install has to
// come first and a replacement for that slot must accept null.
static void classInit(znClass *record) { RendererName::initialise(record, "znShapeRender"); }

static void install(znShape_VT *vt, znShape_CT *ct) {
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  vt->destroy = destroy;
  vt->initProperties = initProperties;
  vt->resolveLinks = resolveLinks;
  vt->getNormal = getNormal;
  vt->setNormal = setNormal;
  vt->getOrigPoint = getOrigPoint;
  vt->setOrigPoint = setOrigPoint;
  vt->getPoint = getPoint;
  vt->setPoint = setPoint;
  vt->addPoint = addPoint;
  vt->getNumPoints = getNumPoints;
  vt->setNumPoints = setNumPoints;
  vt->getOrigPoints = getOrigPoints;
  vt->getPoints = getPoints;
  vt->getNormals = getNormals;
  vt->setNumEdges = setNumEdges;
  vt->getNumEdges = getNumEdges;
  vt->setEdge = setEdge;
  vt->getEdge = getEdge;
  vt->getEdges = getEdges;
  vt->findEdges = findEdges;
  vt->setNumTriangles = setNumTriangles;
  vt->getNumTriangles = getNumTriangles;
  vt->setTriangle = setTriangle;
  vt->getTriangle = getTriangle;
  vt->getTriangles = getTriangles;
  vt->loadCache = loadCache;
  vt->saveCache = saveCache;
  vt->clearCache = clearCache;
  vt->truncateCache = truncateCache;
  vt->getAABBTree = getAABBTree;
  vt->setAABBTree = setAABBTree;
  vt->openCache = openCache;
  vt->setCacheFilename = setCacheFilename;
  vt->setCachePath = setCachePath;
  vt->resetForce = noop;
  vt->resetImpulse = noop;
  vt->fixVelocity = noopF;
  vt->updateState = noopF;
  vt->transferImpulses = noop;
  vt->beginStep = beginStep;
  vt->endStep = noopF;
  vt->beginSubStep = beginSubStep;
  vt->endSubStep = endSubStep;
  vt->updateAABBTree = updateAABBTree;
  vt->setInitialState = noop;
  vt->goToInitialState = noop;
  vt->computeForce = computeForce;
  vt->beginSimulation = noop;
  vt->endSimulation = noop;
  vt->backupState = noop;
  vt->restoreState = noop;
  vt->getStateSize = getStateSize;
  vt->doRelaxation = noopF;
  vt->getRenderer = getRenderer;
  vt->setRenderer = setRenderer;
  vt->initMass = initMass;
  vt->getDeriv = getDeriv;
  vt->getState = getState;
  vt->setState = setState;
  vt->backupPos = noop;
  vt->restorePos = noop;
  vt->backupVel = noop;
  vt->restoreVel = noop;
  vt->solveVelocityConstraint = solveConstraint;
  vt->solvePositionConstraint = solveConstraint;
  // Points three slots at znShape's one name buffer. A class that installs its own
  // RendererClassName, as znPolyShape does, replaces all three and stops sharing this name.
  RendererName::install(vt);
  vt->getRotation = getRotation;
  vt->getPosition = getPosition;
  vt->getScale = getScale;
  vt->getDynamicActive = getDynamicActive;
  vt->setDynamicActive = setDynamicActive;
  vt->getCollide = getCollide;
  vt->setCollide = setCollide;
  vt->getSelfCollide = getSelfCollide;
  vt->setSelfCollide = setSelfCollide;
  znShape_installGeometry(vt);
  znShape_installMatrices(vt);
  znShape_installStream(vt);
  znShape_installSelection(vt);
  ct->classInit = classInit;
}
