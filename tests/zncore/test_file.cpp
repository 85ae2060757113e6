// Binary and text files: the bytes each primitive writes and reads back,
// positioning, the file-name services and the checks on a closed file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "zncore/zncore.h"
#include "zntest.h"

using Bytes = std::string;

// The directory is asked for once and kept in a static, so the tests share it and a file stored
// under the same name replaces the earlier one.
static std::string dir() {
  static std::string d = zntest::freshDir("files");
  return d;
}

// A file built in place, as callers do.
struct InPlace {
  // Sized for znTextFile so that one buffer serves both forms, and aligned by hand because a plain
  // byte array promises no alignment.
  alignas(16) unsigned char mem[sizeof(znTextFile)];
  znFile *f;
  explicit InPlace(bool text) {
    f = text ? static_cast<znFile *>(znTextFile_ctor(mem, 1)) : znFile_ctor(mem, 1);
  }
  // destroy ends the object in place. The memory is part of this struct, so it is not released on
  // its own.
  ~InPlace() { zn::destroy(f); }
};

// Writes through one form and returns the file's bytes.
static Bytes written(bool text, const std::function<void(znFile *)> &body) {
  std::string path = dir() + (text ? "/out.txt" : "/out.bin");
  InPlace p(text);
  EXPECT_EQ(ZN_CALL(p.f, open, path.c_str(), text ? "wt+" : "w"), 1);
  body(p.f);
  // Closed before the read-back, so that buffered output has reached the file.
  ZN_CALL(p.f, close);
  return zntest::readFile(path);
}

