// Object streams: the frame (class name field, version), the levels from
// the root class down, creation by name on read, and the failure paths.
#include <gtest/gtest.h>

#include <string>

#include "zncore/zncore.h"
#include "zntest.h"

using Bytes = std::string;

// A record with a field of each primitive, and a subclass adding one more
// level.
struct tstRecord : znBaseClass {
  int32_t id;
  float weight;
  int64_t big;
  // Goes to the stream as eight raw bytes, terminator and padding included, so both forms give it
  // a fixed width. A text of up to seven characters leaves room for the terminator.
  char tag[8];
};
ZN_PLAIN_VT(tstRecord, znBaseClass);
ZN_PLAIN_CT(tstRecord);
ZN_DECLARE_CLASS(tstRecord, znBaseClass)
ZN_DEFINE_CLASS(tstRecord)
static int recCreate(znBaseClass *b) {
  auto *o = static_cast<tstRecord *>(b);
  o->id = -5;
  o->weight = 0;
  o->big = 0;
  memset(o->tag, 0, sizeof o->tag);
  return 1;
}
// Runs the parent's write first and then adds this level's fields, which puts the levels in the
// stream from the root down. recRead must take the same fields in the same order, since nothing in
// the stream marks where a field begins.
static int recWrite(znBaseClass *b, znFile *f) {
  auto *o = static_cast<tstRecord *>(b);
  if (!ZN_SUPER(znBaseClass, write, b, f)) return 0;
  // Compared with zero because a failed text write gives a negative count, which a plain truth
  // test would take for success.
  if (ZN_CALL(f, writeInt, o->id) <= 0) return 0;
  if (ZN_CALL(f, writeFloat, o->weight) <= 0) return 0;
  if (ZN_CALL(f, writeLong, o->big) <= 0) return 0;
  return ZN_CALL(f, writeBuf, 8, o->tag) == 8;
}
// Fills an object that recCreate has already set up. It stops at the first field that can't be
// read, leaving the later ones at their created values, and the 0 it returns makes readObject give
// back null.
static int recRead(znBaseClass *b, znFile *f) {
  auto *o = static_cast<tstRecord *>(b);
  if (!ZN_SUPER(znBaseClass, read, b, f)) return 0;
  if (!ZN_CALL(f, readInt, &o->id)) return 0;
  if (!ZN_CALL(f, readFloat, &o->weight)) return 0;
  if (!ZN_CALL(f, readLong, &o->big)) return 0;
  // A short count is a failure too, so a stream that ends inside the tag is refused.
  return ZN_CALL(f, readBuf, 8, o->tag) == 8;
}
static void install(tstRecord_VT *vt, tstRecord_CT *) {
  vt->create = recCreate;
  vt->write = recWrite;
  vt->read = recRead;
}

struct tstRecordPlus : tstRecord {
  int32_t extra;
};
ZN_PLAIN_VT(tstRecordPlus, tstRecord);
ZN_PLAIN_CT(tstRecordPlus);
ZN_DECLARE_CLASS(tstRecordPlus, tstRecord)
ZN_DEFINE_CLASS(tstRecordPlus)
static int plusWrite(znBaseClass *b, znFile *f) {
  // This runs recWrite, which in turn calls the root's write, so the 24 record bytes come before
  // extra.
  if (!ZN_SUPER(tstRecord, write, b, f)) return 0;
  return ZN_CALL(f, writeInt, static_cast<tstRecordPlus *>(b)->extra) > 0;
}
// Mirrors plusWrite: the whole tstRecord level must be consumed before the next four bytes can be
// taken as extra.
static int plusRead(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(tstRecord, read, b, f)) return 0;
  return ZN_CALL(f, readInt, &static_cast<tstRecordPlus *>(b)->extra);
}
// Only write and read are replaced here. No create is installed for this level, so extra gets no
// default from this code and the test assigns it before writing.
static void install(tstRecordPlus_VT *vt, tstRecordPlus_CT *) {
  vt->write = plusWrite;
  vt->read = plusRead;
}

