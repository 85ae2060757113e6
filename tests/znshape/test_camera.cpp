// The camera: projection after a build and after an aspect change, the
// gizmo, sizes, and window points mapped into camera space and onto the
// input plane.
#include <cmath>

#include "shapetest.h"

namespace {

float at(const znMatrix4 &m, int row, int col) { return m.m[col * 4 + row]; }

// A camera built, then placed at pos and turned about X by angle.
znCamera *placedCamera(znVector3 pos, float angle) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  ZN_CALL(c, buildGeometry);
  znMatrix4 t = shapetest::translation(pos.x, pos.y, pos.z), r, m;
  znVector3 o = {0, 0, 0}, x = {1, 0, 0};
  znM4_rotate(&r, &o, &x, angle);
  znM4_concat(&m, &t, &r);
  ZN_CALL(c, setMatrix, &m);
  ZN_CALL(c, setSize, 640, 480);
  return c;
}

}  // namespace

TEST(Camera, NewCamera) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  EXPECT_EQ(memcmp(&c->projection, &m4_identy, sizeof m4_identy), 0);
  EXPECT_EQ(memcmp(&c->invProjection, &m4_identy, sizeof m4_identy), 0);
  EXPECT_EQ(std::vector<float>({c->left, c->top, c->right, c->bottom, c->fov, c->near, c->far,
                                c->aspect}),
            std::vector<float>({-1, 1, 1, -1, 0.7853982f, 0.01f, 100, 1.3333334f}));
  EXPECT_EQ(c->width, 1);
  EXPECT_EQ(c->inputPlane.Y.z, -1.0f);
  EXPECT_EQ(c->inputPlane.Z.y, 1.0f);
  EXPECT_EQ(ZN_CALL(c, getNumPoints), 0);
  EXPECT_EQ(ZN_CALL(c, getChildCount), 0);
  zn::unRef(c);
}

TEST(Camera, BuildGivesProjectionAndGizmo) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(c, buildGeometry), 1);
  const znMatrix4 &p = c->projection;
  EXPECT_FLOAT_EQ(at(p, 0, 0), 1.8106602f);
  EXPECT_FLOAT_EQ(at(p, 1, 1), 2.4142137f);
  EXPECT_FLOAT_EQ(at(p, 2, 2), -1.0002f);
  EXPECT_FLOAT_EQ(at(p, 2, 3), -0.020002f);
  EXPECT_EQ(at(p, 3, 2), -1.0f);
  EXPECT_EQ(at(p, 3, 3), 0.0f);
  EXPECT_EQ(at(p, 0, 2), 0.0f);
  EXPECT_EQ(at(p, 1, 2), 0.0f);
  for (int r = 0; r < 4; r++)
    for (int col = 0; col < 4; col++)
      if ((r < 2 && col != r && col != 2) || (r >= 2 && col < 2)) {
        EXPECT_EQ(at(p, r, col), 0.0f) << r << "," << col;
      }
  EXPECT_FLOAT_EQ(c->top, 0.0041421354f);
  EXPECT_FLOAT_EQ(c->right, 0.0055228472f);
  EXPECT_EQ(c->left, -c->right);
  znMatrix4 id;
  znM4_concat(&id, &c->invProjection, &c->projection);
  for (int i = 0; i < 16; i++) EXPECT_NEAR(id.m[i], m4_identy.m[i], 1e-5f) << i;

  EXPECT_EQ(ZN_CALL(c, getNumPoints), 6);
  EXPECT_EQ(shapetest::edgesOf(c),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}));
  const float h = 0.08284271f, w = 0.11045696f;
  const float want[6][3] = {{0, 0, 0}, {-w, h, -0.2f}, {w, h, -0.2f}, {w, -h, -0.2f},
                            {-w, -h, -0.2f}, {0, 0, -0.4f}};
  for (int i = 0; i < 6; i++) {
    znVector3 *v = ZN_CALL(c, getPoint, i), *o = ZN_CALL(c, getOrigPoint, i);
    EXPECT_NEAR(v->x, want[i][0], 1e-7f) << i;
    EXPECT_NEAR(v->y, want[i][1], 1e-7f) << i;
    EXPECT_EQ(v->z, want[i][2]) << i;
    EXPECT_EQ(memcmp(v, o, sizeof *v), 0) << i;
  }
  auto *rect = static_cast<znShape *>(ZN_CALL(c, getChildAt, 0));
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(zn::isA(rect, "znPolyShape"));
  EXPECT_EQ(ZN_CALL(rect, getNumPoints), 4);
  EXPECT_EQ(shapetest::edgesOf(rect),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
  EXPECT_EQ(memcmp(ZN_CALL(rect, getPoint, 2), ZN_CALL(c, getPoint, 3), sizeof(znVector3)), 0);
  EXPECT_EQ(ZN_CALL(rect, getOrigPoint, 0)->x, -w);

  ZN_CALL(c, buildGeometry);  // every build adds a child
  EXPECT_EQ(ZN_CALL(c, getChildCount), 2);
  zn::unRef(c);
}

TEST(Camera, AspectChangeKeepsTheGizmo) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  ZN_CALL(c, buildGeometry);
  znVector3 corner = *ZN_CALL(c, getPoint, 1);
  ZN_CALL(c, setAspectRatio, 2.0f);
  EXPECT_EQ(c->aspect, 2.0f);
  EXPECT_EQ(c->right, 2 * c->top);
  EXPECT_FLOAT_EQ(at(c->projection, 0, 0), c->near / c->right);
  EXPECT_FLOAT_EQ(at(c->projection, 1, 1), 2.4142137f);
  EXPECT_EQ(memcmp(ZN_CALL(c, getPoint, 1), &corner, sizeof corner), 0);
  ZN_CALL(c, updateShape);
  EXPECT_NEAR(ZN_CALL(c, getPoint, 1)->x, -2 * 0.08284271f, 1e-7f);
  zn::unRef(c);
}