// Opens the given bytes for reading in one form.
static std::string store(const Bytes &bytes, const char *name = "in") {
  std::string path = dir() + "/" + name;
  // Binary mode and an explicit length keep zero bytes and line ends as given.
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

TEST(File, BinaryPrimitivesWriteHostBytes) {
  Bytes b = written(false, [](znFile *f) {
    EXPECT_EQ(ZN_CALL(f, writeInt, 1), 1);
    EXPECT_EQ(ZN_CALL(f, writeLong, -1), 1);
    EXPECT_EQ(ZN_CALL(f, writeFloat, 1.0f), 1);
    // The count decides the length, so the leading zero byte does not end the data.
    EXPECT_EQ(ZN_CALL(f, writeBuf, 3, "\0\1\2"), 3);
    // The terminator is written and counted: 3 characters plus 1. A null string below leaves just
    // the terminator, so 1.
    EXPECT_EQ(ZN_CALL(f, writeString, "abc"), 4);
    EXPECT_EQ(ZN_CALL(f, writeString, nullptr), 1);
    // Only the low byte is written: 0x141 becomes 0x41, 'A'.
    EXPECT_EQ(ZN_CALL(f, writeChar, 0x141), 1);
  });
  // The explicit length, 25, is needed because the literal holds zero bytes. The number bytes are
  // little-endian: 1.0f is 0x3f800000 and appears as 00 00 80 3f.
  EXPECT_EQ(b, Bytes("\1\0\0\0"
                     "\xff\xff\xff\xff\xff\xff\xff\xff"
                     "\0\0\x80\x3f"
                     "\0\1\2"
                     "abc\0"
                     "\0"
                     "A",
                     4 + 8 + 4 + 3 + 4 + 1 + 1));

  InPlace p(false);
  ASSERT_EQ(ZN_CALL(p.f, open, store(b).c_str(), "rb"), 1);
  int32_t i = 0;
  int64_t l = 0;
  float fl = 0;
  char buf[8] = {};
  char c = 0;
  EXPECT_EQ(ZN_CALL(p.f, readInt, &i), 1);
  EXPECT_EQ(ZN_CALL(p.f, readLong, &l), 1);
  EXPECT_EQ(ZN_CALL(p.f, readFloat, &fl), 1);
  EXPECT_EQ(ZN_CALL(p.f, readBuf, 3, buf), 3);
  EXPECT_EQ(Bytes(buf, 3), Bytes("\0\1\2", 3));
  // Filled with x so that the sixth byte shows whether the read wrote past its 5.
  memset(buf, 'x', sizeof buf);
  // Takes \"abc\" with its terminator, 4 bytes, plus the single zero byte of the null string. The
  // binary form does not stop at a terminator; the caller has to know the length.
  EXPECT_EQ(ZN_CALL(p.f, readString, 5, buf), 5);  // exactly 5 bytes, no terminator added
  EXPECT_EQ(Bytes(buf, 6), Bytes("abc\0\0x", 6));
  EXPECT_EQ(ZN_CALL(p.f, readChar, &c), 1);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(fl, 1.0f);
  EXPECT_EQ(c, 'A');
  // The last byte has been read, yet eof is still 0: the indicator is set only by a read that runs
  // into the end.
  EXPECT_EQ(ZN_CALL(p.f, eof), 0);
  // At the end: 0, the targets unchanged, and the end indicator set.
  EXPECT_EQ(ZN_CALL(p.f, readInt, &i), 0);
  EXPECT_EQ(ZN_CALL(p.f, readLong, &l), 0);
  EXPECT_EQ(ZN_CALL(p.f, readFloat, &fl), 0);
  EXPECT_EQ(ZN_CALL(p.f, readChar, &c), 0);
  EXPECT_EQ(ZN_CALL(p.f, readBuf, 3, buf), 0);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(c, 'A');
  EXPECT_NE(ZN_CALL(p.f, eof), 0);
}

TEST(File, TextPrimitivesWriteOneLineEach) {
  Bytes b = written(true, [](znFile *f) {
    // The number writers return the characters written with the line end: \"5\" gives 2, and below
    // a sign, 13 digits and the line end give 15.
    EXPECT_EQ(ZN_CALL(f, writeInt, 5), 2);
    EXPECT_EQ(ZN_CALL(f, writeLong, -1234567890123LL), 15);
    EXPECT_EQ(ZN_CALL(f, writeFloat, 0.1f), 9);
    // Six decimals are kept, so 0.0000001 is stored as 0.000000 and reads back as 0 further down.
    EXPECT_EQ(ZN_CALL(f, writeFloat, 0.0000001f), 9);
    // In text form writeString returns 1 for success, not a length as the binary form does.
    EXPECT_EQ(ZN_CALL(f, writeString, "abc"), 1);
    // A line end already present is not doubled, so this string reads back the same as one written
    // without it.
    EXPECT_EQ(ZN_CALL(f, writeString, "x\n"), 1);
    // An empty string and a null one both become the line \"null\"; a reader cannot tell them
    // apart, nor from that word itself.
    EXPECT_EQ(ZN_CALL(f, writeString, ""), 1);
    EXPECT_EQ(ZN_CALL(f, writeString, nullptr), 1);
    // Returns the 3 bytes asked for; the line end added after them is not counted, unlike for
    // writeChar, which returns 2.
    EXPECT_EQ(ZN_CALL(f, writeBuf, 3, "\0a\0"), 3);
    EXPECT_EQ(ZN_CALL(f, writeChar, 'c'), 2);
    EXPECT_EQ(ZN_CALL(f, writeChar, 'd'), 2);
  });
  EXPECT_EQ(b, Bytes("5\n"
                     "-1234567890123\n"
                     "0.100000\n"
                     "0.000000\n"
                     "abc\n"
                     "x\n"
                     "null\n"
                     "null\n"
                     "\0a\0\n"
                     "c\n"
                     "d\n",
                     2 + 15 + 9 + 9 + 4 + 2 + 5 + 5 + 4 + 2 + 2));

  InPlace p(true);
  ASSERT_EQ(ZN_CALL(p.f, open, store(b).c_str(), "r"), 1);
  int32_t i = 0;
  int64_t l = 0;
  float f1 = 1, f2 = 1;
  char line[16];
  char buf[4] = {};
  char c1 = 0, c2 = 0;
  EXPECT_EQ(ZN_CALL(p.f, readInt, &i), 1);
  EXPECT_EQ(ZN_CALL(p.f, readLong, &l), 1);
  EXPECT_EQ(ZN_CALL(p.f, readFloat, &f1), 1);
  EXPECT_EQ(ZN_CALL(p.f, readFloat, &f2), 1);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(l, -1234567890123LL);
  EXPECT_EQ(f1, 0.1f);
  EXPECT_EQ(f2, 0.0f);
  const char *lines[] = {"abc\n", "x\n", "null\n", "null\n"};
  for (const char *want : lines) {
    // The text form returns the buffer's address on success, where the binary form returns a
    // count, and leaves the line end in the buffer.
    EXPECT_EQ(ZN_CALL(p.f, readString, (int32_t)sizeof line, line), (intptr_t)line);
    EXPECT_STREQ(line, want);
  }
  EXPECT_EQ(ZN_CALL(p.f, readBuf, 3, buf), 3);
  EXPECT_EQ(Bytes(buf, 3), Bytes("\0a\0", 3));
  // Getting 'c' here shows that readBuf also took the line end written after its 3 bytes.
  EXPECT_EQ(ZN_CALL(p.f, readChar, &c1), 1);
  EXPECT_EQ(ZN_CALL(p.f, readChar, &c2), 1);
  EXPECT_EQ(c1, 'c');
  EXPECT_EQ(c2, 'd');
  // At the end the line reader returns none and leaves the buffer alone.
  strcpy(line, "kept");
  EXPECT_EQ(ZN_CALL(p.f, readString, (int32_t)sizeof line, line), 0);
  EXPECT_STREQ(line, "kept");
  EXPECT_EQ(ZN_CALL(p.f, readInt, &i), 0);
  EXPECT_EQ(ZN_CALL(p.f, readChar, &c1), 0);
  EXPECT_NE(ZN_CALL(p.f, eof), 0);
  // goToBegin clears the end indicator.
  EXPECT_EQ(ZN_CALL(p.f, goToBegin), 0);
  EXPECT_EQ(ZN_CALL(p.f, eof), 0);
}

// A number read takes its own line end only: raw bytes that follow keep a
// leading blank.
TEST(File, TextNumberReadLeavesTheNextLineAlone) {
  Bytes b = written(true, [](znFile *f) {
    ZN_CALL(f, writeInt, 5);
    ZN_CALL(f, writeBuf, 3, " ab");
    ZN_CALL(f, writeInt, 7);
  });
  EXPECT_EQ(b, "5\n ab\n7\n");
  InPlace p(true);
  ASSERT_EQ(ZN_CALL(p.f, open, store(b).c_str(), "r"), 1);
  int32_t i = 0;
  char buf[3];
  EXPECT_EQ(ZN_CALL(p.f, readInt, &i), 1);
  // Had readInt skipped all blanks after the 5, the leading blank would be lost and this would
  // return \"ab\" and a line end.
  EXPECT_EQ(ZN_CALL(p.f, readBuf, 3, buf), 3);
  EXPECT_EQ(Bytes(buf, 3), " ab");
  EXPECT_EQ(ZN_CALL(p.f, readInt, &i), 1);
  EXPECT_EQ(i, 7);
}

// A text that holds no number converts nothing: 0, the target unchanged.
TEST(File, TextNumberReadWithoutANumberFails) {
  InPlace p(true);
  // One line for each of the three reads. eof stays 0 at the end, so the failures come from the
  // text and not from running out of it.
  ASSERT_EQ(ZN_CALL(p.f, open, store("abc\nabc\nabc\n").c_str(), "r"), 1);
  int32_t i = 3;
  int64_t l = 4;
  float f = 5;
  EXPECT_EQ(ZN_CALL(p.f, readInt, &i), 0);
  EXPECT_EQ(ZN_CALL(p.f, readLong, &l), 0);
  EXPECT_EQ(ZN_CALL(p.f, readFloat, &f), 0);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(l, 4);
  EXPECT_EQ(f, 5);
  EXPECT_EQ(ZN_CALL(p.f, eof), 0);
}

TEST(File, PositioningUsesSixtyFourBitOffsets) {
  InPlace p(false);
  std::string path = store("0123456789");
  ASSERT_EQ(ZN_CALL(p.f, open, path.c_str(), "rb+"), 1);
  // The moves return 0 for success, not the new position; tell gives that.
  EXPECT_EQ(ZN_CALL(p.f, goToEnd), 0);
  EXPECT_EQ(ZN_CALL(p.f, tell), 10);
  EXPECT_EQ(ZN_CALL(p.f, goToAbs, 4), 0);
  // Relative to the current position: 4 + 2 = 6.
  EXPECT_EQ(ZN_CALL(p.f, goTo, 2), 0);
  EXPECT_EQ(ZN_CALL(p.f, tell), 6);
  // 6 - 10 would lie before the start. The move fails and the position stays at 6, as tell
  // confirms below.
  EXPECT_EQ(ZN_CALL(p.f, goTo, -10), -1);
  EXPECT_EQ(ZN_CALL(p.f, goToAbs, -1), -1);
  // 10 bytes less position 6 leaves 4. Finding this out must not move the caller's position, hence
  // the tell after it.
  EXPECT_EQ(zn::fileRemaining(p.f), 4);
  EXPECT_EQ(ZN_CALL(p.f, tell), 6);
  // Past 4 GiB without writing anything.
  const int64_t far = (int64_t)5 << 30;
  // Seeking past the end is allowed and does not make the file longer by itself.
  EXPECT_EQ(ZN_CALL(p.f, goToAbs, far), 0);
  EXPECT_EQ(ZN_CALL(p.f, tell), far);
  EXPECT_EQ(ZN_CALL(p.f, goToBegin), 0);
  EXPECT_EQ(ZN_CALL(p.f, flush), 0);
  EXPECT_EQ(ZN_CALL(p.f, tell), 0);
}

TEST(File, OpenCloseReleaseAndTheName) {
  std::string a = store("a", "a"), b = store("b", "b");
  znFile *f = znFile_ctor(nullptr, 1);
  EXPECT_EQ(f->file, nullptr);
  EXPECT_STREQ(ZN_CALL(f, getFileName), "");
  ASSERT_EQ(ZN_CALL(f, open, a.c_str(), "r"), 1);
  EXPECT_EQ(ZN_CALL(f, getFileName), a);
  // Reopening under its own name: the name is copied before the close.
  ASSERT_EQ(ZN_CALL(f, open, ZN_CALL(f, getFileName), "r"), 1);
  EXPECT_EQ(ZN_CALL(f, getFileName), a);
  char c = 0;
  // Opening while another file is open replaces it: the next character comes from b.
  ASSERT_EQ(ZN_CALL(f, open, b.c_str(), "r"), 1);
  EXPECT_EQ(ZN_CALL(f, readChar, &c), 1);
  EXPECT_EQ(c, 'b');
  // release clears the stream but keeps the name, while close below clears both. Each returns the
  // object and may be repeated.
  EXPECT_EQ(ZN_CALL(f, release), f);
  EXPECT_EQ(f->file, nullptr);
  EXPECT_EQ(ZN_CALL(f, getFileName), b);
  EXPECT_EQ(ZN_CALL(f, release), f);
  ASSERT_EQ(ZN_CALL(f, open, a.c_str(), "r"), 1);
  EXPECT_EQ(ZN_CALL(f, close), f);
  EXPECT_STREQ(ZN_CALL(f, getFileName), "");
  EXPECT_EQ(ZN_CALL(f, close), f);
  // Failures leave the file closed and nameless.
  ASSERT_EQ(ZN_CALL(f, open, a.c_str(), "r"), 1);
  // A failed open still gives up the file that was open before, so the caller cannot go on with
  // the old one.
  EXPECT_EQ(ZN_CALL(f, open, (dir() + "/missing/x").c_str(), "r"), 0);
  EXPECT_EQ(f->file, nullptr);
  EXPECT_STREQ(ZN_CALL(f, getFileName), "");
  std::string longpath = dir() + "/" + std::string(512, 'n');
  // Mode \"w\" would create a missing file, so the refusal comes from the length of the path.
  EXPECT_EQ(ZN_CALL(f, open, longpath.c_str(), "w"), 0);
  EXPECT_EQ(ZN_CALL(f, open, std::string(511, 'n').c_str(), "r"), 0);  // fits, does not exist
  EXPECT_EQ(ZN_CALL(f, open, nullptr, "r"), 0);
  EXPECT_STREQ(ZN_CALL(f, getFileName), "");
  // No clone; assign checks the class only.
  znFile *g = znFile_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(f, clone, g), nullptr);
  EXPECT_EQ(ZN_CALL(f, assign, g), 1);
  zn::unRef(g);
  // destroy closes the stream.
  ASSERT_EQ(ZN_CALL(f, open, a.c_str(), "r"), 1);
  // The stream is still open here, and dropping the last reference has to end it.
  zn::unRef(f);
}