// A class whose read always fails; counts its destructions.
struct tstUnreadable : znBaseClass {};
ZN_PLAIN_VT(tstUnreadable, znBaseClass);
ZN_PLAIN_CT(tstUnreadable);
ZN_DECLARE_CLASS(tstUnreadable, znBaseClass)
ZN_DEFINE_CLASS(tstUnreadable)
static int unreadableDestroyed = 0;
// Fails without touching the file, so a frame alone is enough input to reach the failure after the
// object has been created.
static int unreadableRead(znBaseClass *, znFile *) { return 0; }
static void unreadableDestroy(znBaseClass *) { unreadableDestroyed++; }
static void install(tstUnreadable_VT *vt, tstUnreadable_CT *) {
  vt->read = unreadableRead;
  vt->destroy = unreadableDestroy;
}

// Class names at the field's limit: 99 characters fit, 100 do not.
#define TST_NAME99 \
  tstN99xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
#define TST_NAME100 \
  tstN100xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
// Operands of ## are not macro-expanded. Going through TST_CAT first turns TST_NAME99 into the
// long name; pasting directly would give TST_NAME99_ctor.
#define TST_CAT_(a, b) a##b
#define TST_CAT(a, b) TST_CAT_(a, b)
// The extra step expands the name before K##_VT and K##_CT are pasted, for the same reason as in
// TST_CAT.
#define TST_PLAIN_CLASS(K) TST_PLAIN_CLASS_(K)
// The empty install keeps all inherited functions; these classes matter only for the length of
// their names.
#define TST_PLAIN_CLASS_(K)                                                                         \
  struct K : znBaseClass {};                                                                       \
  ZN_PLAIN_VT(K, znBaseClass);                                                                     \
  ZN_PLAIN_CT(K);                                                                                  \
  ZN_DECLARE_CLASS(K, znBaseClass)                                                                 \
  ZN_DEFINE_CLASS(K)                                                                               \
  static void install(K##_VT *, K##_CT *) {}
TST_PLAIN_CLASS(TST_NAME99)
TST_PLAIN_CLASS(TST_NAME100)

static std::string dir() {
  // Being static, the directory is made once, on the first call, and then shared by the tests in
  // this process. A test must therefore write its file before reading it, as an earlier one may
  // have left the same name behind.
  static std::string d = zntest::freshDir("objstream");
  return d;
}

static znBaseClass_CT *ops() { return zn::ops<znBaseClass>(); }
static znClass *base() { return znBaseClassClass_Instance(); }

// Builds the expected 100-byte name field. The copy leaves out the terminator because the zero
// fill supplies it, so the name must be no longer than 99 characters to stay terminated.
static Bytes field(const char *name) {
  Bytes f(100, '\0');
  memcpy(&f[0], name, strlen(name));
  return f;
}

// Each value differs from what recCreate sets (7 against -5, 0.5 against 0), so a field that read
// skipped would show. 0.5 is exact in binary and in six decimals, which lets both forms
// round-trip. The caller owns the reference.
static tstRecord *sample() {
  tstRecord *r = tstRecord_ctor(nullptr, 1);
  r->id = 7;
  r->weight = 0.5f;
  r->big = -2;
  // Writes four bytes only; the other four stay zero from recCreate, and the expected bytes depend
  // on that.
  strcpy(r->tag, "tag");
  return r;
}

// Writes through a file of one form, returns the bytes.
static Bytes writeAll(bool text, znBaseClass *o, int expect = 1) {
  std::string path = dir() + (text ? "/obj.txt" : "/obj.bin");
  znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
  EXPECT_EQ(ops()->writeObject(base(), o, f), expect);
  // There is no separate close, so dropping the last reference has to get the data to disk before
  // readFile looks at it.
  zn::unRef(f);
  return zntest::readFile(path);
}

// Reads one object back from the given bytes.
static znBaseClass *readAll(bool text, const Bytes &bytes, znFile **keep = nullptr) {
  std::string path = dir() + "/in";
  // Plain stdio puts the bytes down unchanged, so a test can feed in damaged frames that znFile
  // would not write.
  FILE *out = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), out);
  fclose(out);
  znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
  // The result is null on failure; otherwise the caller owns it, and it stays usable after the
  // file is released.
  znBaseClass *o = ops()->readObject(base(), f);
  if (keep) *keep = f;
  else zn::unRef(f);
  return o;
}

