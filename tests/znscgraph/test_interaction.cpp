// The stock interactors driven through the frame driver: presses, drags
// and releases as the window glue queues them, routed by the GUI manager
// into 3D views on the off-screen context.
#include <gtest/gtest.h>

#include "scenetest.h"

using namespace scenetest;
using zntest::Pixel;

namespace {

// One view at (10, 10), 140 x 100: view pixel (x, y) is at (x + 10, y + 10).
class Interaction : public SceneFrameTest {
 protected:
  zn3dView *v = nullptr;
  znCamera *expected = nullptr;  // placed as the view's camera
  void SetUp() override {
    SceneFrameTest::SetUp();
    v = view(10, 10, 140, 100);
    expected = viewCamera(140, 100);
  }
  void TearDown() override {
    zn::unRef(expected);
    SceneFrameTest::TearDown();
  }
  template <class K>
  K *push() {
    K *i = zn::Traits<K>::ctor(nullptr, 1);
    ZN_CALL(iam, pushInteractor, i);
    return i;
  }
  // Over the view pixel, then press, move to the second and release there.
  void drag(int x0, int y0, int x1, int y1) {
    move(x0 + 10, y0 + 10);
    frame();
    press(x0 + 10, y0 + 10);
    frame();
    move(x1 + 10, y1 + 10);
    frame();
    release(x1 + 10, y1 + 10);
    frame();
  }
  // Where the camera interactor puts a camera that was placed as expected
  // when the drag started and has turned by angleY.
  znMatrix4 orbit(float angleY) {
    znVector3 rotation = expected->rotation;
    znMatrix4 rx, ry, t = shapetest::translation(0, 0, znV3_length(&expected->position)), xt, want;
    const znVector3 o{0, 0, 0}, X{1, 0, 0}, Y{0, 1, 0};
    znM4_rotate(&rx, &o, &X, rotation.x);
    znM4_rotate(&ry, &o, &Y, angleY + rotation.y);
    znM4_concat(&xt, &rx, &t);
    znM4_concat(&want, &ry, &xt);
    return want;
  }
  static void expectMatrix(const znMatrix4 &got, const znMatrix4 &want) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(got.m[i], want.m[i], 1e-5) << i;
  }
};

// The camera turns about Y by -500 times the step along x of the plane
// point, at its distance from the origin at the click.
TEST_F(Interaction, CameraOrbit) {
  push<znCameraIa>();
  znVector3 a = planePoint(expected, 70, 80), b = planePoint(expected, 74, 80);
  ASSERT_EQ(a.y, 0.0f);
  float angleY = -500.0f * (b.x - a.x);
  EXPECT_NE(angleY, 0.0f);
  drag(70, 80, 74, 80);
  expectMatrix(v->camera->absMatrix, orbit(angleY));
  EXPECT_EQ(ZN_CALL(iam, getCurInteractor), nullptr);  // ended and removed
}

// A drag onto a point whose pick ray misses the plane (above the horizon)
// turns nothing; after a click that missed, the first hit is the start. The
// key that cancels does nothing to a camera drag.
TEST_F(Interaction, CameraSkipsMissedMoves) {
  znCameraIa *ia = push<znCameraIa>();
  ZN_CALL(ia, setPersistent, 1);
  znVector3 miss = planePoint(expected, 70, 5);
  ASSERT_EQ(miss.x, 0.0f);
  ASSERT_EQ(miss.z, 0.0f);
  ASSERT_NE(planePoint(expected, 100, 80).x, 0.0f);
  move(110, 90);
  frame();
  press(110, 90);
  frame();
  key(ZN_EVENT_KEY_PRESS, 20);
  move(80, 15);
  frame();
  expectMatrix(v->camera->absMatrix, expected->absMatrix);
  EXPECT_EQ(ZN_CALL(ia, getState), ZN_IA_IN_PROGRESS);
  release(80, 15);
  frame();
  expectMatrix(v->camera->absMatrix, expected->absMatrix);

  press(80, 15);
  frame();
  move(110, 90);
  frame();
  expectMatrix(v->camera->absMatrix, expected->absMatrix);
  move(114, 90);
  frame();
  znVector3 a = planePoint(expected, 100, 80), b = planePoint(expected, 104, 80);
  expectMatrix(v->camera->absMatrix, orbit(-500.0f * (b.x - a.x)));
}

