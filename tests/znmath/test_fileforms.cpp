// File forms of the math value types: the bytes written in binary and text
// files, round trips, and reads and writes that fail part way.
#include <gtest/gtest.h>

#include <string>

#include "mathcheck.h"
#include "zncore/zncore.h"
#include "zntest.h"

using Bytes = std::string;

namespace {

std::string dir() {
  static std::string d = zntest::freshDir("fileforms");
  return d;
}

// A binary or text file opened on a path; released at the end of the scope.
struct Open {
  znFile *f;
  Open(bool text, const std::string &path, const char *mode) {
    f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    EXPECT_EQ(ZN_CALL(f, open, path.c_str(), mode), 1) << path;
  }
  ~Open() { zn::unRef(f); }
  operator znFile *() const { return f; }
};

std::string path(bool text, const char *name) {
  return dir() + "/" + name + (text ? ".txt" : ".bin");
}

Bytes floats(std::initializer_list<float> v) {
  Bytes b;
  for (float f : v) b.append(reinterpret_cast<const char *>(&f), 4);
  return b;
}

Bytes lines(std::initializer_list<const char *> v) {
  Bytes b;
  for (const char *s : v) b += std::string(s) + "\n";
  return b;
}

// Writes bytes to a file of their own for reading.
std::string stored(const Bytes &bytes, const char *name) {
  std::string p = dir() + "/" + name;
  FILE *f = fopen(p.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return p;
}

}  // namespace

TEST(FileForms, Vector3WritesXYZAndReadsThemBack) {
  const znVector3 v = {1.5f, -2, 0.25f};
  for (bool text : {false, true}) {
    std::string p = path(text, "v3");
    {
      Open f(text, p, "w");
      EXPECT_EQ(znV3_write(f, &v), 1);
    }
    EXPECT_EQ(zntest::readFile(p),
              text ? lines({"1.500000", "-2.000000", "0.250000"}) : floats({1.5f, -2, 0.25f}))
        << text;
    Open f(text, p, "r");
    znVector3 r = {9, 9, 9};
    EXPECT_EQ(znV3_read(f, &r), 1);
    EXPECT_EQ(r, v);
    EXPECT_EQ(znV3_read(f, &r), 0);  // at the end
    EXPECT_EQ(r, v);
  }
}

TEST(FileForms, Vector3ReadStopsAtTheFirstFailure) {
  struct {
    bool text;
    Bytes bytes;
  } cases[] = {{false, floats({4}) + "\1\2"}, {true, "4.000000\nnot a number\n"}};
  for (auto &c : cases) {
    Open f(c.text, stored(c.bytes, "short"), "r");
    znVector3 r = {7, 8, 9};
    EXPECT_EQ(znV3_read(f, &r), 0);
    EXPECT_EQ(r, (znVector3{4, 8, 9})) << c.text;
  }
}

// A stream opened for reading only refuses every write.
TEST(FileForms, WritesToAReadOnlyFileFail) {
  const znVector3 v = {1, 2, 3};
  znMatrix4 m = m4_identy;
  znCSys cs;
  znCSys_default(&cs);
  for (bool text : {false, true}) {
    Open f(text, stored("", "ro"), "r");
    EXPECT_EQ(znV3_write(f, &v), 0) << text;
    EXPECT_EQ(znM4_write(f, &m), 0) << text;
    EXPECT_EQ(znCSys_write(f, &cs), 0) << text;
  }
}

TEST(FileForms, Matrix4InStorageOrder) {
  znMatrix4 m;
  for (int i = 0; i < 16; ++i) m.m[i] = (float)i * 0.5f - 1;
  Bytes bin;
  for (float f : m.m) bin += floats({f});
  for (bool text : {false, true}) {
    std::string p = path(text, "m4");
    {
      Open f(text, p, "w");
      EXPECT_EQ(znM4_write(f, &m), 1);
    }
    Bytes got = zntest::readFile(p);
    if (text) {
      Bytes head = lines({"-1.000000", "-0.500000", "0.000000"});
      EXPECT_EQ(got.substr(0, head.size()), head);
      EXPECT_EQ(got.substr(got.size() - 9), "6.500000\n");
    } else {
      EXPECT_EQ(got, bin);
    }
    Open f(text, p, "r");
    znMatrix4 r = {};
    EXPECT_EQ(znM4_read(f, &r), 1);
    EXPECT_EQ(r, m) << text;
  }
  // Five floats: the rest of the matrix is untouched.
  Open f(false, stored(floats({1, 2, 3, 4, 5}), "m4short"), "r");
  znMatrix4 r = m4_identy;
  EXPECT_EQ(znM4_read(f, &r), 0);
  EXPECT_EQ(r, rows({1, 5, 0, 0,  //
                     2, 1, 0, 0,  //
                     3, 0, 1, 0,  //
                     4, 0, 0, 1}));
}

TEST(FileForms, CSysWritesOriginYXZ) {
  znCSys cs;
  znCSys_default(&cs);
  for (bool text : {false, true}) {
    std::string p = path(text, "csys");
    {
      Open f(text, p, "w");
      EXPECT_EQ(znCSys_write(f, &cs), 1);
    }
    EXPECT_EQ(zntest::readFile(p),
              text ? lines({"0.000000", "0.000000", "0.000000", "0.000000", "1.000000", "0.000000",
                            "1.000000", "0.000000", "0.000000", "0.000000", "0.000000", "1.000000"})
                   : floats({0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1}));
    Open f(text, p, "r");
    znCSys r;
    memset(&r, 0, sizeof r);
    EXPECT_EQ(znCSys_read(f, &r), 1);
    EXPECT_TRUE(sameBits(&r, &cs, sizeof cs)) << text;
  }
}

TEST(FileForms, CSysRoundTripOfABuiltFrame) {
  // A frame with exact binary fractions survives the six-decimal text form.
  znCSys cs = {{1, 2, 3}, {0, 0, -1}, {0.5f, 0.25f, 0}, {-0.125f, 1, 0}};
  for (bool text : {false, true}) {
    std::string p = path(text, "csys2");
    {
      Open f(text, p, "w");
      EXPECT_EQ(znCSys_write(f, &cs), 1);
    }
    Open f(text, p, "r");
    znCSys r = {};
    EXPECT_EQ(znCSys_read(f, &r), 1);
    EXPECT_TRUE(sameBits(&r, &cs, sizeof cs)) << text;
  }
  // Origin and the first float of Y only: X and Z keep their values.
  Open f(false, stored(floats({1, 2, 3, 4}), "csysshort"), "r");
  znCSys r;
  znCSys_default(&r);
  EXPECT_EQ(znCSys_read(f, &r), 0);
  EXPECT_EQ(r.origin, (znVector3{1, 2, 3}));
  EXPECT_EQ(r.Y, (znVector3{4, 1, 0}));
  EXPECT_EQ(r.X, (znVector3{1, 0, 0}));
  EXPECT_EQ(r.Z, (znVector3{0, 0, 1}));
}
