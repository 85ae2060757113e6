// The typed arrays of 3-vectors and segments.
#include <gtest/gtest.h>

#include "znmath/znclassmap.h"

// Pushes vectors and reads the storage back as plain floats, then checks the element sizes: 12
// bytes for a vector, 24 for a segment.
TEST(Vector3Array, HoldsContiguousFloatsComparedBytewise) {
  znVector3Array *a = znVector3Array_ctor(nullptr, 1);
  znVector3 p{1, 2, 3}, q{4, 5, 6};
  ZN_CALL(static_cast<znArray *>(a), pushBack, &p);
  ZN_CALL(static_cast<znArray *>(a), pushBack, &q);
  ASSERT_EQ(a->size, 2);
  EXPECT_EQ(a->elemsize, 12);
  const float *f = static_cast<const float *>(a->data);
  for (int i = 0; i < 6; i++) EXPECT_EQ(f[i], (float)(i + 1));
  EXPECT_EQ(a->cmpf(&p, &p), 0);
  znVector3 negZero{-0.f, 2, 3}, zero{0.f, 2, 3};
  // As floats 0 and -0 are equal, but their sign bits differ.
  EXPECT_NE(a->cmpf(&negZero, &zero), 0);
  EXPECT_EQ(zn::v3At(a, 1)->z, 6.f);
  zn::unRef(a);

  znLineArray *l = znLineArray_ctor(nullptr, 1);
  EXPECT_EQ(l->elemsize, 24);
  zn::unRef(l);
}
