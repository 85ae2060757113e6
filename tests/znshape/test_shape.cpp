// The shape's data model: defaults, sizing, edges, selection, properties,
// the renderer class name, copies and the renderer link.
#include <algorithm>

#include "shapetest.h"

using shapetest::asRenderer;
using shapetest::liveRenderers;

TEST(Shape, NewShape) {
  znShape *s = znShape_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(s, getNumPoints), 0);
  EXPECT_EQ(ZN_CALL(s, getNumEdges), 0);
  EXPECT_EQ(ZN_CALL(s, getNumTriangles), 0);
  EXPECT_EQ(s->selectionType, 1);
  EXPECT_EQ(s->pointSpace, 1);
  EXPECT_EQ(s->dynamicActive, 1);
  // The scale of a new shape is 0, not 1, although its matrices are the identity. The scale is
  // filled in by setMatrix.
  for (float v : {s->aabb.min.x, s->aabb.min.y, s->aabb.min.z, s->aabb.max.x, s->aabb.max.y,
                  s->aabb.max.z, s->scale.x, s->scale.y, s->scale.z})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(ZN_CALL(s, getRenderer), nullptr);
  EXPECT_STREQ(ZN_CALL(s, getObjRendererClass), "znShapeRender");
  EXPECT_EQ(memcmp(&s->absMatrix, &m4_identy, sizeof m4_identy), 0);
  EXPECT_EQ(s->csys.X.x, 1.0f);
  EXPECT_EQ(ZN_CALL(s, findEdges), 0);
  // From here on come the plain shape's own answers for the tree, sub-step, state, mass and solver
  // calls. Some return 1 and others 0, so a subclass that does not override one inherits exactly
  // the value tested here.
  EXPECT_EQ(ZN_CALL(s, getAABBTree), nullptr);
  EXPECT_EQ(ZN_CALL(s, setAABBTree, (void *)s), 1);
  EXPECT_EQ(ZN_CALL(s, beginSubStep, nullptr, 0, 0.1f), 1);
  EXPECT_EQ(ZN_CALL(s, getStateSize), 0);
  EXPECT_EQ(ZN_CALL(s, initMass, nullptr), 0);
  EXPECT_EQ(ZN_CALL(s, solveVelocityConstraint, nullptr, 0.1f), 0.0f);
  // The collide value is stored and returned as given; 5 is not reduced to a 0 or 1 flag.
  EXPECT_EQ(ZN_CALL(s, setCollide, 5), 5);
  EXPECT_EQ(ZN_CALL(s, getCollide), 5);
  zn::unRef(s);
}

// The table's slots: the last one of every group sits where it must.
TEST(Shape, MethodTableSlots) {
  // Offsets are counted in pointers after 64 inherited slots. With 8-byte pointers computeNormals
  // is at byte 512 and setSelfCollide, slot 164, at 1312. Adding or removing a method moves every
  // later slot, so the first group to fail shows where the table changed.
  constexpr size_t p = sizeof(void *), base = 64;
  EXPECT_EQ(offsetof(znShape_VT, computeNormals), base * p);
  EXPECT_EQ(offsetof(znShape_VT, getNormals), (base + 13) * p);
  EXPECT_EQ(offsetof(znShape_VT, findEdges), (base + 20) * p);
  EXPECT_EQ(offsetof(znShape_VT, getTriangles), (base + 25) * p);
  EXPECT_EQ(offsetof(znShape_VT, truncateCache), (base + 30) * p);
  EXPECT_EQ(offsetof(znShape_VT, getSelection), (base + 38) * p);
  EXPECT_EQ(offsetof(znShape_VT, mapToSpace), (base + 50) * p);
  EXPECT_EQ(offsetof(znShape_VT, unusedSlot), (base + 54) * p);
  EXPECT_EQ(offsetof(znShape_VT, storeShape), (base + 67) * p);
  EXPECT_EQ(offsetof(znShape_VT, calcCentroid), (base + 76) * p);
  EXPECT_EQ(offsetof(znShape_VT, setRenderer), (base + 78) * p);
  EXPECT_EQ(offsetof(znShape_VT, solvePositionConstraint), (base + 88) * p);
  EXPECT_EQ(offsetof(znShape_VT, setRendererClass), (base + 91) * p);
  EXPECT_EQ(offsetof(znShape_VT, getScale), (base + 94) * p);
  EXPECT_EQ(offsetof(znShape_VT, setSelfCollide), (base + 100) * p);
  znShape_VT *vt = zn::classVT<znShape>();
  // The unused slot holds no function but still takes its place in the table; without it the slots
  // after it would move down by one.
  EXPECT_EQ(vt->unusedSlot, nullptr);
  EXPECT_NE(vt->resolveLinks, nullptr);
}

