// The 3D view with the recording 3D renderer: its camera, grid, render pass
// and matrices, and mouse and key input handed to the current interactor.
#include <gtest/gtest.h>

#include <cmath>

#define ZN_RECORDING_3DRENDER_IMPLEMENTATION
#include "znrecording3drender.h"
#include "scenetest.h"

using namespace scenetest;

namespace {

using zntest::callNames;
using zntest::callTexts;

// Both fixture objects are made after the base set-up because a 3D view can only be created while
// a scene manager exists, as the last test of the file shows. The helpers build one event, hand it
// to the view directly and report whether it was consumed, so no window or event loop is involved.
class View : public SceneTest {
 protected:
  zn3dView *v = nullptr;
  znRecording3dRender *r = nullptr;
  void SetUp() override {
    SceneTest::SetUp();
    v = zn3dView_ctor(nullptr, 1);
    r = znRecording3dRender_ctor(nullptr, 1);
  }
  void TearDown() override {
    zn::unRef(r);
    // DestroyedViewIsNotCurrent releases the view itself and sets v to null; the check keeps it
    // from being released twice. The view goes before the scene manager it points to.
    if (v) zn::unRef(v);
    SceneTest::TearDown();
  }
  zn3dRender *r3d() const { return r; }
  std::vector<znRecordedCall> &calls() { return *r->calls; }

  int mouse(int32_t type, int32_t buttons, int32_t x, int32_t y) {
    znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
    ZN_CALL(e, mouseEvent, v, type, 0, buttons, x, y);
    ZN_CALL(v, processMouseEvent, e);
    // The flag is read before the release, since the event may not outlive unRef.
    int consumed = ZN_CALL(e, isConsumed);
    zn::unRef(e);
    return consumed;
  }
  int key(int32_t code) {
    znKeyEvent *e = znKeyEvent_ctor(nullptr, 1);
    ZN_CALL(e, keyEvent, ZN_EVENT_KEY_PRESS, 0, code, ZN_CHAR_NONE);
    ZN_CALL(v, processKeyEvent, e);
    int consumed = ZN_CALL(e, isConsumed);
    zn::unRef(e);
    return consumed;
  }
  znInteractor *push() {
    znInteractor *i = znInteractor_ctor(nullptr, 1);
    // With a single step, one left press takes the interactor to in progress and one release ends
    // it, which keeps the state checks below short.
    ZN_CALL(i, setNumSteps, 1);
    ZN_CALL(iam, pushInteractor, i);
    return i;
  }
  void size(int32_t w, int32_t h) {
    znRect rect{0, 0, w, h};
    ZN_CALL(v, setRect, &rect);
  }
};

TEST_F(View, NewViewPlacesItsCamera) {
  EXPECT_EQ(v->scman, scene);
  EXPECT_EQ(v->gridVisible, 1);
  EXPECT_EQ(v->axesVisible, 1);
  EXPECT_EQ(v->buttonDown, 0);
  EXPECT_EQ(v->focusable, 1);
  znCamera *c = viewCamera(1, 1);
  for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(v->camera->absMatrix.m[i], c->absMatrix.m[i]) << i;
  // Turning the point (0, 0, 2) about X by -0.2 leaves z = 2 cos(0.2), about 1.96.
  EXPECT_NEAR(v->camera->position.z, 2.0f * cosf(0.2f), 1e-6);
  EXPECT_EQ(ZN_CALL(v->camera, getNumPoints), 6);  // the gizmo is built
  EXPECT_FLOAT_EQ(v->camera->projection.m[5], 2.4142137f);
  zn::unRef(c);
}

// 84 lines parallel to the axes, then two centre lines, one drawLine each,
// between the switches.
TEST_F(View, Grid) {
  ZN_CALL(v, drawGrid, r3d());
  auto texts = callTexts(r);
  // The counts are 3 opening calls, 84 lines, a second setColor, 2 centre lines and 2 closing
  // enables: 92 calls, the number RenderPass relies on.
  ASSERT_EQ(texts.size(), 3u + 84 + 1 + 2 + 2);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
            (std::vector<std::string>{"disable 1", "disable 0", "setColor 0.8 0.8 0.8 0.5"}));
  EXPECT_EQ(texts[3], "drawLine -0.5 0 -10.5 -0.5 0 10.5");
  EXPECT_EQ(texts[4], "drawLine 0.5 0 -10.5 0.5 0 10.5");
  // Lines come in pairs, the negative side first. Entry 40 starts the 21st pair, at -10.5, so each
  // direction takes 42 lines: entries 0 to 41 run along Z, 42 to 83 along X.
  EXPECT_EQ(texts[3 + 40], "drawLine -10.5 0 -10.5 -10.5 0 10.5");
  EXPECT_EQ(texts[3 + 42], "drawLine -10.5 0 -0.5 10.5 0 -0.5");
  EXPECT_EQ(texts[3 + 43], "drawLine -10.5 0 0.5 10.5 0 0.5");
  EXPECT_EQ(texts[3 + 83], "drawLine -10.5 0 10.5 10.5 0 10.5");
  EXPECT_EQ(std::vector<std::string>(texts.end() - 5, texts.end()),
            (std::vector<std::string>{"setColor 0.8 0.8 0.8 0.5", "drawLine -10.5 0 0 10.5 0 0",
                                      "drawLine 0 0 -10.5 0 0 10.5", "enable 0", "enable 1"}));
  for (size_t i = 3; i < 3 + 84; i++) EXPECT_EQ(calls()[i].name, "drawLine");
}

