// znVector3Tag: 3-vector attributes in a tag, their average and total.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "mathcheck.h"
#include "znmath/znclassmap.h"

namespace {
// Queries through the handle and hands back what was written. The -9 seed makes a call that leaves
// the buffer untouched differ from a zero result, and the returned pointer must be the caller's
// own buffer.
znVector3 result(znTag *t, const znTagHandle &h, bool average) {
  znVector3 out{-9, -9, -9};
  void *r = average ? ZN_CALL(t, getAverageValue, &h, &out) : ZN_CALL(t, getTotalValue, &h, &out);
  EXPECT_EQ(r, &out);
  return out;
}
}  // namespace

TEST(Vector3Tag, CreatedEmptyWithTypeThree) {
  znVector3Tag *v = znVector3Tag_ctor(nullptr, 1);
  EXPECT_EQ(v->type, 3);
  EXPECT_TRUE(zn::isA(v->values, "znVector3Array"));
  EXPECT_EQ(v->values->size, 0);
  EXPECT_EQ(v->cache, (znVector3{0, 0, 0}));
  EXPECT_EQ(v->dirty, 1);
  zn::unRef(v);
}

TEST(Vector3Tag, AverageAndTotal) {
  znTag *t = znTag_ctor(nullptr, 1);
  znTagHandle h{};
  znVector3 zero{0, 0, 0};
  ASSERT_EQ(ZN_CALL(t, insertNew, "p", znVector3Tag_ctor(nullptr, 1), &h, 1, 2, &zero), 1);
  EXPECT_EQ(h.type, 3);
  znVector3 a{1, 0, 0}, b{3, 2, 0};
  ZN_CALL(t, setValue, &h, 0, &a);
  ZN_CALL(t, setValue, &h, 1, &b);
  // Componentwise over two values: (1+3)/2 = 2, (0+2)/2 = 1, 0.
  EXPECT_EQ(result(t, h, true), (znVector3{2, 1, 0}));
  EXPECT_EQ(ZN_CALL(t, getByHandle, &h)->dirty, 0);
  EXPECT_EQ(result(t, h, false), (znVector3{4, 2, 0}));
  EXPECT_EQ(result(t, h, true), (znVector3{2, 1, 0}));
  // Every request computes: a value written behind the attribute's back counts.
  static_cast<znVector3 *>(ZN_CALL(t, getValues, &h)->data)[0] = {5, 0, 0};
  // 5+3 = 8 and 0+2 = 2; a total kept from the earlier request would still be 4, 2, 0.
  EXPECT_EQ(result(t, h, false), (znVector3{8, 2, 0}));
  // No values: both are zero.
  ASSERT_EQ(ZN_CALL(t, setNumValues, &h, 0, &zero), 1);
  EXPECT_EQ(result(t, h, true), zero);
  EXPECT_EQ(result(t, h, false), zero);
  // A float handle at the same index is refused.
  znTagHandle wrong{h.index, 2};
  // The index is valid, but type 2 does not match the attribute's 3, so null comes back instead of
  // the buffer.
  EXPECT_EQ(ZN_CALL(t, getTotalValue, &wrong, &a), nullptr);
  zn::unRef(t);
}

TEST(Vector3Tag, StreamsTwelveBytesPerValue) {
  znVector3Tag *v = znVector3Tag_ctor(nullptr, 1);
  znTag *t = znTag_ctor(nullptr, 1);
  znTagHandle h{};
  znVector3 one{1.5f, -2.0f, 0.25f};
  ASSERT_EQ(ZN_CALL(t, insertNew, "v", v, &h, 4, 1, &one), 1);
  std::string path = "vector3tag.bin";
  znFile *f = znFile_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
  EXPECT_EQ(ZN_CALL(v, write, f), 1);
  // There is no explicit close, so this release must put the bytes on disk before the ifstream
  // reads them.
  zn::unRef(f);
  // Expected layout: a zero-padded 32-byte name, four int32 in host byte order, then three floats,
  // 32 + 16 + 12 = 60 bytes.
  std::string want(32, '\0');
  want[0] = 'v';
  // The closing 4 and 1 are the numbers given to insertNew above.
  int32_t ints[4] = {3, 3, 4, 1};
  want.append(reinterpret_cast<const char *>(ints), sizeof ints);
  want.append(reinterpret_cast<const char *>(&one), sizeof one);
  std::ifstream in(path, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, want);
  zn::unRef(t);
}
