// Colours written to and read from binary and text files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zncolor/znclassmap.h"
#include "zncore/znfile.h"
#include "zncore/zntextfile.h"
#include "zntest.h"

// A file whose typed primitives fail from a given call on and count the
// calls that reached them.
struct tstFailingFile : znFile {};
ZN_PLAIN_VT(tstFailingFile, znFile);
ZN_PLAIN_CT(tstFailingFile);
ZN_DECLARE_CLASS(tstFailingFile, znFile)
ZN_DEFINE_CLASS(tstFailingFile)

static int failAt = 0, calls = 0;
// Counts the call, then succeeds while the count is below failAt. With failAt = 3, calls 1 and 2
// return 1, and call 3 and later ones return 0.
static int step() { return ++calls < failAt ? 1 : 0; }
static int writeInt(znFile *, int32_t) { return step(); }
// Stores 7 only on success, so a channel that was reached can be told from one still at its
// starting value.
static int readInt(znFile *, int32_t *v) { return step() ? (*v = 7, 1) : 0; }
static int writeFloat(znFile *, float) { return step(); }
static int readFloat(znFile *, float *v) { return step() ? (*v = 7.0f, 1) : 0; }
// Replaces just the four typed primitives that reading and writing colours goes through.
static void install(tstFailingFile_VT *vt, tstFailingFile_CT *) {
  vt->writeInt = writeInt;
  vt->readInt = readInt;
  vt->writeFloat = writeFloat;
  vt->readFloat = readFloat;
}

