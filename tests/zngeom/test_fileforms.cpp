// The box's file form: six floats in memory order, in binary and text files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zncore/zncore.h"
#include "zngeom/zngeom.h"
#include "zntest.h"

namespace {

// The static makes the directory on the first call only, so later calls return the same path
// without asking for a fresh one.
std::string dir() {
  static std::string d = zntest::freshDir("fileforms");
  return d;
}

// The caller owns the returned file and releases it with unRef. A failed open is recorded as a
// test failure, but the object is still returned.
znFile *open(bool text, const std::string &path, const char *mode) {
  znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, open, path.c_str(), mode), 1) << path;
  return f;
}

}  // namespace

TEST(AABBFile, WritesMinThenMaxAndReadsThemBack) {
  znAABB box;
  znAABB_set(&box, 1, 2, 3, 4, 5, 6);
  for (bool text : {false, true}) {
    std::string p = dir() + (text ? "/box.txt" : "/box.bin");
    znFile *f = open(text, p, "w");
    EXPECT_EQ(znAABB_write(f, &box), 1);
    ZN_CALL(f, close);
    if (text) {
      EXPECT_EQ(zntest::readFile(p),
                "1.000000\n3.000000\n5.000000\n2.000000\n4.000000\n6.000000\n");
    } else {
      const float want[6] = {1, 3, 5, 2, 4, 6};
      EXPECT_EQ(zntest::readFile(p), std::string((const char *)want, sizeof want));
    }
    // The same file object is reopened after close, so it must be reusable. The second read below
    // finds no floats left and returns 0.
    ASSERT_EQ(ZN_CALL(f, open, p.c_str(), "r"), 1);
    znAABB r = {};
    EXPECT_EQ(znAABB_read(f, &r), 1);
    EXPECT_EQ(memcmp(&r, &box, sizeof box), 0) << text;
    EXPECT_EQ(znAABB_read(f, &r), 0);
    zn::unRef(f);
  }
}

TEST(AABBFile, PartialReadAndRefusedWrite) {
  std::string p = dir() + "/short.bin";
  FILE *out = fopen(p.c_str(), "wb");
  // Four floats fill min and max.x only: the read reports failure yet keeps what it got, leaving
  // max.y and max.z at 8.
  const float four[4] = {-1, -2, -3, -4};
  fwrite(four, sizeof four, 1, out);
  fclose(out);
  znFile *f = open(false, p, "r");
  znAABB r = {{7, 7, 7}, {8, 8, 8}};
  EXPECT_EQ(znAABB_read(f, &r), 0);
  const float want[6] = {-1, -2, -3, -4, 8, 8};
  EXPECT_EQ(memcmp(&r, want, sizeof want), 0);
  EXPECT_EQ(znAABB_write(f, &r), 0);  // opened for reading
  zn::unRef(f);
}
