// The renderers' call sequences, recorded by the recording 3D renderer:
// plain, selected, with axes, outline and point-light shapes.
#include <gtest/gtest.h>

#define ZN_RECORDING_3DRENDER_IMPLEMENTATION
#include "znrecording3drender.h"
#include "rendertest.h"

using Calls = std::vector<std::string>;
using rendertest::release;
using rendertest::rendererFor;

// Checks what the renderers ask of the 3D renderer without drawing anything. Each test builds a
// shape, binds a renderer to it and renders into a recorder, then compares the recorded calls as
// text, as names or by the addresses passed. The text shows order and values, while the addresses
// show that the shape's own data was handed over. The last test follows the link between shape and
// renderer, which both sides hold and which has to stay consistent when either is rebound or
// released.
static znShape *triangle() { return rendertest::triangle(1, 2); }

namespace {

// Gives each test its own recorder, which TearDown releases even when an ASSERT ends the test
// early.
struct Recorded : testing::Test {
  znRecording3dRender *r3d = nullptr;
  void SetUp() override { r3d = znRecording3dRender_ctor(nullptr, 1); }
  void TearDown() override { zn::unRef(r3d); }

  int render(znShapeRender *r) {
    // Starting from an empty list means the checks see one render only. It also ends any reference
    // into the earlier calls, so take such references again after rendering.
    r3d->calls->clear();
    return ZN_CALL(r, render, r3d);
  }
};

}  // namespace

TEST_F(Recorded, CreatedByNameWithoutShape) {
  for (const char *name : {"znShapeRender", "znPolyShapeRender", "znPointLightRender"}) {
    auto *r = static_cast<znShapeRender *>(znNewFromName(name));
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(ZN_CALL(r, getShape), nullptr);
    EXPECT_EQ(std::vector<int32_t>({r->selected, r->hover, r->showAxes}),
              std::vector<int32_t>({0, 0, 0}));
    // Without a shape, render has to return 0 before it makes any call, even setColor.
    EXPECT_EQ(render(r), 0) << name;
    EXPECT_TRUE(r3d->calls->empty()) << name;
    zn::unRef(r);
  }
}

TEST_F(Recorded, PlainShape) {
  znShape *s = triangle();
  znShapeRender *r = rendererFor(s);
  EXPECT_TRUE(zn::isA(r, "znShapeRender") && !zn::isA(r, "znPolyShapeRender"));
  EXPECT_EQ(ZN_CALL(s, getRenderer), r);
  EXPECT_EQ(render(r), 1);
  EXPECT_EQ(zntest::callTexts(r3d), (Calls{"setColor 0.5 0.5 0 1", "drawTriangles 1"}));
  const znRecordedCall &draw = r3d->calls->back();
  // These are addresses, so equal contents in a copied array would not pass.
  EXPECT_EQ(draw.pointers, (std::vector<const void *>{s->triangles, s->points, s->normals,
                                                      s->texCoords}));
  EXPECT_EQ(r3d->calls->front().pointers[0], &s->material->diffuse);
  r->hover = 1;  // read by nobody here
  EXPECT_EQ(render(r), 1);
  EXPECT_EQ(r3d->calls->size(), 2u);
  release(s, r);
}

// Axes first, then the yellow box, then the mesh in its own colour.
TEST_F(Recorded, SelectedWithAxes) {
  znShape *s = triangle();
  s->material->diffuse = {0.25f, 0.5f, 0.75f, 1};
  znShapeRender *r = rendererFor(s);
  r->selected = 1;
  EXPECT_EQ(render(r), 1);
  // The box runs from (0, 0, 0) to (1, 2, 0), the extent of triangle(1, 2). The second setColor is
  // needed because the box left yellow as the current colour.
  EXPECT_EQ(zntest::callTexts(r3d), (Calls{"setColor 1 1 0 1", "drawAABBox 0 0 0 1 2 0",
                                           "setColor 0.25 0.5 0.75 1", "drawTriangles 1"}));
  EXPECT_EQ(r3d->calls->at(1).pointers[0], &s->aabb);
  r->showAxes = 1;
  render(r);
  EXPECT_EQ(zntest::callNames(r3d),
            (Calls{"drawCoordSys", "setColor", "drawAABBox", "setColor", "drawTriangles"}));
  EXPECT_EQ(r3d->calls->front().pointers[0], &s->csys);
  release(s, r);
}