namespace {

// Opens the file on construction and closes it on destruction. The tests put writers in a block of
// their own so that the file is closed before it is read back.
template <class F>
struct OpenFile {
  F *f;
  OpenFile(const std::string &path, const char *mode) : f(zn::Traits<F>::ctor(nullptr, 1)) {
    // A non-fatal check, because GoogleTest's fatal assertions return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(ZN_CALL(static_cast<znFile *>(f), open, path.c_str(), mode));
  }
  ~OpenFile() {
    // Closing comes first, because the object may be gone once the reference is released.
    ZN_CALL(static_cast<znFile *>(f), close);
    zn::unRef(f);
  }
  // Returns the base type, so the same colour functions work on binary and text files and the
  // object's own primitives decide the format.
  znFile *get() { return f; }
};

bool same(const znIntColor &a, const znIntColor &b) { return znIntColor_isEqual(&a, &b) == 1; }
bool same(const znFloatColor &a, const znFloatColor &b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(ColorFiles, BinaryHoldsFourValuesEachInOrder) {
  // Negative values and values past 255 or 1.0 show that nothing is clamped on the way to the file
  // or back.
  const znIntColor ic{1, -2, 300, 255};
  const znFloatColor fc{0.25f, 0.5f, 1.5f, -1.0f};
  {
    OpenFile<znFile> out("colors.bin", "wb");
    EXPECT_EQ(znIntColor_write(out.get(), &ic), 1);
    EXPECT_EQ(znFloatColor_write(out.get(), &fc), 1);
  }
  std::string bytes = zntest::readFile("colors.bin");
  // Two colours of four values at four bytes each make 32 bytes, with no header or padding.
  ASSERT_EQ(bytes.size(), 32u);
  int32_t ints[4];
  float floats[4];
  // Copied out with memcpy, because the string's bytes need not be aligned for int or float.
  memcpy(ints, bytes.data(), 16);
  memcpy(floats, bytes.data() + 16, 16);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(ints[1], -2);
  EXPECT_EQ(ints[2], 300);
  EXPECT_EQ(ints[3], 255);
  EXPECT_EQ(floats[0], 0.25f);
  EXPECT_EQ(floats[3], -1.0f);

  OpenFile<znFile> in("colors.bin", "rb");
  znIntColor ic2{};
  znFloatColor fc2{};
  EXPECT_EQ(znIntColor_read(in.get(), &ic2), 1);
  EXPECT_EQ(znFloatColor_read(in.get(), &fc2), 1);
  EXPECT_TRUE(same(ic2, ic));
  EXPECT_TRUE(same(fc2, fc));
}

TEST(ColorFiles, TextHoldsOneLinePerChannel) {
  const znIntColor ic{10, 20, 30, 40};
  const znFloatColor fc{0.25f, 0.5f, 0.75f, 1.0f};
  {
    OpenFile<znTextFile> out("colors.txt", "w");
    EXPECT_EQ(znIntColor_write(out.get(), &ic), 1);
    EXPECT_EQ(znFloatColor_write(out.get(), &fc), 1);
  }
  // Floats are written with six decimals. These four are exact in that form, so they read back
  // equal.
  EXPECT_EQ(zntest::readFile("colors.txt"),
            "10\n20\n30\n40\n0.250000\n0.500000\n0.750000\n1.000000\n");
  OpenFile<znTextFile> in("colors.txt", "r");
  znIntColor ic2{};
  znFloatColor fc2{};
  EXPECT_EQ(znIntColor_read(in.get(), &ic2), 1);
  EXPECT_EQ(znFloatColor_read(in.get(), &fc2), 1);
  EXPECT_TRUE(same(ic2, ic));
  EXPECT_TRUE(same(fc2, fc));
}

// The k-th primitive fails: 0, and nothing after it is called.
TEST(ColorFiles, StopAtTheFirstFailure) {
  tstFailingFile *f = tstFailingFile_ctor(nullptr, 1);
  const znIntColor ic{1, 2, 3, 4};
  const znFloatColor fc{1, 2, 3, 4};
  // For k from 1 to 4 the k-th call fails. k = 5 is the case without a failure, since a colour
  // takes only four calls.
  for (int k = 1; k <= 5; k++) {
    int want = k == 5 ? 1 : 0, reached = k == 5 ? 4 : k;
    failAt = k;
    calls = 0;
    EXPECT_EQ(znIntColor_write(f, &ic), want) << k;
    EXPECT_EQ(calls, reached) << k;
    // The counter runs on across operations, so it is set back before each one.
    calls = 0;
    EXPECT_EQ(znFloatColor_write(f, &fc), want) << k;
    EXPECT_EQ(calls, reached) << k;

    znIntColor ir{0, 0, 0, 0};
    calls = 0;
    EXPECT_EQ(znIntColor_read(f, &ir), want) << k;
    EXPECT_EQ(calls, reached) << k;
    const int32_t *ich = &ir.r;
    // Channels before the failing one hold 7 and the rest are untouched: with k = 3, red and green
    // are 7, blue and alpha stay 0.
    for (int i = 0; i < 4; i++) EXPECT_EQ(ich[i], i < k - 1 ? 7 : 0) << k << " " << i;
    znFloatColor fr{0, 0, 0, 0};
    calls = 0;
    EXPECT_EQ(znFloatColor_read(f, &fr), want) << k;
    EXPECT_EQ(calls, reached) << k;
    const float *fch = &fr.r;
    for (int i = 0; i < 4; i++) EXPECT_EQ(fch[i], i < k - 1 ? 7.0f : 0.0f) << k << " " << i;
  }
  zn::unRef(f);
}

TEST(ColorFiles, ShortFilesAndReadOnlyFiles) {
  {
    OpenFile<znFile> out("short.bin", "wb");
    // Two integers make a file of eight bytes, half of what a colour needs.
    ZN_CALL(out.get(), writeInt, 5);
    ZN_CALL(out.get(), writeInt, 6);
  }
  {
    OpenFile<znFile> in("short.bin", "rb");
    znIntColor c{-1, -1, -1, -1};
    EXPECT_EQ(znIntColor_read(in.get(), &c), 0);
    // A failed read does not restore the colour: the two values that were found stay in it, so a
    // caller must check the result before using it.
    EXPECT_TRUE(same(c, znIntColor{5, 6, -1, -1}));
  }
  {
    OpenFile<znFile> in("short.bin", "rb");
    znFloatColor c{-1, -1, -1, -1};
    EXPECT_EQ(znFloatColor_read(in.get(), &c), 0);
    // Only blue and alpha are compared, as red and green now hold the bits of the integers 5 and 6
    // read as floats.
    EXPECT_EQ(c.b, -1.0f);
    EXPECT_EQ(c.a, -1.0f);
  }
  {
    OpenFile<znTextFile> in("short.bin", "r");  // no text numbers at all
    znIntColor c{-1, -1, -1, -1};
    EXPECT_EQ(znIntColor_read(in.get(), &c), 0);
    EXPECT_TRUE(same(c, znIntColor{-1, -1, -1, -1}));
  }
  // Writes to a file opened for reading fail at once and change nothing.
  const znIntColor ic{1, 2, 3, 4};
  const znFloatColor fc{1, 2, 3, 4};
  {
    OpenFile<znFile> ro("short.bin", "rb");
    EXPECT_EQ(znIntColor_write(ro.get(), &ic), 0);
    EXPECT_EQ(znFloatColor_write(ro.get(), &fc), 0);
  }
  {
    OpenFile<znTextFile> ro("short.bin", "r");
    EXPECT_EQ(znIntColor_write(ro.get(), &ic), 0);
    EXPECT_EQ(znFloatColor_write(ro.get(), &fc), 0);
  }
  // Still the eight bytes of the two integers, so none of the four failed writes reached the file.
  EXPECT_EQ(zntest::readFile("short.bin").size(), 8u);
}

}  // namespace