TEST_F(View, BeginAndEndRender) {
  ZN_CALL(v, beginRender, r3d());
  ZN_CALL(v, endRender, r3d());
  EXPECT_EQ(callNames(r), (std::vector<std::string>{"beginRender", "setMatrixMode", "loadMatrix", "endRender"}));
  EXPECT_EQ(calls()[1].numbers, std::vector<double>{0});
  // Addresses are compared, not values: the renderer must be given the camera's own matrix, so a
  // view that passed a copy would fail here.
  EXPECT_EQ(calls()[2].pointers[0], &v->camera->projection);
}

// The view matrix, axes, grid, then each renderer with a shape under the
// view matrix times its shape's absolute matrix, in list order.
TEST_F(View, RenderPass) {
  znShape *a = boxShape(0.5f, 1, 0, 0), *b = boxShape(0.5f, -1, 0, 0);
  ZN_CALL(sm, addShape, a);
  ZN_CALL(sm, addShape, b);
  // Adding a again gives it a new renderer at the end, so the list reads: empty, b, a. That is why
  // b is drawn before a below, and why only two shapes are drawn.
  ZN_CALL(sm, addShape, a);  // the first renderer of a is left without a shape
  ZN_CALL(v, render, r3d());
  auto names = callNames(r);
  // Three calls for the view matrix and axes, 92 for the grid, then four for each of the two drawn
  // shapes.
  ASSERT_EQ(names.size(), 3u + 92 + 2 * 4);
  EXPECT_EQ(names[0], "setMatrixMode");
  EXPECT_EQ(calls()[0].numbers, std::vector<double>{1});
  EXPECT_EQ(calls()[1].pointers[0], &v->camera->invAbsMatrix);
  EXPECT_EQ(names[2], "drawCoordSys");
  EXPECT_EQ(names[3], "disable");
  std::vector<std::string> tail(names.end() - 8, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"loadMatrix", "multMatrix", "setColor", "drawTriangles",
                                            "loadMatrix", "multMatrix", "setColor", "drawTriangles"}));
  size_t k = names.size() - 8;
  EXPECT_EQ(calls()[k].pointers[0], &v->camera->invAbsMatrix);
  EXPECT_EQ(calls()[k + 1].pointers[0], &b->absMatrix);
  EXPECT_EQ(calls()[k + 5].pointers[0], &a->absMatrix);

  // With the recorder emptied, the grid and axes off and no shapes left, only the set-up of the
  // view matrix remains.
  r->calls->clear();
  ZN_CALL(v, setGridVisible, 0);
  ZN_CALL(v, setCoordSysVisible, 0);
  ZN_CALL(sm, deleteAll);
  ZN_CALL(v, render, r3d());
  EXPECT_EQ(callNames(r), (std::vector<std::string>{"setMatrixMode", "loadMatrix"}));
}

// A resize sets the camera's aspect; one to 0 or less leaves it.
TEST_F(View, ResizeSetsTheAspect) {
  size(800, 600);
  EXPECT_FLOAT_EQ(v->camera->aspect, 1.3333334f);
  // Each bad size follows the good one, so the aspect must stay at 800 / 600. Taking 800 / 0 would
  // give an infinite aspect and spoil the projection.
  for (auto [w, h] : {std::pair{800, 0}, {0, 600}, {-4, 10}}) {
    size(w, h);
    EXPECT_FLOAT_EQ(v->camera->aspect, 1.3333334f) << w << "x" << h;
    EXPECT_TRUE(std::isfinite(v->camera->projection.m[0]));
  }
}

TEST_F(View, WithoutInteractorOnlyTheWidgetSees) {
  mouse(ZN_EVENT_MOUSE_ENTERED, 0, 5, 5);
  mouse(ZN_EVENT_MOUSE_PRESSED, ZN_BUTTON_LEFT, 5, 5);
  EXPECT_EQ(scene->cur3dView, nullptr);
  EXPECT_EQ(v->buttonDown, 0);
  // The same key is consumed in KeysCloseAndCancel, where an interactor has been pushed.
  EXPECT_EQ(key(20), 0);
}