TEST(Shape, SizingPointsEdgesTriangles) {
  znShape *s = znShape_ctor(nullptr, 1);
  // setNumPoints sizes five arrays together: original and current points, normals, texture
  // coordinates and the point selection.
  ASSERT_EQ(ZN_CALL(s, setNumPoints, 5), 1);
  for (znArray *a : {(znArray *)s->origPoints, (znArray *)s->points, (znArray *)s->normals,
                     (znArray *)s->texCoords, (znArray *)s->pointSelection})
    EXPECT_EQ(a->size, 5);
  EXPECT_EQ(ZN_CALL(s, getPoint, 4)->z, 0.0f);
  znVector3 v = {1, 2, 3};
  // addPoint grows just the current points and their selection, to 6. The original points and
  // normals stay at 5, so code that walks several of these arrays must not assume equal sizes.
  EXPECT_EQ(ZN_CALL(s, addPoint, &v), 1);
  EXPECT_EQ(ZN_CALL(s, getNumPoints), 6);
  EXPECT_EQ(s->pointSelection->size, 6);
  EXPECT_EQ(s->origPoints->size, 5);
  EXPECT_EQ(s->normals->size, 5);
  EXPECT_EQ(ZN_CALL(s, getPoint, 5)->y, 2.0f);
  // A negative count is refused with 0.
  EXPECT_EQ(ZN_CALL(s, setNumPoints, -1), 0);

  ZN_CALL(s, setNumEdges, 2);
  EXPECT_EQ(s->edgeSelection->size, 2);
  zn::Local<znEdge> e;
  e->i0 = 7;
  e->i1 = 3;
  // setEdge puts the smaller index first, and does so in the caller's edge as well: 7-3 becomes
  // 3-7 both in e and in the array.
  ZN_CALL(s, setEdge, e.get(), 1);
  EXPECT_EQ(e->i0, 3);
  EXPECT_EQ(e->i1, 7);
  EXPECT_EQ(ZN_CALL(s, getEdge, 1)->i0, 3);
  EXPECT_EQ(ZN_CALL(s, getEdge, 1)->i1, 7);

  EXPECT_EQ(ZN_CALL(s, setNumTriangles, 3), 1);
  EXPECT_EQ(s->triangleSelection->size, 3);
  // New triangles start with index -1, so an unset one cannot be taken for a triangle that uses
  // point 0.
  EXPECT_EQ(ZN_CALL(s, getTriangle, 2)->i0, -1);
  zn::unRef(s);
}

TEST(ShapeDeath, IndexOutsideTheArrayStops) {
  znShape *s = znShape_ctor(nullptr, 1);
  ZN_CALL(s, setNumPoints, 2);
  // Index 2 is the first one past the end of two points. The death test runs the call in a child
  // process, so the shape here is still alive and must be released.
  EXPECT_DEATH(ZN_CALL(s, getPoint, 2), "znArray::getAt - index out of range");
  zn::unRef(s);
}