TEST(Camera, SizeNeverBelowOne) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  ZN_CALL(c, setSize, 0, -5);
  EXPECT_EQ(c->width, 1);
  EXPECT_EQ(c->height, 1);
  ZN_CALL(c, setSize, 640, 480);
  EXPECT_EQ(c->width, 640);
  EXPECT_EQ(c->height, 480);
  zn::unRef(c);
}

// Before any projection build the inverse is the identity: the view point
// is the device point itself.
TEST(Camera, MapBeforeTheBuild) {
  znCamera *c = znCamera_ctor(nullptr, 1);
  ZN_CALL(c, setSize, 200, 100);
  znVector3 plane, view;
  ZN_CALL(c, map2DTo3D, 150, 25, &plane, &view);
  EXPECT_EQ(std::vector<float>({view.x, view.y, view.z}), std::vector<float>({0.5f, 0.5f, 0}));
  zn::unRef(c);
}

// Above the ground looking straight down: the centre maps onto the -Z
// axis and hits the plane below; a lower pixel hits it too, at y = 0.
TEST(Camera, MapOntoTheInputPlane) {
  znCamera *c = placedCamera({1, 2, 0}, -1.5707964f);
  znVector3 plane, view;
  ZN_CALL(c, map2DTo3D, 320, 240, &plane, &view);
  EXPECT_NEAR(view.x, 0.0f, 1e-7f);
  EXPECT_NEAR(view.y, 0.0f, 1e-7f);
  EXPECT_LT(view.z, 0.0f);
  EXPECT_NEAR(view.z, -2 * c->near * c->far / (c->far + c->near), 1e-6f);  // depth 0
  EXPECT_NEAR(plane.x, 1.0f, 1e-5f);
  EXPECT_NEAR(plane.y, 0.0f, 1e-5f);
  EXPECT_NEAR(plane.z, 0.0f, 1e-4f);
  ZN_CALL(c, map2DTo3D, 100, 400, &plane, &view);
  EXPECT_NEAR(plane.y, 0.0f, 1e-5f);
  EXPECT_LT(plane.x, 1.0f);
  EXPECT_GT(plane.z, 0.0f);

  znCSys raised = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
  ZN_CALL(c, setInputplane, &raised);
  ZN_CALL(c, map2DTo3D, 320, 240, &plane, &view);
  EXPECT_NEAR(plane.y, 1.0f, 1e-5f);
  EXPECT_NEAR(plane.x, 1.0f, 1e-5f);
  zn::unRef(c);
}

// Looking level: the centre ray runs parallel to the ground and an upper
// pixel points away from it; both miss, answered as (0, 0, 0).
TEST(Camera, MissedPickIsZero) {
  znCamera *c = placedCamera({0, 1, 3}, 0.0f);
  znVector3 plane = {9, 9, 9}, view;
  ZN_CALL(c, map2DTo3D, 320, 240, &plane, &view);
  EXPECT_EQ(std::vector<float>({plane.x, plane.y, plane.z}), std::vector<float>({0, 0, 0}));
  plane = {9, 9, 9};
  ZN_CALL(c, map2DTo3D, 320, 10, &plane, &view);
  EXPECT_EQ(std::vector<float>({plane.x, plane.y, plane.z}), std::vector<float>({0, 0, 0}));
  ZN_CALL(c, map2DTo3D, 320, 470, &plane, &view);
  EXPECT_NEAR(plane.y, 0.0f, 1e-5f);
  EXPECT_LT(plane.z, 3.0f);
  zn::unRef(c);
}

// The camera travels as a shape: its record and its own fields by clone.
TEST(Camera, CloneAndStream) {
  znCamera *c = placedCamera({0, 1, 3}, 0.3f);
  ZN_CALL(c, setAspectRatio, 1.5f);
  znCamera *k = zn::duplicate(c);
  EXPECT_EQ(k->aspect, 1.5f);
  EXPECT_EQ(memcmp(&k->projection, &c->projection, sizeof c->projection), 0);
  EXPECT_EQ(ZN_CALL(k, getChildCount), 1);
  std::string dir = zntest::freshDir("camera");
  std::string b = shapetest::written(c, dir + "/cam.bin");
  znShape *plain = znShape_ctor(nullptr, 1);
  // Four point arrays of 6 and 5 edges more than an empty shape.
  EXPECT_EQ(b.size(), shapetest::written(plain, dir + "/plain.bin").size() + 4 * 6 * 12 + 5 * 8);
  znCamera *r = znCamera_ctor(nullptr, 1);
  ASSERT_EQ(shapetest::readBack(r, dir + "/cam_in.bin", b), 1);
  EXPECT_EQ(memcmp(&r->absMatrix, &c->absMatrix, sizeof c->absMatrix), 0);
  EXPECT_EQ(r->aspect, 1.3333334f);  // its own fields are not stored
  EXPECT_EQ(memcmp(&r->projection, &m4_identy, sizeof m4_identy), 0);
  for (znShape *s : {(znShape *)c, (znShape *)k, plain, (znShape *)r}) zn::unRef(s);
}
