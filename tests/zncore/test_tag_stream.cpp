// Tags and attributes in object streams: the bytes, the name fields, reading
// back, refused types, and handles.
#include <gtest/gtest.h>

#include <string>

#include "zncore/zncore.h"
#include "zntest.h"

using Bytes = std::string;

namespace {

std::string dir() {
  static std::string d = zntest::freshDir("tagstream");
  return d;
}

Bytes le(int32_t v) { return Bytes(reinterpret_cast<const char *>(&v), 4); }
Bytes lef(float v) { return Bytes(reinterpret_cast<const char *>(&v), 4); }
Bytes field(const char *text, size_t size) {
  Bytes f(size, '\0');
  memcpy(&f[0], text, strlen(text));
  return f;
}

// An object made in memory full of stale bytes.
template <class K>
K *inStaleMemory() {
  void *m = znm_alloc((int32_t)sizeof(K));
  memset(m, 0xCC, sizeof(K));
  return zn::Traits<K>::ctor(m, 1);
}

znFile *openFile(bool text, const std::string &path, const char *mode) {
  znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, open, path.c_str(), mode), 1);
  return f;
}

// What an object's write emits (the body, without the frame).
Bytes bodyOf(znBaseClass *o, bool text = false, int expect = 1) {
  std::string path = dir() + "/body";
  znFile *f = openFile(text, path, "w");
  EXPECT_EQ(ZN_CALL(o, write, f), expect);
  zn::unRef(f);
  return zntest::readFile(path);
}

// Reads the object's level from the bytes; returns read's result.
int readInto(znBaseClass *o, const Bytes &bytes, bool text = false, int64_t *left = nullptr) {
  std::string path = dir() + "/in";
  FILE *out = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), out);
  fclose(out);
  znFile *f = openFile(text, path, "r");
  int r = ZN_CALL(o, read, f);
  if (left) *left = (int64_t)bytes.size() - ZN_CALL(f, tell);
  zn::unRef(f);
  return r;
}

Bytes intAttribute(const char *name, int32_t flags, std::initializer_list<int32_t> values) {
  Bytes b = field(name, 32) + le(1) + le(1) + le(flags) + le((int32_t)values.size());
  for (int32_t v : values) b += le(v);
  return b;
}

// Tag "t" (uid 0x01020304) with an int attribute w = {7} (flags 0x10) and a
// float attribute f = {1.5, -2}.
znTag *sampleTag(znTagHandle *w = nullptr, znTagHandle *f = nullptr) {
  znTag *t = inStaleMemory<znTag>();
  ZN_CALL(t, setName, "t");
  ZN_CALL(t, setUid, 0x01020304u);
  znTagHandle hw, hf;
  EXPECT_EQ(ZN_CALL(t, insertNew, "w", inStaleMemory<znIntTag>(), &hw, 0x10, 1, znIntTagConst(7)), 1);
  EXPECT_EQ(ZN_CALL(t, insertNew, "f", inStaleMemory<znFloatTag>(), &hf, 1, 2, znFloatTagConst(1.5f)),
            1);
  float m2 = -2.0f;
  ZN_CALL(t, setValue, &hf, 1, &m2);
  if (w) *w = hw;
  if (f) *f = hf;
  return t;
}

const Bytes kSampleBody = le(0x01020304) + field("t", 80) + le(-1) + intAttribute("w", 0x10, {7}) +
                          field("f", 32) + le(2) + le(2) + le(1) + le(2) + lef(1.5f) + lef(-2.0f);

}  // namespace