TEST(Shape, Selection) {
  znShape *s = znShape_ctor(nullptr, 1);
  ZN_CALL(s, setNumPoints, 4);
  ZN_CALL(s, setNumEdges, 3);
  // Selection type 1, the default, makes these calls act on points. Points 1 and 3 are marked;
  // inverting gives 0 and 2, inverting again restores 1 and 3, and unselecting 1 leaves just point
  // 3.
  ZN_CALL(s, selectElem, 1);
  ZN_CALL(s, selectElem, 3);
  EXPECT_EQ(ZN_CALL(s, isElemSelected, 1), 1);
  EXPECT_EQ(ZN_CALL(s, isElemSelected, 2), 0);
  zn::Local<znIntArray> idx;
  // The index list is filled in ascending order and the return value is its length.
  EXPECT_EQ(znShU_getSelIndexes(ZN_CALL(s, getSelection, 1), idx), 2);
  EXPECT_EQ(static_cast<int32_t *>(idx->data)[0], 1);
  EXPECT_EQ(static_cast<int32_t *>(idx->data)[1], 3);
  ZN_CALL(s, invertElemSelection);
  EXPECT_EQ(znShU_getSelectionCount(s->pointSelection), 2);
  EXPECT_EQ(ZN_CALL(s, isElemSelected, 0), 1);
  ZN_CALL(s, invertElemSelection);
  EXPECT_EQ(ZN_CALL(s, isElemSelected, 1), 1);
  ZN_CALL(s, unselectElem, 1);
  EXPECT_EQ(znShU_getSelectionCount(s->pointSelection), 1);

  ZN_CALL(s, setSelectionType, 2);
  // Type 0 is ignored, so the type stays 2 and the calls that follow act on edges.
  ZN_CALL(s, setSelectionType, 0);
  EXPECT_EQ(s->selectionType, 2);
  ZN_CALL(s, selectAllElem);
  EXPECT_EQ(znShU_getSelectionCount(ZN_CALL(s, getSelection, 2)), 3);
  // Clearing affects the current type alone: the edge marks go, while point 3 keeps its mark from
  // before.
  ZN_CALL(s, clearElemSelection);
  EXPECT_EQ(znShU_getSelectionCount(s->edgeSelection), 0);
  EXPECT_EQ(znShU_getSelectionCount(s->pointSelection), 1);
  EXPECT_EQ(ZN_CALL(s, getSelection, 4), nullptr);
  ZN_CALL(s, setSelectionType, 9);  // no flags: nothing to act on
  ZN_CALL(s, selectAllElem);
  EXPECT_EQ(ZN_CALL(s, isElemSelected, 0), 0);
  zn::unRef(s);
}

namespace {

// Collects the names of an object's static properties in list order, which the caller relies on.
std::vector<std::string> staticPropertyNames(znObject *o) {
  zn::Local<znPropertyPtrArray> props;
  ZN_CALL(o, getStaticProperties, props);
  std::vector<std::string> names;
  for (int32_t i = 0; i < props->size; i++) {
    // This array stores pointers, and getAt hands back the stored pointer itself, so the result is
    // used as the property without a further dereference.
    auto *p = static_cast<znProperty *>(ZN_CALL(static_cast<znArray *>(props.get()), getAt, i));
    names.push_back(ZN_CALL(p->name, get));
  }
  return names;
}

}  // namespace

TEST(Shape, StaticPropertiesReadTheShape) {
  znShape *s = znShape_ctor(nullptr, 1);
  std::vector<std::string> names = staticPropertyNames(s);
  // This must stop the test when it fails, since names.end() - 6 would otherwise point before the
  // start of the vector.
  ASSERT_GE(names.size(), 6u);
  // Just the last six names are compared, so the list may hold other properties ahead of them.
  EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()),
            (std::vector<std::string>{"position", "rotation", "scale", "numPoint", "numEdges",
                                      "numTriangles"}));
  // Scaling after the translation leaves the translation part alone, so the position is expected
  // as 4, 5, 6 and not doubled. setMatrix works out both position and scale from this one matrix.
  znMatrix4 m = shapetest::translation(4, 5, 6);
  znM4_scale(&m, 2, 2, 2);
  ZN_CALL(s, setMatrix, &m);
  ZN_CALL(s, setNumPoints, 3);
  znVector3 v{};
  ASSERT_EQ(ZN_CALL(s, getProperty, "scale", "znVector3", &v), 1);
  EXPECT_EQ(std::vector<float>({v.x, v.y, v.z}), std::vector<float>({2, 2, 2}));
  ASSERT_EQ(ZN_CALL(s, getProperty, "position", "znVector3", &v), 1);
  EXPECT_EQ(std::vector<float>({v.x, v.y, v.z}), std::vector<float>({4, 5, 6}));
  int32_t n = 0;
  ASSERT_EQ(ZN_CALL(s, getProperty, "numPoint", "znInt", &n), 1);
  EXPECT_EQ(n, 3);
  zn::unRef(s);
}

