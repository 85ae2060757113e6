// The class registry and engine start.
#include <gtest/gtest.h>

#include <string>

#include "zncore/zncore.h"
#include "zntest.h"

// A class of this test file's own, which enters the registry only when its first object is built.
// The test that expects "not installed" relies on nothing having built one earlier in the process.
struct tstReg : znBaseClass {
  int32_t value;
};
ZN_PLAIN_VT(tstReg, znBaseClass);
ZN_PLAIN_CT(tstReg);
ZN_DECLARE_CLASS(tstReg, znBaseClass)
ZN_DEFINE_CLASS(tstReg)

static int regInstanceCreates = 0;
// Sets a value that nothing else here writes, so that finding 99 in an object proves that its
// create entry ran.
static int regCreate(znBaseClass *b) {
  static_cast<tstReg *>(b)->value = 99;
  return 1;
}
static void regInstanceCreate(znClass *) { regInstanceCreates++; }
// Puts both hooks into the class's method table; the second table needs no change.
static void install(tstReg_VT *vt, tstReg_CT *) {
  vt->create = regCreate;
  vt->classInstanceCreate = regInstanceCreate;
}

TEST(Registry, CoreClassesAreRegisteredAtLoad) {
  EXPECT_TRUE(znOOP_isStarted());
  ASSERT_NE(znOOP_isClassRegistered("znBaseClass"), nullptr);
  EXPECT_EQ(znOOP_findClass("znBaseClass"), znBaseClassClass_Instance());
  EXPECT_EQ(znOOP_isClassRegistered("znbaseclass"), nullptr);  // case-sensitive
}

TEST(Registry, AddDuplicateCreateByNameAndFree) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(znNewFromName("tstReg"), nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "znOOP::znNewFromName - Error, class 'tstReg' not installed\n");

  testing::internal::CaptureStdout();
  tstReg *first = tstReg_ctor(nullptr, 1);  // first construction registers it
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "ZN_DEBUG: OOP: Registered new class: tstReg\n");
  EXPECT_EQ(regInstanceCreates, 1);
  znClassEntry *e = znOOP_isClassRegistered("tstReg");
  ASSERT_NE(e, nullptr);
  znBaseClass *proto = e->prototype;
  EXPECT_EQ(proto->__class__, tstRegClass_Instance());

  // A second registration under the same name changes nothing.
  znBaseClass *other = tstReg_newop();
  // The name is taken, so the call returns 0 and the prototype stays the first one. The registry
  // did not take over the refused object, so the test frees it itself, as bare memory from newop.
  EXPECT_EQ(znAddNewClass(other, "tstReg", zn::ops<tstReg>()->ctor, nullptr), 0);
  EXPECT_EQ(znOOP_isClassRegistered("tstReg")->prototype, proto);
  znm_free(other);

  auto *made = static_cast<tstReg *>(znNewFromName("tstReg"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->refcnt, 1);
  EXPECT_EQ(made->value, 99);  // created
  zn::unRef(made);
  zn::unRef(first);

  // Both objects are released before their class leaves the registry.
  znFreeClass("tstReg");
  EXPECT_EQ(znOOP_isClassRegistered("tstReg"), nullptr);
  EXPECT_TRUE(tstRegClass_Instance()->initialized);  // the record stays filled
  znFreeClass("tstReg");                             // no-op
  znFreeClass("neverRegistered");
}

TEST(Registry, NameLongerThanTheFieldIsRefused) {
  // The limit is tried from both sides: 104 characters are refused, 103 are accepted.
  std::string longName(104, 'x');
  znBaseClass *p = tstReg_newop();
  testing::internal::CaptureStdout();
  EXPECT_EQ(znAddNewClass(p, longName.c_str(), zn::ops<tstReg>()->ctor, nullptr), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Class name too long"), std::string::npos);
  EXPECT_EQ(znOOP_isClassRegistered(longName.c_str()), nullptr);
  std::string fits(103, 'y');
  // The refused call left p with the test, so it can be registered now. From here the registry
  // owns it, and znFreeClass below is what frees it.
  EXPECT_EQ(znAddNewClass(p, fits.c_str(), zn::ops<tstReg>()->ctor, nullptr), 1);
  EXPECT_NE(znOOP_isClassRegistered(fits.c_str()), nullptr);
  znFreeClass(fits.c_str());  // frees p
}

TEST(Registry, SecondInitWritesNothing) {
  testing::internal::CaptureStdout();
  // The engine is already running, so the call reports success without printing its start lines
  // again, even with another name.
  EXPECT_EQ(znOOP_Init("other"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