TEST(TagStream, GoldenBytesOfATag) {
  znTag *t = sampleTag();
  EXPECT_EQ(bodyOf(t), kSampleBody);

  // Framed, then read back by name: a fresh tag has no attributes, so it
  // reads only the znRoot level and leaves the attributes in the stream.
  std::string path = dir() + "/framed";
  znFile *f = openFile(false, path, "w");
  auto *ops = zn::ops<znBaseClass>();
  ASSERT_EQ(ops->writeObject(znBaseClassClass_Instance(), t, f), 1);
  zn::unRef(f);
  Bytes framed = zntest::readFile(path);
  EXPECT_EQ(framed, field("znTag", 100) + le(1) + kSampleBody);
  f = openFile(false, path, "r");
  auto *back = static_cast<znTag *>(ops->readObject(znBaseClassClass_Instance(), f));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ZN_CALL(f, tell), 100 + 4 + 88);
  EXPECT_EQ(back->attributes, nullptr);
  EXPECT_EQ(back->uid, 0x01020304u);
  EXPECT_STREQ(back->name, "t");
  EXPECT_EQ(back->parentId, -1);
  zn::unRef(back);
  zn::unRef(f);
  zn::unRef(t);
}

TEST(TagStream, ATagWithoutAttributesWritesItsRootLevel) {
  znTag *t = inStaleMemory<znTag>();
  // The default name is zero-filled too.
  std::string name = t->name;
  EXPECT_EQ(Bytes(t->name, 80), field(name.c_str(), 80));
  ZN_CALL(t, setUid, 9u);
  EXPECT_EQ(bodyOf(t), le(9) + field(name.c_str(), 80) + le(-1));
  zn::unRef(t);
}

// The whole 32-byte name field is written, so it must hold nothing but the
// name and zeros: at creation and whatever the field held before insertNew.
TEST(TagStream, AttributeNameFieldsHoldNoStaleBytes) {
  znIntTag *fresh = inStaleMemory<znIntTag>();
  EXPECT_EQ(Bytes(fresh->name, 32), Bytes(32, '\0'));
  EXPECT_EQ(bodyOf(fresh), intAttribute("", 1, {0}));
  zn::unRef(fresh);

  znTag *t = znTag_ctor(nullptr, 1);
  znIntTag *a = znIntTag_ctor(nullptr, 1);
  memset(a->name, 'x', sizeof a->name);
  znTagHandle h;
  ASSERT_EQ(ZN_CALL(t, insertNew, "w", a, &h, 3, 1, znIntTagConst(7)), 1);
  EXPECT_EQ(bodyOf(a), intAttribute("w", 3, {7}));
  zn::unRef(t);
}

TEST(TagStream, ReadingANameWithoutTerminatorKeeps31Bytes) {
  znIntTag *a = znIntTag_ctor(nullptr, 1);
  Bytes in = intAttribute("", 5, {1, 2});
  memset(&in[0], 'n', 32);
  ASSERT_EQ(readInto(a, in), 1);
  EXPECT_EQ(Bytes(a->name, 32), Bytes(31, 'n') + Bytes(1, '\0'));
  EXPECT_EQ(a->flags, 5);
  ASSERT_EQ(a->values->size, 2);
  // Bytes after a terminator are not kept either.
  in = intAttribute("ab", 5, {1});
  in[5] = 'z';
  ASSERT_EQ(readInto(a, in), 1);
  EXPECT_EQ(Bytes(a->name, 32), field("ab", 32));
  zn::unRef(a);
}