TEST(File, RenameDeleteExist) {
  // These services belong to the class and not to an open file, so they are called through the
  // class table with the class as first argument.
  znFile_CT *ops = zn::fileOps();
  znClass *k = znFileClass_Instance();
  std::string a = store("x", "ren-a"), b = dir() + "/ren-b";
  EXPECT_EQ(ops->fileExist(k, a.c_str()), 1);
  EXPECT_EQ(ops->renameFile(k, a.c_str(), b.c_str()), 0);
  EXPECT_EQ(ops->fileExist(k, a.c_str()), 0);
  EXPECT_EQ(ops->fileExist(k, b.c_str()), 1);
  // The source is gone after the first rename, so the same call now fails. Success is 0 and
  // failure -1, unlike fileExist, where 1 means yes.
  EXPECT_EQ(ops->renameFile(k, a.c_str(), b.c_str()), -1);
  EXPECT_EQ(ops->deleteFile(k, b.c_str()), 0);
  EXPECT_EQ(ops->deleteFile(k, b.c_str()), -1);
  EXPECT_EQ(ops->fileExist(k, b.c_str()), 0);
}

TEST(File, TmpFileIsCreatedUniqueInTheGivenDirectory) {
  znFile_CT *ops = zn::fileOps();
  znClass *k = znFileClass_Instance();
  std::string sub = dir() + "/tmpdir";
  mkdir(sub.c_str(), 0700);
  // A target's path: the name goes into the target's directory.
  char a[1024], b[1024];
  // The last path component only marks where the directory ends: settings.cfg is not created, and
  // its place is taken by the new name.
  snprintf(a, sizeof a, "%s/settings.cfg", sub.c_str());
  snprintf(b, sizeof b, "%s/", sub.c_str());
  // The name is written over the caller's buffer and the same pointer is returned, so the buffer
  // needs room for more than the path passed in.
  ASSERT_EQ(ops->tmpFile(k, a), a);
  ASSERT_EQ(ops->tmpFile(k, b), b);
  EXPECT_STRNE(a, b);
  for (const char *p : {a, b}) {
    // rfind with position 0 can match only at the start, which makes this a starts-with check.
    EXPECT_EQ(std::string(p).rfind(sub + "/", 0), 0u) << p;
    struct stat st;
    ASSERT_EQ(stat(p, &st), 0) << p;  // made at once, empty, private
    EXPECT_EQ(st.st_size, 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ops->deleteFile(k, p), 0);
  }
  // A bare name: the working directory. An empty buffer: $TMPDIR.
  char c[1024] = "name-only";
  ASSERT_EQ(ops->tmpFile(k, c), c);
  EXPECT_EQ(std::string(c).rfind("./", 0), 0u) << c;
  EXPECT_EQ(ops->deleteFile(k, c), 0);
  // Copied into a string because setenv below may invalidate the pointer that getenv returns.
  std::string old = getenv("TMPDIR") ? getenv("TMPDIR") : "";
  setenv("TMPDIR", sub.c_str(), 1);
  char d[1024] = "";
  ASSERT_EQ(ops->tmpFile(k, d), d);
  EXPECT_EQ(std::string(d).rfind(sub + "/", 0), 0u) << d;
  EXPECT_EQ(ops->deleteFile(k, d), 0);
  // An unset variable was saved as an empty string, so empty means removing it again. Without the
  // restore, later tests would inherit the directory.
  if (old.empty()) unsetenv("TMPDIR");
  else setenv("TMPDIR", old.c_str(), 1);
  // A directory that does not exist.
  char e[1024];
  snprintf(e, sizeof e, "%s/none/x", sub.c_str());
  EXPECT_EQ(ops->tmpFile(k, e), nullptr);
  EXPECT_EQ(ops->tmpFile(k, nullptr), nullptr);
}