// Setting the name through any shape changes it for the class.
TEST(Shape, RendererClassNameIsClassWide) {
  znShape *a = znShape_ctor(nullptr, 1), *b = znShape_ctor(nullptr, 1);
  ZN_CALL(a, setRendererClass, "tstOther");
  EXPECT_STREQ(ZN_CALL(b, getObjRendererClass), "tstOther");
  EXPECT_STREQ(ZN_CALL(b, getRendererClass), "tstOther");
  // Longer than the class's name buffer: of the 150 characters 99 are kept.
  std::string longName(150, 'r');
  ZN_CALL(a, setRendererClass, longName.c_str());
  EXPECT_EQ(strlen(ZN_CALL(b, getRendererClass)), 99u);
  // Restores the class name, which would otherwise stay changed for later tests after both shapes
  // are gone.
  ZN_CALL(b, setRendererClass, "znShapeRender");
  zn::unRef(a);
  zn::unRef(b);
}

TEST(Shape, CloneIsDeepAndAssignCopiesTheArrays) {
  znShape *s = shapetest::cube();
  ZN_CALL(s, buildGeometry);
  ZN_CALL(s, setCacheFilename, "c.cache");
  znMatrix4 m = shapetest::translation(1, 2, 3);
  ZN_CALL(s, setMatrix, &m);
  s->material->scalar = 4.0f;
  znShape *c = zn::duplicate(s);
  ASSERT_NE(c, nullptr);
  for (auto [a, b] : {std::pair<znArray *, znArray *>{s->points, c->points},
                      {s->normals, c->normals},
                      {s->edges, c->edges},
                      {s->triangles, c->triangles},
                      {s->pointSelection, c->pointSelection}}) {
    // A deep copy needs a new array object with a new data block. The sizes are compared before
    // the bytes, so the comparison cannot run past the shorter block.
    EXPECT_NE(a, b);
    EXPECT_NE(a->data, b->data);
    ASSERT_EQ(a->size, b->size);
    EXPECT_EQ(memcmp(a->data, b->data, (size_t)a->size * (size_t)a->elemsize), 0);
  }
  EXPECT_NE(c->cache, s->cache);
  EXPECT_STREQ(c->cache->filename, "c.cache");
  EXPECT_NE(c->material, s->material);
  EXPECT_EQ(c->material->scalar, 4.0f);
  EXPECT_EQ(c->position.y, 2.0f);

  znShape *d = znShape_ctor(nullptr, 1);
  // The target gets the source's array sizes before assign, and points of 9 so that a copied 1 can
  // be told from an old value.
  shapetest::setPoints(d, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9},
                           {9, 9, 9}, {9, 9, 9}});
  ZN_CALL(d, setNumTriangles, 12);
  ZN_CALL(d, setNumEdges, ZN_CALL(s, getNumEdges));
  // setNumEdges has just sized the edge selection to the edge count. It is set again here because
  // the source's selection may have another size.
  ZN_CALL(static_cast<znArray *>(d->edgeSelection), setSize, s->edgeSelection->size);
  d->material->scalar = 1.0f;
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(d), assign, s), 1);
  EXPECT_EQ(ZN_CALL(d, getPoint, 6)->x, 1.0f);
  EXPECT_EQ(d->material->scalar, 1.0f);  // the material's assign copies nothing
  EXPECT_EQ(d->position.y, 0.0f);        // nor is the shape level itself copied
  for (znShape *x : {s, c, d}) zn::unRef(x);
}