// Little-endian fields without padding: 7, then 0.5f as 0x3f000000, then -2 in eight bytes, then
// the tag, 4 + 4 + 8 + 8 = 24. The length is passed because the string would otherwise end at the
// first zero, after one byte.
static const Bytes kRecordBody("\7\0\0\0"
                               "\0\0\0\x3f"
                               "\xfe\xff\xff\xff\xff\xff\xff\xff"
                               "tag\0\0\0\0\0",
                               24);
// Unlike kRecordBody this begins with the version line. Each value ends in a line feed, and the
// tag keeps its eight raw bytes before its own, hence the 9 at the end of the sum.
static const Bytes kRecordText("1\n"
                               "7\n"
                               "0.500000\n"
                               "-2\n"
                               "tag\0\0\0\0\0\n",
                               2 + 2 + 9 + 3 + 9);

TEST(ObjectStream, BinaryFrameAndBodyBytesRoundTrip) {
  tstRecord *r = sample();
  Bytes b = writeAll(false, r);
  // 100 bytes of name, 4 of version and 24 of body; the root level adds none of its own.
  EXPECT_EQ(b, field("tstRecord") + Bytes("\1\0\0\0", 4) + kRecordBody);
  znBaseClass *back = readAll(false, b);
  ASSERT_NE(back, nullptr);
  ASSERT_STREQ(zn::className(back), "tstRecord");
  EXPECT_EQ(back->refcnt, 1);
  // Writing the copy again compares all fields at once, since any value lost on reading would
  // change the bytes.
  EXPECT_EQ(writeAll(false, back), b);
  zn::unRef(back);
  zn::unRef(r);
}

TEST(ObjectStream, TextFrameAndBodyBytesRoundTrip) {
  tstRecord *r = sample();
  Bytes t = writeAll(true, r);
  // Even in text form the name takes the full 100 bytes, zeros included, and only then comes the
  // line feed.
  EXPECT_EQ(t, field("tstRecord") + "\n" + kRecordText);
  znBaseClass *back = readAll(true, t);
  ASSERT_NE(back, nullptr);
  auto *rb = static_cast<tstRecord *>(back);
  EXPECT_EQ(rb->id, 7);
  EXPECT_EQ(rb->weight, 0.5f);
  EXPECT_EQ(rb->big, -2);
  EXPECT_STREQ(rb->tag, "tag");
  EXPECT_EQ(writeAll(true, back), t);
  zn::unRef(back);
  zn::unRef(r);
}

TEST(ObjectStream, LevelsFollowFromTheRootDown) {
  tstRecordPlus *p = tstRecordPlus_ctor(nullptr, 1);
  p->id = 7;
  p->weight = 0.5f;
  p->big = -2;
  strcpy(p->tag, "tag");
  p->extra = 0x01020304;
  Bytes b = writeAll(false, p);
  // The frame appears once, with the most derived name, however many levels follow. 0x01020304 is
  // stored low byte first and holds no zero byte, so a plain literal will do here.
  EXPECT_EQ(b, field("tstRecordPlus") + Bytes("\1\0\0\0", 4) + kRecordBody + "\4\3\2\1");
  znBaseClass *back = readAll(false, b);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(zn::className(back), "tstRecordPlus");
  EXPECT_EQ(static_cast<tstRecordPlus *>(back)->extra, 0x01020304);
  zn::unRef(back);
  zn::unRef(p);
}