// Every primitive and positioning operation stops on a closed file.
TEST(FileDeath, ClosedFileStopsEveryPrimitive) {
  struct Case {
    const char *op;
    std::function<void(znFile *)> call;
    bool text;  // the text form overrides it
  };
  // Left unset on purpose to read into: the calls stop before a target is written.
  int32_t i;
  int64_t l;
  float fl;
  char buf[4];
  // Each call goes through the object's own table, so one entry exercises both the binary and the
  // text form.
  const Case cases[] = {
      {"goToBegin", [](znFile *f) { ZN_CALL(f, goToBegin); }, false},
      {"goToEnd", [](znFile *f) { ZN_CALL(f, goToEnd); }, false},
      {"goTo", [](znFile *f) { ZN_CALL(f, goTo, 1); }, false},
      {"goToAbs", [](znFile *f) { ZN_CALL(f, goToAbs, 1); }, false},
      {"tell", [](znFile *f) { ZN_CALL(f, tell); }, false},
      {"flush", [](znFile *f) { ZN_CALL(f, flush); }, false},
      {"eof", [](znFile *f) { ZN_CALL(f, eof); }, false},
      {"writeInt", [](znFile *f) { ZN_CALL(f, writeInt, 1); }, true},
      {"readInt", [&](znFile *f) { ZN_CALL(f, readInt, &i); }, true},
      {"writeLong", [](znFile *f) { ZN_CALL(f, writeLong, 1); }, true},
      {"readLong", [&](znFile *f) { ZN_CALL(f, readLong, &l); }, true},
      {"writeFloat", [](znFile *f) { ZN_CALL(f, writeFloat, 1); }, true},
      {"readFloat", [&](znFile *f) { ZN_CALL(f, readFloat, &fl); }, true},
      {"writeBuf", [](znFile *f) { ZN_CALL(f, writeBuf, 1, "a"); }, true},
      {"readBuf", [&](znFile *f) { ZN_CALL(f, readBuf, 1, buf); }, true},
      {"writeString", [](znFile *f) { ZN_CALL(f, writeString, "a"); }, true},
      {"readString", [&](znFile *f) { ZN_CALL(f, readString, 4, buf); }, true},
      {"writeChar", [](znFile *f) { ZN_CALL(f, writeChar, 'a'); }, true},
      {"readChar", [&](znFile *f) { ZN_CALL(f, readChar, buf); }, true},
  };
  // Built but not opened, so neither has a stream. The calls run in child processes, which is why
  // the same two objects serve the whole loop.
  InPlace bin(false), text(true);
  for (const Case &c : cases) {
    EXPECT_DEATH(c.call(bin.f), std::string("zn_assert: znFile::") + c.op +
                                    " - file handle is not valid")
        << c.op;
    // The text form's own checks name znTextFile and have two spaces after the dash. Operations it
    // does not override stop in the base and give the znFile message even for a text object.
    std::string textmsg = c.text ? std::string("zn_assert: znTextFile::") + c.op +
                                       " -  file handle is not valid"
                                 : std::string("zn_assert: znFile::") + c.op +
                                       " - file handle is not valid";
    EXPECT_DEATH(c.call(text.f), textmsg) << c.op;
  }
}