TEST(TagStream, TagRoundTripIntoATagWithTheSameAttributes) {
  for (bool text : {false, true}) {
    SCOPED_TRACE(text ? "text" : "binary");
    znTag *t = sampleTag();
    Bytes written = bodyOf(t, text);
    znTag *r = znTag_ctor(nullptr, 1);
    znTagHandle hw, hf;
    ZN_CALL(r, insertNew, "a", znIntTag_ctor(nullptr, 1), &hw, 0, 4, znIntTagConst(0));
    ZN_CALL(r, insertNew, "b", znFloatTag_ctor(nullptr, 1), &hf, 0, 1, znFloatTagConst(0));
    int32_t total = 0;
    ZN_CALL(r, getTotalValue, &hw, &total);
    int64_t left = -1;
    ASSERT_EQ(readInto(r, written, text, &left), 1);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(r->uid, 0x01020304u);
    EXPECT_STREQ(r->name, "t");
    znTagAttribute *w = ZN_CALL(r, getByHandle, &hw), *f = ZN_CALL(r, getByHandle, &hf);
    EXPECT_STREQ(w->name, "w");
    EXPECT_EQ(w->flags, 0x10);
    EXPECT_STREQ(f->name, "f");
    EXPECT_EQ(f->flags, 1);
    EXPECT_EQ(ZN_CALL(r, getNumValues, &hw), 1);
    ZN_CALL(r, getTotalValue, &hw, &total);
    EXPECT_EQ(total, 7);  // computed from the values read
    float fv[2];
    ZN_CALL(r, getValue, &hf, 0, &fv[0]);
    ZN_CALL(r, getValue, &hf, 1, &fv[1]);
    EXPECT_EQ(fv[0], 1.5f);
    EXPECT_EQ(fv[1], -2.0f);
    EXPECT_EQ(bodyOf(r, text), written);
    zn::unRef(r);
    zn::unRef(t);
  }
}

// An attribute in the stream of another type than the reader's is refused.
TEST(TagStream, AnAttributeOfAnotherTypeIsNotRead) {
  znFloatTag *f = znFloatTag_ctor(nullptr, 1);
  strcpy(f->name, "keep");
  float v = 4.0f;
  ZN_CALL(f, setValue, 0, &v);
  struct Case {
    int32_t first, second;
  } cases[] = {{1, 1}, {2, 1}, {1, 2}, {-1, -1}};
  for (const Case &c : cases) {
    Bytes in = field("w", 32) + le(c.first) + le(c.second) + le(9) + le(1) + le(7);
    EXPECT_EQ(readInto(f, in), 0) << c.first << "," << c.second;
    EXPECT_STREQ(f->name, "keep");
    EXPECT_EQ(f->flags, 1);
    EXPECT_EQ(*static_cast<float *>(f->values->data), 4.0f);
  }
  // So a tag read stops at the mismatch.
  znTag *t = znTag_ctor(nullptr, 1);
  ZN_CALL(t, insertNew, "f", znFloatTag_ctor(nullptr, 1), nullptr, 1, 1, nullptr);
  EXPECT_EQ(readInto(t, le(1) + field("x", 80) + le(-1) + intAttribute("w", 1, {7})), 0);
  zn::unRef(t);
  zn::unRef(f);
}

TEST(TagStream, HandlesAsTwoInts) {
  znTagHandle h{3, 2};
  std::string path = dir() + "/handle";
  for (bool text : {false, true}) {
    znFile *f = openFile(text, path, "w");
    EXPECT_EQ(znTat_writeHandle(f, &h), 1);
    zn::unRef(f);
    EXPECT_EQ(zntest::readFile(path), text ? Bytes("3\n2\n") : le(3) + le(2));
    f = openFile(text, path, "r");
    znTagHandle back{-1, -1};
    EXPECT_EQ(znTat_readHandle(f, &back), 1);
    EXPECT_EQ(back.index, 3);
    EXPECT_EQ(back.type, 2);
    EXPECT_EQ(znTat_readHandle(f, &back), 0);  // at the end
    zn::unRef(f);
  }
  // A handle from a file that names no attribute is refused by the tag.
  znTag *t = sampleTag();
  znTagHandle far{0, 0};
  znTagHandle stored{1000, 1};
  znFile *f = openFile(false, path, "w");
  znTat_writeHandle(f, &stored);
  zn::unRef(f);
  f = openFile(false, path, "r");
  ASSERT_EQ(znTat_readHandle(f, &far), 1);
  zn::unRef(f);
  int32_t out = -1;
  EXPECT_EQ(ZN_CALL(t, getValue, &far, 0, &out), nullptr);
  EXPECT_EQ(ZN_CALL(t, setValue, &far, 0, &out), 0);
  EXPECT_EQ(out, -1);
  zn::unRef(t);
}