// Two boxes on the ray through the centre: the nearer one is hovered and
// selected, though it comes second in the list.
TEST_F(Interaction, PickTheNearerOfTwo) {
  znShape *farBox = boxShape(0.1f), *nearBox = boxShape(0.1f, 0, expected->position.y / 2, expected->position.z / 2);
  ZN_CALL(sm, addShape, farBox);
  ZN_CALL(sm, addShape, nearBox);
  znSelectIA *ia = push<znSelectIA>();
  ZN_CALL(ia, setPersistent, 1);
  move(80, 60);
  frame();
  EXPECT_EQ(nearBox->renderer->hover, 1);
  EXPECT_EQ(farBox->renderer->hover, 0);
  press(80, 60);
  release(80, 60);
  frame();
  EXPECT_EQ(selection(sm), std::vector<znShape *>{nearBox});
  EXPECT_EQ(nearBox->renderer->selected, 1);
  EXPECT_EQ(nearBox->renderer->hover, 0);
  // Empty space clears the selection.
  move(20, 100);
  frame();
  EXPECT_EQ(nearBox->renderer->hover, 0);
  press(20, 100);
  release(20, 100);
  frame();
  EXPECT_TRUE(selection(sm).empty());
}

// The hovered renderer may go away between two moves.
TEST_F(Interaction, HoveredRendererGoesAway) {
  znShape *s = boxShape(0.1f);
  ZN_CALL(sm->interactiveRoot, addChild, s);
  znSelectIA *ia = push<znSelectIA>();
  ZN_CALL(ia, setPersistent, 1);
  move(80, 60);
  frame();
  ASSERT_NE(ia->hovered, nullptr);
  ZN_CALL(sm->interactiveRoot, deleteChild, s);
  ZN_CALL(sm->interactiveRoot, addChild, boxShape(0.1f, 5, 0, 0));
  move(81, 60);
  frame();
  EXPECT_EQ(ia->hovered, nullptr);
}

// The first selected shape moves by the step of the plane point, in world
// coordinates; the other selected shape stays.
TEST_F(Interaction, TransformDrag) {
  znShape *first = boxShape(0.2f, 0.5f, 0, 0), *second = boxShape(0.2f, -0.5f, 0, 0);
  ZN_CALL(sm, addShape, first);
  ZN_CALL(sm, addShape, second);
  ZN_CALL(sm, selectShape, first);
  ZN_CALL(sm, selectShape, second);
  push<znTransformIA>();
  znVector3 a = planePoint(expected, 60, 70), b = planePoint(expected, 90, 85);
  drag(60, 70, 90, 85);
  EXPECT_FLOAT_EQ(first->position.x, 0.5f + (b.x - a.x));
  EXPECT_FLOAT_EQ(first->position.y, 0.0f + (b.y - a.y));
  EXPECT_FLOAT_EQ(first->position.z, 0.0f + (b.z - a.z));
  EXPECT_FLOAT_EQ(second->position.x, -0.5f);
  EXPECT_FLOAT_EQ(second->position.z, 0.0f);
}

// The current view follows the mouse between two views and is cleared when
// it leaves them.
TEST_F(Interaction, CurrentViewFollowsTheMouse) {
  znRect left{0, 0, 80, 120};
  ZN_CALL(v, setRect, &left);
  zn3dView *right = view(80, 0, 80, 100);
  znSelectIA *ia = push<znSelectIA>();
  ZN_CALL(ia, setPersistent, 1);
  move(40, 60);
  frame();
  EXPECT_EQ(scene->cur3dView, v);
  move(120, 60);
  frame();
  EXPECT_EQ(scene->cur3dView, right);
  move(120, 110);
  frame();
  EXPECT_EQ(scene->cur3dView, nullptr);
}

// Painted through the shared renderer: the background, the grid below the
// horizon, and a box in the middle.
TEST_F(Interaction, Pixels) {
  const Pixel background{0, 76, 180, 255};
  frame();
  EXPECT_EQ(at(12, 12), background);
  EXPECT_NE(at(5, 5), background);  // the main window
  zntest::PixelSet lit = this->lit(background);
  int below = 0;
  for (auto [x, y] : lit) below += x >= 10 && x < 150 && y > 60 && y < 110;
  EXPECT_GT(below, 100);  // the grid

  ZN_CALL(v, setGridVisible, 0);
  ZN_CALL(v, setCoordSysVisible, 0);
  frame();
  EXPECT_EQ(at(80, 60), background);
  ZN_CALL(sm, addShape, boxShape(0.2f));
  frame();
  EXPECT_NE(at(80, 60), background);
  EXPECT_EQ(at(12, 12), background);
}

}  // namespace
