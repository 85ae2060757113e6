// Matrices over a two-level tree, transforms in both modes, point spaces.
#include <cmath>

#include "shapetest.h"

using shapetest::translation;

namespace {

// A tolerance of 0 demands equal elements, for matrices that are copied and not computed.
void expectMatrix(const znMatrix4 &a, const znMatrix4 &b, float tol = 1e-6f) {
  for (int i = 0; i < 16; i++) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

void expectVec(const znVector3 &v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

// A turn by a radians about the Z axis through the origin.
znMatrix4 rotationZ(float a) {
  znMatrix4 m;
  znVector3 o = {0, 0, 0}, z = {0, 0, 1};
  znM4_rotate(&m, &o, &z, a);
  return m;
}

// A parent placed at (px, 0, 0) with a child placed at (cx, 0, 0).
std::pair<znShape *, znShape *> placedPair(float px, float cx) {
  znShape *p = znShape_ctor(nullptr, 1), *c = znShape_ctor(nullptr, 1);
  ZN_CALL(p, addChild, c);
  // setMatrix takes a place in the world, and the child's local matrix follows from it and the
  // parent. The parent therefore has to be placed first: for (1, 3) the other order would carry
  // the child on to x = 4.
  znMatrix4 m = translation(px, 0, 0);
  ZN_CALL(p, setMatrix, &m);
  m = translation(cx, 0, 0);
  ZN_CALL(c, setMatrix, &m);
  return {p, c};
}

}  // namespace

TEST(ShapeMatrix, WithoutParent) {
  znShape *s = znShape_ctor(nullptr, 1);
  znMatrix4 m = translation(1, 2, 3);
  znMatrix4 r = rotationZ(0.3f), mr;
  znM4_concat(&mr, &m, &r);
  ZN_CALL(s, setMatrix, &mr);
  expectMatrix(s->localMatrix, mr, 0);
  expectMatrix(s->absMatrix, mr, 0);
  // Without a parent the local and absolute frames are one, so their inverses must be equal too.
  expectMatrix(s->invAbsMatrix, s->invLocalMatrix, 0);
  expectVec(s->position, 1, 2, 3);
  expectVec(s->rotation, 0, 0, 0.3f);
  expectVec(s->scale, 1, 1, 1);
  // The argument lies inside the shape that the call writes to, so the result must not depend on
  // reading it after it has been overwritten.
  ZN_CALL(s, setMatrix, &s->absMatrix);  // its own matrix as the argument
  expectMatrix(s->localMatrix, mr, 0);
  zn::unRef(s);
}

// Parent at (1, 0, 0), child placed at (3, 0, 0): local (2, 0, 0); moving
// the parent to (5, 0, 0) carries the child to (7, 0, 0).
TEST(ShapeMatrix, ParentAndChild) {
  auto [p, c] = placedPair(1, 3);
  expectMatrix(c->localMatrix, translation(2, 0, 0));
  expectMatrix(c->absMatrix, translation(3, 0, 0));
  znMatrix4 m = translation(5, 0, 0);
  ZN_CALL(p, setMatrix, &m);
  expectMatrix(c->localMatrix, translation(2, 0, 0));
  expectMatrix(c->absMatrix, translation(7, 0, 0));
  expectMatrix(c->invAbsMatrix, translation(-7, 0, 0));
  expectVec(c->position, 7, 0, 0);
  expectVec(c->csys.origin, 7, 0, 0);

  // Own frame: the turn keeps the place. World: it swings about the origin.
  znTransformRecord turn = {rotationZ(0.2f), 1};
  // Mode 1 multiplies the turn on the right of the absolute matrix, so the origin stays at x = 7.
  // The parent has not moved, so the local matrix becomes translation(2, 0, 0) times the turn.
  EXPECT_EQ(ZN_CALL(c, transform, &turn), 1);
  expectVec(c->position, 7, 0, 0, 1e-5f);
  expectVec(c->rotation, 0, 0, 0.2f, 1e-6f);
  expectMatrix(c->localMatrix, [&] {
    znMatrix4 l, t = translation(2, 0, 0), r = rotationZ(0.2f);
    znM4_concat(&l, &t, &r);
    return l;
  }());
  // Mode 2 multiplies on the left: the place (7, 0, 0) swings to about (6.86, 1.39, 0) and the
  // angles add up to 0.4.
  turn.mode = 2;
  ZN_CALL(c, transform, &turn);
  expectVec(c->position, 7 * cosf(0.2f), 7 * sinf(0.2f), 0, 1e-5f);
  expectVec(c->rotation, 0, 0, 0.4f, 1e-6f);
  znMatrix4 before = c->absMatrix;
  // A mode other than those two answers 0 and must leave the matrix untouched.
  turn.mode = 3;
  EXPECT_EQ(ZN_CALL(c, transform, &turn), 0);
  expectMatrix(c->absMatrix, before, 0);
  zn::unRef(p);
}

TEST(ShapeMatrix, ScaleAndAxes) {
  znShape *s = znShape_ctor(nullptr, 1);
  znMatrix4 m = translation(0, 1, 0);
  znM4_scale(&m, 2, 2, 2);
  ZN_CALL(s, setMatrix, &m);
  expectVec(s->scale, 2, 2, 2);
  // The axes of csys carry the scale, so their length is 2 and not 1.
  EXPECT_FLOAT_EQ(znV3_length(&s->csys.X), 2.0f);
  EXPECT_FLOAT_EQ(znV3_length(&s->csys.Z), 2.0f);
  znCSys cs;
  znCSys_default(&cs);
  // This sets csys alone, which from here on no longer agrees with the matrices.
  EXPECT_EQ(ZN_CALL(s, setCoordSys, &cs), 1);
  EXPECT_EQ(s->csys.X.x, 1.0f);
  EXPECT_EQ(s->scale.x, 2.0f);  // matrices untouched
  zn::unRef(s);
}

// Space codes as a table: each step's answer and where a point is after it.
TEST(ShapeMatrix, PointSpaces) {
  // The shape stands at x = 13 in the world and at 13 - 10 = 3 within its parent.
  auto [p, s] = placedPair(10, 13);
  shapetest::setPoints(s, {{1, 0, 0}});
  struct Step {
    int32_t space, answer, pointSpace;
    float x;
  } steps[] = {{2, 1, 2, 14}, {2, 2, 2, 14}, {1, 2, 1, 1}, {3, 1, 3, 4},
               {7, 0, 3, 4},  {1, 3, 1, -9}, {2, 1, 2, 4}};
  // The steps build on each other, so their order matters. The answer is the space the points were
  // in before. From x = 1, space 2 gives 1 + 13 = 14, asking for it again changes nothing, space 1
  // brings back 1 and space 3 gives 1 + 3 = 4. The unknown code 7 answers 0 and moves nothing.
  for (const Step &st : steps) {
    EXPECT_EQ(ZN_CALL(s, mapToSpace, st.space), st.answer) << "to " << st.space;
    EXPECT_EQ(s->pointSpace, st.pointSpace);
    EXPECT_NEAR(ZN_CALL(s, getPoint, 0)->x, st.x, 1e-5f) << "to " << st.space;
  }
  // The table ends in space 2, so that is the answer here, and the next call answers 1.
  EXPECT_EQ(ZN_CALL(s, mapToLocalSpace), 2);
  EXPECT_EQ(ZN_CALL(s, mapToAbsoluteSpace), 1);
  znMatrix4 m = translation(1, 1, 1);
  EXPECT_EQ(ZN_CALL(s, transformAllPoints, &m), 1);
  zn::unRef(p);
}
