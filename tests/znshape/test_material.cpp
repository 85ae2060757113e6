// The material: defaults, its 68-byte record, partial reads, copies.
#include "shapetest.h"

using shapetest::at;

namespace {

// Made once per run and shared by the tests, so each of them writes under file names of its own.
std::string dir() {
  static std::string d = zntest::freshDir("material");
  return d;
}

// Reads the raw bytes as floats in the machine's own byte order; memcpy avoids any demand on
// alignment. Bytes beyond a multiple of four are dropped.
std::vector<float> floatsOf(const std::string &bytes) {
  std::vector<float> v(bytes.size() / 4);
  memcpy(v.data(), bytes.data(), v.size() * 4);
  return v;
}

}  // namespace

TEST(Material, NewRecordIsSeventeenFloats) {
  znMaterial *m = znMaterial_ctor(nullptr, 1);
  std::string bytes = shapetest::written(m, dir() + "/new.bin");
  // Four colours of four floats and then the scalar: color1, diffuse, color3, color4, scalar. That
  // is 4 * 16 + 4 = 68 bytes.
  EXPECT_EQ(floatsOf(bytes),
            (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  std::string text = shapetest::written<znTextFile>(m, dir() + "/new.txt");
  // The text form puts each float on its own line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17);
  zn::unRef(m);
}

TEST(Material, ShapeOverridesOnlyTheDiffuseColour) {
  znShape *s = znShape_ctor(nullptr, 1);
  znMaterial *m = s->material;
  const znFloatColor d = m->diffuse, c1 = m->color1, c4 = m->color4;
  // A material made on its own starts with a white diffuse colour; the one a new shape holds
  // differs from it in this field alone.
  EXPECT_EQ(std::vector<float>({d.r, d.g, d.b, d.a}), std::vector<float>({0.5f, 0.5f, 0.0f, 1.0f}));
  EXPECT_EQ(std::vector<float>({c1.r, c1.g, c1.b, c1.a}), std::vector<float>({0, 0, 0, 1}));
  EXPECT_EQ(std::vector<float>({c4.r, c4.g, c4.b, c4.a}), std::vector<float>({0, 0, 0, 0}));
  EXPECT_EQ(m->scalar, 0.0f);
  zn::unRef(s);
}

// A file ending after two colours: 0, the first two replaced, the rest kept.
TEST(Material, ShortReadKeepsTheLaterFields) {
  znMaterial *src = znMaterial_ctor(nullptr, 1);
  znFloatColor_set(&src->color1, 0.1f, 0.2f, 0.3f, 0.4f);
  znFloatColor_set(&src->diffuse, 0.5f, 0.6f, 0.7f, 0.8f);
  znFloatColor_set(&src->color3, 0.9f, 0.9f, 0.9f, 0.9f);
  src->scalar = 3.0f;
  std::string bytes = shapetest::written(src, dir() + "/full.bin");
  ASSERT_EQ(bytes.size(), 68u);
  znMaterial *m = znMaterial_ctor(nullptr, 1);
  // 32 bytes hold exactly color1 and diffuse. The read of color3 then fails, so it keeps the
  // constructor's (0, 0, 0, 1) and not the 0.9 of the source.
  EXPECT_EQ(shapetest::readBack(m, dir() + "/short.bin", bytes.substr(0, 32)), 0);
  EXPECT_EQ(m->color1.g, 0.2f);
  EXPECT_EQ(m->diffuse.a, 0.8f);
  EXPECT_EQ(m->color3.r, 0.0f);
  EXPECT_EQ(m->color3.a, 1.0f);
  EXPECT_EQ(m->scalar, 0.0f);
  // The same object can be read again after the failed read, and the full record then replaces
  // every field checked here.
  EXPECT_EQ(shapetest::readBack(m, dir() + "/all.bin", bytes), 1);
  EXPECT_EQ(m->color3.r, 0.9f);
  EXPECT_EQ(m->scalar, 3.0f);
  // The scalar comes last, behind four colours of 16 bytes each.
  EXPECT_EQ(at<float>(bytes, 64), 3.0f);
  zn::unRef(m);
  zn::unRef(src);
}

TEST(Material, CloneCopiesAndAssignCopiesNothing) {
  znMaterial *a = znMaterial_ctor(nullptr, 1);
  a->scalar = 2.0f;
  a->diffuse.r = 0.25f;
  znMaterial *c = zn::duplicate(a);
  EXPECT_EQ(c->scalar, 2.0f);
  EXPECT_EQ(c->diffuse.r, 0.25f);
  znMaterial *b = znMaterial_ctor(nullptr, 1);
  // The call answers 1 although b keeps its defaults, so the return value does not tell that
  // anything was copied; zn::duplicate is the way to get the values.
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(b), assign, a), 1);
  EXPECT_EQ(b->scalar, 0.0f);
  EXPECT_EQ(b->diffuse.r, 1.0f);
  for (znMaterial *m : {a, b, c}) zn::unRef(m);
}