// A renderer held elsewhere (the shape manager's list) outlives its shape,
// unbound; the shape never frees it.
TEST(ShapeRenderer, DestroyedShapeLeavesItsRendererUnbound) {
  // The counter is shared by the whole process, so the test compares against its value at the
  // start and not against 0.
  int live = liveRenderers;
  znShape *s = znShape_ctor(nullptr, 1);
  tstRender *r = tstRender_ctor(nullptr, 1);
  // setShape links both ways: the renderer names the shape, and the shape returns the renderer.
  ZN_CALL(r, setShape, s);
  EXPECT_EQ(ZN_CALL(s, getRenderer), asRenderer(r));
  zn::unRef(s);
  // Stops here if the renderer went with the shape, because the next checks read it.
  ASSERT_EQ(liveRenderers, live + 1);
  EXPECT_EQ(r->shape, nullptr);
  // Rendering without a shape is refused with 0 instead of using the dead one.
  EXPECT_EQ(ZN_CALL(r, render, nullptr), 0);
  zn::unRef(r);
  EXPECT_EQ(liveRenderers, live);
}

// Binding another renderer unbinds the first, so no renderer names a dead
// shape.
TEST(ShapeRenderer, RebindingUnbindsTheFirst) {
  znShape *s = znShape_ctor(nullptr, 1);
  tstRender *a = tstRender_ctor(nullptr, 1), *b = tstRender_ctor(nullptr, 1);
  ZN_CALL(a, setShape, s);
  ZN_CALL(b, setShape, s);
  EXPECT_EQ(a->shape, nullptr);
  EXPECT_EQ(b->shape, s);
  EXPECT_EQ(ZN_CALL(s, getRenderer), asRenderer(b));
  // Setting no renderer must also clear the back link in the one being dropped.
  ZN_CALL(s, setRenderer, nullptr);
  EXPECT_EQ(b->shape, nullptr);
  zn::unRef(s);
  zn::unRef(a);
  zn::unRef(b);
}

// A clone gets its own renderer clone, bound to the copy; the copy releases
// it, and the source keeps its own.
TEST(ShapeRenderer, CloneOwnsARendererBoundToTheCopy) {
  int live = liveRenderers;
  znShape *s = znShape_ctor(nullptr, 1);
  tstRender *r = tstRender_ctor(nullptr, 1);
  // A value other than the default, so that finding it in the clone shows the renderer's fields
  // were copied.
  r->showAxes = 1;
  ZN_CALL(r, setShape, s);
  znShape *c = zn::duplicate(s);
  // The shape returns its renderer as a general type; the cast gives access to the test renderer's
  // fields.
  auto *rc = reinterpret_cast<tstRender *>(ZN_CALL(c, getRenderer));
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc, r);
  EXPECT_EQ(rc->shape, c);
  EXPECT_EQ(rc->showAxes, 1);
  EXPECT_EQ(r->shape, s);
  EXPECT_EQ(ZN_CALL(s, getRenderer), asRenderer(r));
  // Two more than at the start: the source's renderer and the clone's. Releasing the clone takes
  // the count back to one more.
  EXPECT_EQ(liveRenderers, live + 2);
  zn::unRef(c);
  EXPECT_EQ(liveRenderers, live + 1);
  EXPECT_EQ(r->shape, s);

  // A clone bound to a listed renderer lets go of its own.
  znShape *c2 = zn::duplicate(s);
  EXPECT_EQ(liveRenderers, live + 2);
  tstRender *listed = tstRender_ctor(nullptr, 1);
  ZN_CALL(listed, setShape, c2);
  // Still two more: the listed renderer was added, and binding it released the clone's own. Had
  // the clone kept both, this would be three.
  EXPECT_EQ(liveRenderers, live + 2);
  zn::unRef(c2);
  // The listed renderer was not the clone's to free, so it survives the clone and is merely
  // unbound.
  EXPECT_EQ(listed->shape, nullptr);
  zn::unRef(listed);
  zn::unRef(s);
  zn::unRef(r);
  EXPECT_EQ(liveRenderers, live);
}
