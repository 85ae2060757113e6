// Object streams as a hostile file tries them: every class reads back what it
// wrote, arrays without an element size, counts of elements that write
// nothing, and writes that the stream only refuses when it is flushed.
#include <gtest/gtest.h>

#include <string>

#include "zncore/zncore.h"
#include "znroundtrip.h"
#include "zntest.h"

using Bytes = std::string;

namespace {

std::string dir() {
  static std::string d = zntest::freshDir("objstream-read");
  return d;
}

Bytes field(const char *name) {
  Bytes f(100, '\0');
  memcpy(&f[0], name, strlen(name));
  return f;
}
Bytes frame(const char *name) { return field(name) + Bytes("\1\0\0\0", 4); }
Bytes textFrame(const char *name) { return field(name) + "\n1\n"; }

Bytes intBytes(int32_t v) { return Bytes(reinterpret_cast<const char *>(&v), 4); }

// The object read from the given bytes (quietly), or none.
znBaseClass *readBytes(bool text, const Bytes &bytes) {
  std::string path = dir() + "/in";
  FILE *out = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), out);
  fclose(out);
  testing::internal::CaptureStdout();
  znBaseClass *o = zntest::readStream(text, path);
  testing::internal::GetCapturedStdout();
  return o;
}

}  // namespace

TEST(ObjectStreamRead, EveryRegisteredClassReadsBackWhatItWrote) {
  testing::internal::CaptureStdout();
  zntest::expectEveryClassRoundTrips(dir());
  testing::internal::GetCapturedStdout();
}

// A plain znArray has no element size: a count of 0 reads back as an empty
// array, any other count fails the read; nothing stops the program.
TEST(ObjectStreamRead, ArrayWithoutAnElementSize) {
  for (bool text : {false, true}) {
    Bytes empty = text ? textFrame("znArray") + "0\n" : frame("znArray") + intBytes(0);
    znBaseClass *o = readBytes(text, empty);
    ASSERT_NE(o, nullptr) << text;
    EXPECT_STREQ(zn::className(o), "znArray");
    EXPECT_EQ(static_cast<znArray *>(o)->size, 0);
    EXPECT_EQ(static_cast<znArray *>(o)->data, nullptr);
    zn::unRef(o);
  }
  for (int32_t count : {1, 3, -1})
    EXPECT_EQ(readBytes(false, frame("znArray") + intBytes(count) + Bytes(16, 'x')), nullptr)
        << count;
  EXPECT_EQ(readBytes(true, textFrame("znArray") + "2\n"), nullptr);
}

// References write nothing of their own: the count alone says how many come
// back, each holding nothing. Binary and text writes of what was read give
// the bytes first written.
TEST(ObjectStreamRead, ReferenceArraysReadBackTheirCount) {
  znReferenceArray *arr = znReferenceArray_ctor(nullptr, 1);
  znReference *r = znReference_ctor(nullptr, 1);
  for (int i = 0; i < 3; i++) ZN_CALL(arr, pushBack, r);
  testing::internal::CaptureStdout();
  zntest::expectRoundTrip(arr, dir());
  testing::internal::GetCapturedStdout();
  std::string bytes;
  ASSERT_TRUE(zntest::writeStream(false, arr, dir() + "/refs.bin", &bytes));
  EXPECT_EQ(bytes, frame("znReferenceArray") + intBytes(3));
  auto *back = static_cast<znReferenceArray *>(readBytes(false, bytes));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->size, 3);
  for (int32_t i = 0; i < 3; i++)
    EXPECT_EQ(static_cast<znReference *>(ZN_CALL(back, getAt, i))->ptr, nullptr);
  zn::unRef(back);
  zn::unRef(arr);
  zn::unRef(r);
}

// A count of elements that write nothing is bounded, so that a hostile count
// cannot exhaust memory; elements that write bytes still need them.
TEST(ObjectStreamRead, CountsOfElementsThatWriteNothingAreBounded) {
  struct {
    const char *name;
    int32_t count;
    bool read;
  } cases[] = {
      {"znReferenceArray", ZN_ARRAY_MAX_EMPTY_ELEMENTS, true},
      {"znReferenceArray", ZN_ARRAY_MAX_EMPTY_ELEMENTS + 1, false},
      {"znReferenceArray", INT32_MAX, false},
      {"znLinkArray", 5, false},  // a link writes its id: 4 bytes each
  };
  for (auto &c : cases) {
    znBaseClass *o = readBytes(false, frame(c.name) + intBytes(c.count) + Bytes(4, '\0'));
    EXPECT_EQ(o != nullptr, c.read) << c.name << " " << c.count;
    if (o) {
      EXPECT_EQ(static_cast<znArray *>(o)->size, c.count);
      zn::unRef(o);
    }
  }
  Bytes text = textFrame("znReferenceArray");
  std::string over = std::to_string(ZN_ARRAY_MAX_EMPTY_ELEMENTS + 1);
  EXPECT_EQ(readBytes(true, text + over + "\n"), nullptr);
  znBaseClass *o = readBytes(true, text + "2\n");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(static_cast<znArray *>(o)->size, 2);
  zn::unRef(o);
}

// On a full device the buffered bytes fail only when flushed: writeObject
// flushes and answers 0, in both forms.
TEST(ObjectStreamWrite, FullDeviceIsAFailure) {
  znString *s = znString_ctor(nullptr, 1);
  ZN_CALL(s, set, "abc");
  for (bool text : {false, true}) {
    znFile *f = zntest::streamFile(text);
    ASSERT_EQ(ZN_CALL(f, open, "/dev/full", "w"), 1);
    EXPECT_EQ(zn::ops<znBaseClass>()->writeObject(znBaseClassClass_Instance(), s, f), 0) << text;
    zn::unRef(f);
  }
  zn::unRef(s);
}

// The text writeBuf answers the size only when every byte and the line end
// were written.
TEST(ObjectStreamWrite, TextWriteBufReportsAShortWrite) {
  znFile *f = zntest::streamFile(true);
  ASSERT_EQ(ZN_CALL(f, open, "/dev/full", "w"), 1);
  setvbuf(f->file, nullptr, _IONBF, 0);
  EXPECT_EQ(ZN_CALL(f, writeBuf, 3, "abc"), 0);
  zn::unRef(f);
  std::string path = dir() + "/buf.txt";
  f = zntest::streamFile(true);
  ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
  EXPECT_EQ(ZN_CALL(f, writeBuf, 3, "abc"), 3);
  zn::unRef(f);
  EXPECT_EQ(zntest::readFile(path), "abc\n");
}