// An outline shape shows as its edges; a mesh under the outline renderer
// as its triangles and edges.
TEST_F(Recorded, OutlineShapes) {
  znPolyShape *o = znPolyShape_ctor(nullptr, 1);
  znPo_makeCircle(o, 1, 5);
  ZN_CALL(o, buildGeometry);
  znShapeRender *r = rendererFor(o);
  EXPECT_TRUE(zn::isA(r, "znPolyShapeRender"));
  EXPECT_EQ(render(r), 1);
  // A circle of 5 segments has 5 edges and no triangles, yet drawTriangles is still called, with a
  // count of 0.
  EXPECT_EQ(zntest::callTexts(r3d),
            (Calls{"setColor 0.5 0.5 0 1", "drawTriangles 0", "drawEdges 5"}));
  EXPECT_EQ(r3d->calls->back().pointers, (std::vector<const void *>{o->edges, o->points}));
  r->selected = 1;
  render(r);
  EXPECT_EQ(zntest::callNames(r3d),
            (Calls{"setColor", "drawAABBox", "setColor", "drawTriangles", "drawEdges"}));
  release(o, r);

  znShape *mesh = triangle();
  // Created by name instead of through rendererFor, which would pick the plain renderer for this
  // mesh.
  auto *pr = static_cast<znShapeRender *>(znNewFromName("znPolyShapeRender"));
  ZN_CALL(pr, setShape, mesh);
  EXPECT_EQ(render(pr), 1);
  EXPECT_EQ(zntest::callTexts(r3d),
            (Calls{"setColor 0.5 0.5 0 1", "drawTriangles 1", "drawEdges 3"}));
  release(mesh, pr);
}

TEST_F(Recorded, PointLight) {
  znPointLight *l = znPointLight_ctor(nullptr, 1);
  ZN_CALL(l, buildGeometry);
  znShapeRender *r = rendererFor(l);
  EXPECT_TRUE(zn::isA(r, "znPointLightRender"));
  EXPECT_EQ(render(r), 1);
  EXPECT_EQ(zntest::callTexts(r3d),
            (Calls{"setColor 0.5 0.5 0 1", "drawTriangles 0", "drawEdges 20"}));
  release(l, r);
}

// The shape manager's hand-over: unbound first, then released; a shape
// destroyed while bound leaves its renderer alive and unbound.
TEST_F(Recorded, BindingOverLifetimes) {
  znShape *s = triangle();
  znShapeRender *r = rendererFor(s);
  ZN_CALL(s, setRenderer, nullptr);
  // Unbinding from the shape's side has to clear the renderer's pointer as well.
  EXPECT_EQ(r->shape, nullptr);
  EXPECT_EQ(render(r), 0);
  ZN_CALL(r, setShape, s);
  // Drops the last reference, so s dangles from here until it is assigned again below.
  zn::unRef(s);
  EXPECT_EQ(r->shape, nullptr);
  EXPECT_EQ(render(r), 0);

  // Bound to another shape, it is no longer the first one's.
  znShape *a = triangle(), *b = triangle();
  ZN_CALL(r, setShape, a);
  ZN_CALL(r, setShape, b);
  EXPECT_EQ(ZN_CALL(a, getRenderer), nullptr);
  EXPECT_EQ(ZN_CALL(b, getRenderer), r);
  // Destroying a must not unbind r, which belongs to b by now.
  zn::unRef(a);
  EXPECT_EQ(r->shape, b);
  release(b, r);

  // A clone draws through its own renderer clone.
  s = triangle();
  r = rendererFor(s);
  r->selected = 1;
  znShape *c = zn::duplicate(s);
  auto *rc = ZN_CALL(c, getRenderer);
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc, r);
  EXPECT_EQ(render(rc), 1);
  // Call 1 is the box only because the clone took over selected from r; unselected, it would be
  // drawTriangles. The address must be that of the clone's box, not the original's.
  EXPECT_EQ(r3d->calls->at(1).pointers[0], &c->aabb);
  zn::unRef(c);
  // Releasing the clone leaves the original pair bound.
  EXPECT_EQ(r->shape, s);
  release(s, r);
}
