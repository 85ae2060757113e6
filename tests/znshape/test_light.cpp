// Lights: the stored float, the point light's circle and its renderer name.
#include <cmath>

#include "shapetest.h"

namespace {

// The static makes the folder on the first call; later calls reuse it together with the files
// already written there.
std::string dir() {
  static std::string d = zntest::freshDir("light");
  return d;
}

}  // namespace

TEST(Light, ParamTravelsWithTheShape) {
  znLight *l = znLight_ctor(nullptr, 1);
  EXPECT_EQ(l->lightParam, 0.5f);
  EXPECT_EQ(ZN_CALL(l, getNumPoints), 0);
  l->lightParam = 0.75f;
  // Three points are enough to give the shape's part of the record points and edges, so the float
  // is tested behind real data.
  znPo_makeCircle(l, 1, 3);
  std::string b = shapetest::written(l, dir() + "/light.bin");
  znShape *plain = znShape_ctor(nullptr, 1);
  znPo_makeCircle(plain, 1, 3);
  std::string shapeRecord = shapetest::written(plain, dir() + "/plain.bin");
  // The light's record is the shape's record followed by one 4-byte float, which is why the value
  // is read at size - 4.
  ASSERT_EQ(b.size(), shapeRecord.size() + 4);
  EXPECT_EQ(shapetest::at<float>(b, b.size() - 4), 0.75f);
  znLight *r = znLight_ctor(nullptr, 1);
  ASSERT_EQ(shapetest::readBack(r, dir() + "/light_in.bin", b), 1);
  EXPECT_EQ(r->lightParam, 0.75f);
  EXPECT_EQ(ZN_CALL(r, getNumEdges), 3);
  EXPECT_EQ(ZN_CALL(r, getPoint, 2)->x, ZN_CALL(l, getPoint, 2)->x);

  std::string text = shapetest::written<znTextFile>(l, dir() + "/light.txt");
  // Eight characters for the number and one for the line end make the 9 cut off here.
  EXPECT_EQ(text.substr(text.size() - 9), "0.750000\n");
  znLight *t = znLight_ctor(nullptr, 1);
  ASSERT_EQ(shapetest::readBack<znTextFile>(t, dir() + "/light_in.txt", text), 1);
  EXPECT_EQ(t->lightParam, 0.75f);

  // A read failing inside the shape's part never reaches the float; one
  // ending before it fails too.
  r->lightParam = 0.9f;
  EXPECT_EQ(shapetest::readBack(r, dir() + "/cut.bin", b.substr(0, 300)), 0);
  EXPECT_EQ(r->lightParam, 0.9f);
  // Two bytes short, the shape's part is complete but only half of the float is left.
  EXPECT_EQ(shapetest::readBack(r, dir() + "/cut.bin", b.substr(0, b.size() - 2)), 0);
  for (znShape *s : {(znShape *)l, plain, (znShape *)r, (znShape *)t}) zn::unRef(s);
}

TEST(Light, PointLightCircle) {
  znPointLight *p = znPointLight_ctor(nullptr, 1);
  EXPECT_EQ(p->lightParam, 0.5f);
  ASSERT_EQ(ZN_CALL(p, buildGeometry), 1);
  ASSERT_EQ(ZN_CALL(p, getNumPoints), 20);
  std::vector<std::pair<int32_t, int32_t>> loop;
  for (int32_t i = 0; i < 20; i++) {
    znVector3 *v = ZN_CALL(p, getPoint, i);
    EXPECT_NEAR(std::hypot(v->x, v->y), 0.02f, 1e-8f) << i;
    EXPECT_EQ(v->z, 0.0f);
    EXPECT_EQ(memcmp(v, ZN_CALL(p, getOrigPoint, i), sizeof *v), 0);
    // The remainder closes the loop: point 19 joins point 0.
    loop.push_back({i, (i + 1) % 20});
  }
  EXPECT_EQ(shapetest::edgesOf(p), loop);
  znVector3 first = *ZN_CALL(p, getPoint, 0);
  // The first point sits one step round the circle, not at angle 0: 2 pi / 20 is 18 degrees, so x
  // is about 0.951 * 0.02 = 0.019.
  EXPECT_FLOAT_EQ(first.x, cosf(6.2831855f / 20) * 0.02f);
  // Updating must replace the circle, not append to it: still 20 points, the same edges and the
  // same first point.
  ZN_CALL(p, updateShape);
  EXPECT_EQ(ZN_CALL(p, getNumPoints), 20);
  EXPECT_EQ(shapetest::edgesOf(p), loop);
  EXPECT_EQ(memcmp(ZN_CALL(p, getPoint, 0), &first, sizeof first), 0);
  zn::unRef(p);
}
