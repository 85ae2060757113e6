// Helpers of the scene-graph tests: a scene-manager fixture, boxes, pointer
// records and the renderers of a shape manager.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zngui/framedriver.h"
#include "znscgraph/znclassmap.h"
#include "znshape/shapetest.h"
#include "znshrend/znshpr.h"

namespace scenetest {

// A scene manager for the test; released after it.
class SceneTest : public testing::Test {
 protected:
  znSceneManager *scene = nullptr;
  znShapeManager *sm = nullptr;
  znIaManager *iam = nullptr;

  void SetUp() override {
    ASSERT_EQ(zn::sceneManager(), nullptr) << "a scene manager left over";
    scene = znSceneManager_ctor(nullptr, 1);
    sm = scene->shapeManager;
    iam = scene->iaManager;
  }
  void TearDown() override {
    if (zn::sceneManager()) zn::unRef(scene);
  }
};

// A box [-h, h]^3 (twelve triangles) placed at (x, y, z).
inline znShape *boxShape(float h, float x = 0, float y = 0, float z = 0) {
  znShape *s = shapetest::cube();
  for (int32_t i = 0; i < ZN_CALL(s, getNumPoints); i++) {
    znVector3 *p = ZN_CALL(s, getPoint, i);
    *p = znVector3{(p->x * 2 - 1) * h, (p->y * 2 - 1) * h, (p->z * 2 - 1) * h};
  }
  ZN_CALL(s, buildGeometry);
  znMatrix4 m = shapetest::translation(x, y, z);
  ZN_CALL(s, setMatrix, &m);
  return s;
}

// The renderers of the list, in order.
inline std::vector<znShapeRender *> renderers(znShapeManager *m) {
  std::vector<znShapeRender *> out;
  for (znListItem *it = ZN_CALL(m, getRenderer)->head; it; it = it->next)
    out.push_back(static_cast<znShapeRender *>(it->data));
  return out;
}

inline std::vector<znShape *> selection(znShapeManager *m) {
  std::vector<znShape *> out;
  for (znListItem *it = m->selection->head; it; it = it->next) out.push_back(static_cast<znShape *>(it->data));
  return out;
}

inline znPointerRecord record(znVector3 p1, znVector3 p3) { return znPointerRecord{p1, {}, p3, {}}; }

// A camera placed as a new view places its own (rotation about X by -0.2
// after a translation of (0, 0, 2)), sized for a w x h view.
inline znCamera *viewCamera(int32_t w, int32_t h) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  ZN_CALL(c, buildGeometry);
  const znVector3 o{0, 0, 0}, x{1, 0, 0};
  znMatrix4 rx, m, t = shapetest::translation(0, 0, 2);
  znM4_rotate(&rx, &o, &x, -0.2f);
  znM4_concat(&m, &rx, &t);
  ZN_CALL(c, setMatrix, &m);
  ZN_CALL(c, setAspectRatio, (float)w / (float)h);
  ZN_CALL(c, setSize, w, h);
  return c;
}

// Where the pick ray through the view pixel (x, y) meets the input plane.
inline znVector3 planePoint(znCamera *c, int32_t x, int32_t y) {
  znVector3 plane, view;
  ZN_CALL(c, map2DTo3D, x, y, &plane, &view);
  return plane;
}

// The frame driver with a main window and a scene manager made after it,
// which peeks the interaction manager on the window's "pulsing".
class SceneFrameTest : public testing::Test, public zntest::FrameDriver {
 protected:
  znSceneManager *scene = nullptr;
  znShapeManager *sm = nullptr;
  znIaManager *iam = nullptr;

  void SetUp() override {
    ASSERT_TRUE(openMainWindow(160, 120)) << "no off-screen OpenGL context";
    scene = znSceneManager_ctor(nullptr, 1);
    sm = scene->shapeManager;
    iam = scene->iaManager;
  }
  void TearDown() override {
    close();
    if (zn::sceneManager()) zn::unRef(scene);
  }
  zn3dView *view(int x, int y, int w, int h) { return zntest::widget<zn3dView>(x, y, w, h, main); }
  zntest::AppLook look;
};

}  // namespace scenetest