TEST(ObjectStream, ClassWriteAndClassReadCarryTheFrameOnly) {
  tstRecord *r = sample();
  std::string path = dir() + "/frame.bin";
  znFile *f = znFile_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
  EXPECT_EQ(ops()->classWrite(base(), r, f), 1);
  // Closing ends the write so that the same file object can be opened again for reading.
  ZN_CALL(f, close);
  EXPECT_EQ(zntest::readFile(path), field("tstRecord") + Bytes("\1\0\0\0", 4));
  ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
  znBaseClass *o = ops()->classRead(base(), f);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(static_cast<tstRecord *>(o)->id, -5);  // created, not filled
  zn::unRef(o);
  zn::unRef(f);
  zn::unRef(r);
}

TEST(ObjectStream, NameWithLineEndInsideTheFieldIsStripped) {
  // Its values are not used. Constructing it registers tstRecord, without which the lookup by name
  // would fail if this test ran alone.
  tstRecord *r = sample();
  struct {
    const char *name;
  } cases[] = {{"tstRecord\r\n"}, {"tstRecord\n"}, {"tstRecord\r"}};
  for (auto &c : cases) {
    // A line end left in the name would make the lookup fail and return null. Reading 7 for the id
    // also shows that the whole 100-byte field was consumed, whatever the length of the name in
    // it.
    znBaseClass *back = readAll(false, field(c.name) + Bytes("\1\0\0\0", 4) + kRecordBody);
    ASSERT_NE(back, nullptr) << c.name;
    EXPECT_EQ(static_cast<tstRecord *>(back)->id, 7);
    zn::unRef(back);
  }
  // A field without any zero byte is read as its first 99 bytes.
  Bytes full(100, 'z');
  testing::internal::CaptureStdout();
  EXPECT_EQ(readAll(false, full + Bytes("\1\0\0\0", 4)), nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  // The line feed straight after the 99 letters shows that the hundredth byte was not taken into
  // the name.
  EXPECT_NE(out.find("Reading class: " + std::string(99, 'z') + "\n"), std::string::npos);
  zn::unRef(r);
}

TEST(ObjectStream, ReadFailuresLogAndReturnNone) {
  tstRecord *r = sample();
  tstUnreadable *u = tstUnreadable_ctor(nullptr, 1);  // registers the class
  zn::unRef(u);
  // Each log is compared in full, so an extra message fails as well. The truncated body has only
  // two of the id's four bytes: recRead gives up silently, and the only line is the one logged
  // before the body.
  struct {
    const char *what;
    Bytes bytes;
    std::string log;
  } cases[] = {
      {"empty", "", "ZN_DEBUG: znBaseClass::readObject: Failed reading class name\n"},
      {"no version", field("tstRecord"),
       "ZN_DEBUG: znBaseClass::readObject: Reading class: tstRecord\n"
       "ZN_DEBUG: znBaseClass::readObject: Failed reading class version\n"},
      {"unknown", field("tstNoSuchClass") + Bytes("\1\0\0\0", 4),
       "ZN_DEBUG: znBaseClass::readObject: Reading class: tstNoSuchClass\n"
       "znOOP::znNewFromName - Error, class 'tstNoSuchClass' not installed\n"
       "ZN_DEBUG: znBaseClass::readObject: No class found: tstNoSuchClass\n"},
      {"truncated body", field("tstRecord") + Bytes("\1\0\0\0\7\0", 6),
       "ZN_DEBUG: znBaseClass::readObject: Reading class: tstRecord\n"},
  };
  for (auto &c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(readAll(false, c.bytes), nullptr) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log) << c.what;
  }
  // The version is not compared by readObject.
  znBaseClass *v2 = readAll(false, field("tstRecord") + Bytes("\2\0\0\0", 4) + kRecordBody);
  ASSERT_NE(v2, nullptr);
  zn::unRef(v2);
  // A failing read releases the new object.
  unreadableDestroyed = 0;
  // The counter was reset just before because releasing u above has already counted once. A result
  // of 0 afterwards would mean a leaked object, and 2 a double destruction.
  EXPECT_EQ(readAll(false, field("tstUnreadable") + Bytes("\1\0\0\0", 4)), nullptr);
  EXPECT_EQ(unreadableDestroyed, 1);
  zn::unRef(r);
}

