// The clip-rectangle stack and the rectangle array: values by copy, byte
// comparison.
#include <gtest/gtest.h>

#include <cstring>

#include "zngraphics/znclassmap.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, because a memcmp-style function promises only the
// sign of its result, not its size.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(ClipRectStack, HoldsCopiesLastInFirstOut) {
  znClipRectStack *s = znClipRectStack_ctor(nullptr, 1);
  EXPECT_EQ(s->elemsize, (int32_t)sizeof(znClipRect));
  EXPECT_EQ(s->byref, 0u);
  EXPECT_EQ(s->elemctor, nullptr);
  EXPECT_TRUE(ZN_CALL(s, isEmpty));
  znClipRect a, b;
  znClipRect_set(&a, 1, 2, 3, 4, 5, 6);
  znClipRect_set(&b, 7, 8, 9, 10, 11, 12);
  ZN_CALL(s, push, &a);
  ZN_CALL(s, push, &b);
  b.x = 99;  // the stack keeps its own copy
  auto *top = static_cast<znClipRect *>(ZN_CALL(s, getTop));
  EXPECT_EQ(top->x, 7);
  EXPECT_EQ(top->oy, 12);
  EXPECT_EQ(ZN_CALL(s, getSize), 2);
  // Popping b uncovers a, which must match in all six fields, origin included.
  ZN_CALL(s, pop);
  top = static_cast<znClipRect *>(ZN_CALL(s, getTop));
  EXPECT_EQ(memcmp(top, &a, sizeof a), 0);
  ZN_CALL(s, pop);
  EXPECT_TRUE(ZN_CALL(s, isEmpty));
  zn::unRef(s);

  EXPECT_EQ(znClipRectStack_compare_func(&a, &a), 0);
  znClipRect c = a;
  c.oy += 1;  // the last field counts too
  EXPECT_NE(znClipRectStack_compare_func(&a, &c), 0);
  // Swapping the arguments must flip the sign, otherwise a sort using this function would have no
  // consistent order.
  EXPECT_EQ(sign(znClipRectStack_compare_func(&a, &c)),
            -sign(znClipRectStack_compare_func(&c, &a)));
}

TEST(RectArray, ValuesComparedByTheirBytes) {
  znRectArray *arr = znRectArray_ctor(nullptr, 1);
  EXPECT_EQ(arr->elemsize, (int32_t)sizeof(znRect));
  EXPECT_EQ(arr->byref, 0u);
  EXPECT_EQ(arr->cmpf, &znRectArray_compare_func);
  const znRect rects[] = {{5, 0, 1, 1}, {1, 2, 3, 4}, {1, 2, 3, 5}, {0, 9, 9, 9}};
  // r is a loop local that is gone after each pass, so the array has to store the value and not
  // the address.
  for (znRect r : rects) ZN_CALL(arr, pushBack, &r);
  EXPECT_EQ(arr->size, 4);
  znRect want = {1, 2, 3, 5};
  auto *found = static_cast<znRect *>(ZN_CALL(arr, find, &want));
  ASSERT_NE(found, nullptr);
  // The match points into the array's own storage. Elements 1 and 2 differ only in h (4 and 5), so
  // landing on index 2 shows the last field is compared.
  EXPECT_EQ(found, static_cast<znRect *>(ZN_CALL(arr, getAt, 2)));
  znRect missing = {1, 2, 3, 6};
  EXPECT_EQ(ZN_CALL(arr, find, &missing), nullptr);
  // Sorting by the same function orders the raw bytes.
  ZN_CALL(arr, sort, &znRectArray_compare_func);
  // The strict less-than holds because the four rectangles are distinct; a duplicate would compare
  // as 0 and fail. Byte order agrees with numeric order only for small non-negative values: on a
  // little-endian machine 256 sorts before 1.
  for (int i = 0; i + 1 < arr->size; i++)
    EXPECT_LT(memcmp(ZN_CALL(arr, getAt, i), ZN_CALL(arr, getAt, i + 1), sizeof(znRect)), 0) << i;
  EXPECT_EQ(znRectArray_compare_func(&rects[1], &rects[1]), 0);
  EXPECT_NE(znRectArray_compare_func(&rects[1], &rects[2]), 0);
  zn::unRef(arr);
}

}  // namespace
