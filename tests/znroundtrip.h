// Object streams of every registered class: what a class writes, it reads
// back. Include after gtest.
#pragma once

#include <string>
#include <vector>

#include "zncore/zncore.h"
#include "zntest.h"

namespace zntest {

// The names of every registered class, newest first (a marker entry is
// registered at the head of the list for the walk, then freed).
inline std::vector<std::string> registeredClasses() {
  const char *marker = "zntestRegistryHead";
  znBaseClass *proto = znBaseClass_ctor(nullptr, 0);
  if (!znAddNewClass(proto, marker, ZN_CTOR_FUNC(znBaseClass), nullptr)) {
    znm_free(proto);
    return {};
  }
  std::vector<std::string> names;
  for (znClassEntry *e = znOOP_isClassRegistered(marker)->next; e; e = e->next)
    names.push_back(e->name);
  znFreeClass(marker);
  return names;
}

inline znFile *streamFile(bool text) {
  return text ? static_cast<znFile *>(znTextFile_ctor(nullptr, 1)) : znFile_ctor(nullptr, 1);
}

// The object as an object stream of one form; false when the write fails.
inline bool writeStream(bool text, znBaseClass *o, const std::string &path, std::string *bytes) {
  znFile *f = streamFile(text);
  bool ok = ZN_CALL(f, open, path.c_str(), "wb") &&
            zn::ops<znBaseClass>()->writeObject(znBaseClassClass_Instance(), o, f) == 1;
  zn::unRef(f);
  *bytes = readFile(path);
  return ok;
}

// The object read back from an object stream of one form, or none.
inline znBaseClass *readStream(bool text, const std::string &path) {
  znFile *f = streamFile(text);
  znBaseClass *o = nullptr;
  if (ZN_CALL(f, open, path.c_str(), "rb"))
    o = zn::ops<znBaseClass>()->readObject(znBaseClassClass_Instance(), f);
  zn::unRef(f);
  return o;
}

// A binary write, read and write again gives the same bytes; a text write
// reads back as an object whose binary write is the same.
inline void expectRoundTrip(znBaseClass *o, const std::string &dir) {
  const char *name = zn::className(o);
  std::string bin, again, text;
  ASSERT_TRUE(writeStream(false, o, dir + "/rt.bin", &bin)) << name;
  for (bool textForm : {false, true}) {
    if (textForm) {
      ASSERT_TRUE(writeStream(true, o, dir + "/rt.txt", &text)) << name;
    }
    znBaseClass *back = readStream(textForm, dir + (textForm ? "/rt.txt" : "/rt.bin"));
    ASSERT_NE(back, nullptr) << name << (textForm ? " (text)" : " (binary)");
    EXPECT_STREQ(zn::className(back), name);
    EXPECT_TRUE(writeStream(false, back, dir + "/rt2.bin", &again)) << name;
    EXPECT_EQ(again, bin) << name << (textForm ? " (text)" : " (binary)");
    zn::unRef(back);
  }
}

// Every registered class of the libraries (named zn...; the tests' own
// classes are not) that can be made by name, freshly made.
inline void expectEveryClassRoundTrips(const std::string &dir) {
  std::vector<std::string> names = registeredClasses();
  EXPECT_FALSE(names.empty());
  for (const std::string &n : names) {
    if (n.rfind("zn", 0) != 0) continue;
    znBaseClass *o = znNewFromName(n.c_str());
    if (!o) continue;
    expectRoundTrip(o, dir);
    zn::unRef(o);
  }
}

}  // namespace zntest