// classRead compares the stored version with the class's own and refuses 2 against 1, where
// readObject accepts it. Its messages also carry another prefix and lack the line that announces
// the class.
TEST(ObjectStream, ClassReadRefusesAnotherVersion) {
  tstRecord *r = sample();
  struct {
    Bytes bytes;
    std::string log;
  } cases[] = {
      {"", "ZN_DEBUG: znBa_classRead: Failed reading class name\n"},
      {field("tstRecord"), "ZN_DEBUG: znBa_classRead: Failed reading class version\n"},
      {field("tstNone") + Bytes("\1\0\0\0", 4),
       "znOOP::znNewFromName - Error, class 'tstNone' not installed\n"
       "ZN_DEBUG: znBa_classRead: No class found: tstNone\n"},
      {field("tstRecord") + Bytes("\2\0\0\0", 4),
       "ZN_DEBUG: znBa_classRead: Class version differ for class tstRecord: Runtime version 1 - "
       "Persistent version 2\n"},
  };
  std::string path = dir() + "/cr.bin";
  for (auto &c : cases) {
    FILE *out = fopen(path.c_str(), "wb");
    fwrite(c.bytes.data(), 1, c.bytes.size(), out);
    fclose(out);
    znFile *f = znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ops()->classRead(base(), f), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
    zn::unRef(f);
  }
  zn::unRef(r);
}

// A write error is a failure in both forms; the text primitives report it as
// a negative count.
TEST(ObjectStream, WriteErrorsAreFailures) {
  tstRecord *r = sample();
  std::string path = dir() + "/ro";
  // Creates an empty file, because opening for reading needs one to exist. Writes through a file
  // opened that way then fail.
  fclose(fopen(path.c_str(), "w"));
  for (bool text : {false, true}) {
    znFile *f = text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
    ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "r"), 1);
    EXPECT_EQ(ops()->writeObject(base(), r, f), 0) << text;
    EXPECT_EQ(ops()->classWrite(base(), r, f), 0) << text;
    zn::unRef(f);
  }
  zn::unRef(r);
}

TEST(ObjectStream, NamesUpTo99CharactersFitTheField) {
  auto *ok = TST_CAT(TST_NAME99, _ctor)(nullptr, 1);
  Bytes b = writeAll(false, ok);
  // 100 + 4 and nothing more, as the class has no fields to write.
  ASSERT_EQ(b.size(), 104u);
  EXPECT_EQ(b[99], '\0');
  znBaseClass *back = readAll(false, b);
  ASSERT_NE(back, nullptr);
  // Comparing the class pointers shows that the full 99-character name led back to the same class,
  // not to one with a shortened name.
  EXPECT_EQ(back->__class__, ok->__class__);
  zn::unRef(back);
  zn::unRef(ok);
}

TEST(ObjectStreamDeath, LongerClassNameStopsBeforeWriting) {
  auto *bad = TST_CAT(TST_NAME100, _ctor)(nullptr, 1);
  std::string path = dir() + "/long.bin";
  znFile *f = znFile_ctor(nullptr, 1);
  ASSERT_EQ(ZN_CALL(f, open, path.c_str(), "w"), 1);
  // EXPECT_DEATH runs its statement in a child process, so the file and the object stay intact
  // here and must still be released below.
  EXPECT_DEATH(ops()->writeObject(base(), bad, f),
               "zn_assert: znBaseClass::writeObject - class name too long");
  EXPECT_DEATH(ops()->classWrite(base(), bad, f),
               "zn_assert: znBaseClass::classWrite - class name too long");
  ZN_CALL(f, close);
  // The name length has to be checked before any output, or part of a frame could be left in the
  // file.
  EXPECT_EQ(zntest::readFile(path), "");
  zn::unRef(f);
  zn::unRef(bad);
}