// The first event starts an idle interactor and moves it with its previous
// record; left presses and releases reach it with the view's record.
TEST_F(View, MouseInputReachesTheInteractor) {
  size(200, 100);
  znInteractor *i = push();
  EXPECT_EQ(mouse(ZN_EVENT_MOUSE_ENTERED, 0, 100, 80), 1);
  EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_STARTED);
  EXPECT_EQ(scene->cur3dView, v);
  EXPECT_EQ(mouse(ZN_EVENT_MOUSE_LEFT, 0, 100, 80), 1);
  EXPECT_EQ(scene->cur3dView, nullptr);
  EXPECT_EQ(mouse(ZN_EVENT_MOUSE_MOVED, 0, 100, 80), 1);
  EXPECT_EQ(scene->cur3dView, v);

  // The other buttons are consumed but neither advance the interactor nor count as a held button.
  for (int32_t other : {ZN_BUTTON_2, ZN_BUTTON_3}) {
    EXPECT_EQ(mouse(ZN_EVENT_MOUSE_PRESSED, other, 100, 80), 1);
    EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_STARTED);
    EXPECT_EQ(v->buttonDown, 0);
  }
  EXPECT_EQ(mouse(ZN_EVENT_MOUSE_DRAGGED, ZN_BUTTON_LEFT, 100, 80), 0);
  EXPECT_EQ(mouse(ZN_EVENT_MOUSE_PRESSED, ZN_BUTTON_LEFT, 100, 80), 1);
  EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_IN_PROGRESS);
  EXPECT_EQ(v->buttonDown, 1);
  // A separate camera with the same placement and the new 200 x 100 size gives the expected point,
  // so the view must have sized its own camera before it casts the ray.
  znCamera *c = viewCamera(200, 100);
  znVector3 want = planePoint(c, 100, 80);
  EXPECT_EQ(i->startRecord.p3.z, want.z);
  // Row 80 of 100 lies below the middle, where the tilted camera meets the plane on its own side
  // of the origin. A record left at zero would fail.
  EXPECT_GT(want.z, 0.0f);
  EXPECT_EQ(v->camera->width, 200);
  EXPECT_EQ(mouse(ZN_EVENT_MOUSE_RELEASED, ZN_BUTTON_LEFT, 100, 80), 1);
  EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_ENDED);
  EXPECT_EQ(v->buttonDown, 0);
  zn::unRef(c);
}

TEST_F(View, KeysCloseAndCancel) {
  znInteractor *i = push();
  EXPECT_EQ(key(5), 0);
  EXPECT_EQ(key(3), 1);
  EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_CLOSED);
  // The closed interactor still gets the next key, which moves it on to cancelled.
  EXPECT_EQ(key(20), 1);
  EXPECT_EQ(ZN_CALL(i, getState), ZN_IA_CANCELLED);
}

// The view holds one reference to its camera; a new one replaces it.
TEST_F(View, SetCamera) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  zntest::SignalRecorder rec;
  // The recorder listens to the camera the view made itself; its one signal shows that the view
  // held the last reference.
  rec.listen(v->camera, "destroyed", 1);
  ZN_CALL(v, setCamera, c);
  EXPECT_EQ(rec.log().size(), 1u);
  EXPECT_EQ(v->camera, c);
  // One reference belongs to the test, one to the view. Setting the same camera again must leave
  // the count at 2.
  EXPECT_EQ(c->refcnt, 2);
  ZN_CALL(v, setCamera, c);
  EXPECT_EQ(c->refcnt, 2);
}

// A destroyed view is no longer the current one.
TEST_F(View, DestroyedViewIsNotCurrent) {
  ZN_CALL(scene, setCur3dView, v);
  zn::unRef(v);
  v = nullptr;
  EXPECT_EQ(scene->cur3dView, nullptr);
  zn3dView *other = zn3dView_ctor(nullptr, 1);
  ZN_CALL(scene, setCur3dView, other);
  zn3dView *third = zn3dView_ctor(nullptr, 1);
  // The third view was never current, so its end must not clear the entry of another.
  zn::unRef(third);
  EXPECT_EQ(scene->cur3dView, other);
  zn::unRef(other);
}

using ViewDeath = View;
TEST_F(ViewDeath, WidgetsCannotBeCloned) {
  // The death check runs in a child process, so v is still alive here for TearDown to release.
  EXPECT_DEATH(zn::duplicate(v), "znWidget::clone - Widgets Cannot be Cloned");
}

TEST(ViewDeathWithoutScene, NeedsASceneManager) {
  ASSERT_EQ(zn::sceneManager(), nullptr);
  EXPECT_DEATH(zn3dView_ctor(nullptr, 1), "zn3dView::create - No Scene Manager Instance Found");
}

}  // namespace