// A count read in text form takes its own line end only: raw element bytes
// that start with a blank byte survive.
TEST(TextFile, NumberReadsLeaveFollowingRawBytesAlone) {
  znFile *f = znTextFile_ctor(nullptr, 1);
  // Opened for writing and reading at once, so the same object can read back what it wrote.
  ASSERT_TRUE(ZN_CALL(f, open, "rawafter.txt", "w+b"));
  const unsigned char raw[4] = {0x20, 0x00, 0x80, 0x3f};  // 0x3f800020, first byte a blank
  ZN_CALL(f, writeInt, 4);
  ZN_CALL(f, writeBuf, 4, raw);
  ZN_CALL(f, writeFloat, 0.5f);
  ZN_CALL(f, writeBuf, 4, raw);
  // Needed between writing and reading: on a stream open for both, C requires a flush or a
  // positioning call before the switch.
  ZN_CALL(f, goToBegin);
  int32_t n = 0;
  unsigned char back[4] = {0};
  float v = 0;
  EXPECT_EQ(ZN_CALL(f, readInt, &n), 1);
  EXPECT_EQ(n, 4);
  // Had readInt swallowed the blank, the four bytes would start at 0x00 and end with the line end,
  // and the compare would fail.
  EXPECT_EQ(ZN_CALL(f, readBuf, 4, back), 4);
  EXPECT_EQ(memcmp(back, raw, 4), 0);
  EXPECT_EQ(ZN_CALL(f, readFloat, &v), 1);
  EXPECT_EQ(v, 0.5f);
  // Cleared so that the second compare cannot pass on bytes left from the first read.
  memset(back, 0, 4);
  EXPECT_EQ(ZN_CALL(f, readBuf, 4, back), 4);
  EXPECT_EQ(memcmp(back, raw, 4), 0);
  zn::unRef(f);
}
