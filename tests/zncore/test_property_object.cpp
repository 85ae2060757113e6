// Object properties: static maps built at registration, dynamic properties,
// reads, writes and listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zncore/zncore.h"

// Inherits znObject's declarations unchanged.
struct tstPlainKid : znObject {};
// The install hook for this class stays empty, so the initProperties it inherits from znObject is
// used as it is. The log test further down counts what that produces.
ZN_PLAIN_VT(tstPlainKid, znObject);
ZN_PLAIN_CT(tstPlainKid);
ZN_DECLARE_CLASS(tstPlainKid, znObject)
ZN_DEFINE_CLASS(tstPlainKid)
static void install(tstPlainKid_VT *, tstPlainKid_CT *) {}

// Declares "name" again and one property of its own.
struct tstRenamer : znObject {};
ZN_PLAIN_VT(tstRenamer, znObject);
ZN_PLAIN_CT(tstRenamer);
ZN_DECLARE_CLASS(tstRenamer, znObject)
ZN_DEFINE_CLASS(tstRenamer)
static char *otherName(znObject *) { return const_cast<char *>("other"); }
// The result of the first znAddProperty is dropped, because "name" is expected to be refused:
// znObject already declares it. What the function returns depends on "extra" alone.
static int renamerInit(znClass *r) {
  znAddProperty(r, "name", znCharPtr, otherName, nullptr, nullptr, nullptr);
  return znAddProperty(r, "extra", znCharPtr, otherName, nullptr, nullptr, nullptr);
}
// Replaces the inherited declaration hook, so registering the class runs renamerInit.
static void install(tstRenamer_VT *vt, tstRenamer_CT *) { vt->initProperties = renamerInit; }

// tstBase <- tstLeaf; the leaf is registered first.
struct tstBase : znObject {};
ZN_PLAIN_VT(tstBase, znObject);
ZN_PLAIN_CT(tstBase);
ZN_DECLARE_CLASS(tstBase, znObject)
ZN_DEFINE_CLASS(tstBase)
static char *baseName(znObject *) { return const_cast<char *>("base"); }
static int32_t seven(znObject *) { return 7; }
// The same pattern as renamerInit: the refused "name" must not decide the result, so only the
// outcome for "b1" is returned.
static int baseInit(znClass *r) {
  znAddProperty(r, "name", znCharPtr, baseName, nullptr, nullptr, nullptr);
  return znAddProperty(r, "b1", znInt, seven, nullptr, nullptr, nullptr);
}
static void install(tstBase_VT *vt, tstBase_CT *) { vt->initProperties = baseInit; }

// Derives from tstBase, not directly from znObject, so its property map has to gather declarations
// from two ancestors.
struct tstLeaf : tstBase {};
ZN_PLAIN_VT(tstLeaf, tstBase);
ZN_PLAIN_CT(tstLeaf);
ZN_DECLARE_CLASS(tstLeaf, tstBase)
ZN_DEFINE_CLASS(tstLeaf)
static int leafInit(znClass *r) { return znAddProperty(r, "l1", znInt, seven, nullptr, nullptr, nullptr); }
static void install(tstLeaf_VT *vt, tstLeaf_CT *) { vt->initProperties = leafInit; }

// A class name of 101 characters: registered, but longer than the owner
// buffer.
#define TST_LONG tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
struct tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
    : znObject {};
ZN_PLAIN_VT(tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,
            znObject);
ZN_PLAIN_CT(tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx);
ZN_DECLARE_CLASS(tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,
                 znObject)
ZN_DEFINE_CLASS(tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx)
static void install(
    tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx_VT *,
    tstLongNamexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx_CT *) {}

// A value type that nothing registers before its test.
struct tstWord {
  uint16_t w;
};
ZN_DECLARE_PROPERTY_TYPE(tstWordPropertyType)
ZN_DEFINE_CLASS(tstWordPropertyType)
static int wordGet(znClass *, znProperty *p, znObject *, void *r) {
  // The value lives in the property record, not in the object, so the object argument is ignored.
  // storage must already have been filled by wordAlloc.
  memcpy(r, p->storage, 2);
  return 1;
}
static int wordSet(znClass *, znProperty *p, znObject *, const void *v) {
  // Overwrites the buffer in place. The width is fixed at two bytes, so a new value never needs a
  // new allocation.
  memcpy(p->storage, v, 2);
  return 1;
}
// Gives a new dynamic property its own two-byte buffer and its first value in one step. The bytes
// are copied, so the caller's variable may change or go away afterwards.
static void wordAlloc(znClass *, znProperty *p, const void *v) {
  p->size = 2;
  p->storage = znm_alloc(2);
  memcpy(p->storage, v, 2);
}
static void wordFree(znClass *, znProperty *p) {
  znm_free(p->storage);
  // Clearing the pointer and the size leaves no trace of the released buffer in the record.
  p->storage = nullptr;
  p->size = 0;
}
// This is the name callers pass as the value type. The class name is the same text with
// "PropertyType" appended, here tstWordPropertyType.
static const char *wordType(znClass *) { return "tstWord"; }
static void install(tstWordPropertyType_VT *vt, tstWordPropertyType_CT *) {
  vt->getValue = wordGet;
  vt->setValue = wordSet;
  vt->allocDynamicProperty = wordAlloc;
  vt->freeDynamicProperty = wordFree;
  vt->getType = wordType;
}

namespace {

// Plain copies of a record's fields, so that a listing can still be examined after its array, or
// even the object, has been released.
struct Listed {
  std::string name;
  int32_t index;
  std::string owner;
};

// Fills a fresh array through one of the object's listing functions and copies the result out. The
// function is chosen by a pointer to a vtable member, so the full, static and dynamic listings
// share this helper. The order of the array is kept, which the ordering tests rely on.
std::vector<Listed> listing(znObject *o, void (*znObject_VT::*entry)(znObject *, znPropertyPtrArray *)) {
  znPropertyPtrArray *a = znPropertyPtrArray_ctor(nullptr, 1);
  (zn::vt(o)->*entry)(o, a);
  std::vector<Listed> out;
  znArray *arr = a;
  for (int32_t i = 0; i < ZN_CALL(arr, getSize); i++) {
    auto *p = static_cast<znProperty *>(ZN_CALL(arr, getAt, i));
    // The name and owner become std::string copies here, before the array is released below.
    out.push_back({ZN_CALL(p->name, get), p->index, p->classowner});
  }
  zn::unRef(a);
  return out;
}

std::vector<Listed> all(znObject *o) { return listing(o, &znObject_VT::getProperties); }

// Flattens a listing to one comparable string, such as "refCount:0 uniqueID:1 ". Every entry ends
// in a space, the last included, so expected texts need that trailing space. An empty listing
// gives an empty string.
std::string names(const std::vector<Listed> &l) {
  std::string s;
  for (auto &e : l) s += e.name + ":" + std::to_string(e.index) + " ";
  return s;
}

// Counts occurrences in a captured log. The search resumes one character after each hit, so
// overlapping matches count too: "aa" is found twice in "aaa".
size_t count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// Reaches the static map through the class record's vtable, so it belongs to the class and not to
// one object. The cast requires a class derived from znObject.
znPropertyMap *mapOf(znClass *record) { return static_cast<znObject_VT *>(record->__vtable__)->staticProps; }

// Looks a record up by name with a temporary string as key. The tests use the result without a
// null check, so ask only for names the map must contain.
znProperty *recordIn(znPropertyMap *m, const char *name) {
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, name);
  return static_cast<znProperty *>(ZN_CALL(static_cast<znMap *>(m), findValue, key.get()));
}

int32_t sizeOf(znPropertyMap *m) { return ZN_CALL(static_cast<znContainer *>(m), getSize); }

}  // namespace

TEST(ObjectProperties, ObjectAndRootListTheThreeDeclaredOnes) {
  znObject *o = znObject_ctor(nullptr, 1);
  znRoot *r = znRoot_ctor(nullptr, 1);
  EXPECT_EQ(names(all(o)), "refCount:0 uniqueID:1 name:2 ");
  EXPECT_EQ(names(all(r)), "refCount:0 uniqueID:1 name:2 ");
  EXPECT_EQ(names(listing(o, &znObject_VT::getStaticProperties)), "refCount:0 uniqueID:1 name:2 ");
  EXPECT_TRUE(listing(o, &znObject_VT::getDynamicProperties).empty());
  // The owner is the class that declared the property, so a znRoot object still reports znObject.
  for (auto &e : all(r)) EXPECT_EQ(e.owner, "znObject");
  zn::unRef(o);
  zn::unRef(r);
}

TEST(ObjectProperties, DeclaredPropertiesUseTheObjectsFunctions) {
  znObject *o = znObject_ctor(nullptr, 1);
  int32_t id = 0;
  EXPECT_EQ(ZN_CALL(o, getProperty, "uniqueID", "znInt", &id), 1);
  // The property type is signed while uid is unsigned, hence the cast before comparing.
  EXPECT_EQ((uint32_t)id, o->uid);
  int32_t newId = 4242;
  EXPECT_EQ(ZN_CALL(o, setProperty, "uniqueID", "znInt", &newId), 1);
  EXPECT_EQ(o->uid, 4242u);
  const char *name = "renamed";
  // A znCharPtr value is itself a pointer, so the call takes the address of the variable holding
  // it, just as znInt takes the address of the integer.
  EXPECT_EQ(ZN_CALL(o, setProperty, "name", "znCharPtr", &name), 1);
  EXPECT_STREQ(o->name, "renamed");
  const char *got = nullptr;
  EXPECT_EQ(ZN_CALL(o, getProperty, "name", "znCharPtr", &got), 1);
  // Compares addresses, not text: the getter hands out the object's own name pointer rather than a
  // copy.
  EXPECT_EQ(got, o->name);
  int32_t refs = 0;
  EXPECT_EQ(ZN_CALL(o, getProperty, "refCount", "znInt", &refs), 1);
  EXPECT_EQ(refs, 1);
  // No setter: nothing is written.
  int32_t big = 99;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(o, setProperty, "refCount", "znInt", &big), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(o->refcnt, 1);
  // The refused write must not fall back to creating a dynamic property named "refCount".
  EXPECT_TRUE(listing(o, &znObject_VT::getDynamicProperties).empty());
  zn::unRef(o);
}

TEST(ObjectProperties, NewNameBecomesADynamicProperty) {
  znObject *o = znObject_ctor(nullptr, 1);
  zn::Local<znString> top;
  ZN_CALL(top.get(), set, "top");
  testing::internal::CaptureStdout();
  // For znString the object pointer itself is passed, not the address of a variable holding it as
  // with znInt or znCharPtr.
  EXPECT_EQ(ZN_CALL(o, setProperty, "layoutPosition", "znString", top.get()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znObject::setProperty - Non existing Property layoutPosition, adding new "
            "dynamic property\n");
  auto dyn = listing(o, &znObject_VT::getDynamicProperties);
  ASSERT_EQ(dyn.size(), 1u);
  // Numbering continues after the declared properties, which hold 0 to 2.
  EXPECT_EQ(dyn[0].index, 3);
  EXPECT_EQ(dyn[0].owner, "znObject");
  znString *s = nullptr;
  EXPECT_EQ(ZN_CALL(o, getProperty, "layoutPosition", "znString", &s), 1);
  EXPECT_STREQ(ZN_CALL(s, get), "top");
  // The second write copies the text into the same string; a write naming
  // another registered type is refused (it would read the value at the wrong
  // width).
  ZN_CALL(top.get(), set, "left");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(o, setProperty, "layoutPosition", "znInt", top.get()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znObject::setProperty - Property layoutPosition is not of type znInt\n");
  // s still points at the property's own string, so this shows that the refused write left the
  // stored text alone.
  EXPECT_STREQ(ZN_CALL(s, get), "top");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(o, setProperty, "layoutPosition", "znString", top.get()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  znString *again = nullptr;
  ZN_CALL(o, getProperty, "layoutPosition", "znString", &again);
  // The same pointer before and after proves that the write reused the existing string. A reader
  // holding s therefore sees the new text.
  EXPECT_EQ(again, s);
  EXPECT_STREQ(ZN_CALL(s, get), "left");
  EXPECT_EQ(listing(o, &znObject_VT::getDynamicProperties).size(), 1u);
  zn::unRef(o);
}

TEST(ObjectProperties, DynamicPropertiesArePerObjectAndCopiedByClone) {
  znObject *a = znObject_ctor(nullptr, 1);
  znObject *b = znObject_ctor(nullptr, 1);
  int32_t v = 5;
  // The capture spans both calls, so the expected text below is the message of the write on a
  // followed by that of the failed read on b.
  testing::internal::CaptureStdout();
  ZN_CALL(a, setProperty, "weight", "znInt", &v);
  // A start value that no property holds, to show that a failed read leaves the caller's variable
  // untouched.
  int32_t out = -1;
  EXPECT_EQ(ZN_CALL(b, getProperty, "weight", "znInt", &out), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znObject::setProperty - Non existing Property weight, adding new dynamic "
            "property\nZN_DEBUG: znObject::getProperty - Non existing Property weight\n");
  EXPECT_EQ(out, -1);

  znObject *copy = zn::duplicate(a);
  ASSERT_NE(copy, nullptr);
  // Reusing v also shows that the first write copied the integer: a must still read 5 after v has
  // become 6.
  v = 6;
  EXPECT_EQ(ZN_CALL(copy, setProperty, "weight", "znInt", &v), 1);
  int32_t fromA = 0, fromCopy = 0;
  ZN_CALL(a, getProperty, "weight", "znInt", &fromA);
  ZN_CALL(copy, getProperty, "weight", "znInt", &fromCopy);
  EXPECT_EQ(fromA, 5);
  EXPECT_EQ(fromCopy, 6);
  zn::unRef(copy);
  zn::unRef(a);
  zn::unRef(b);
}

TEST(ObjectProperties, ListingsOrderByIndex) {
  znObject *o = znObject_ctor(nullptr, 1);
  int32_t v = 1;
  // A znVoidPtr value is a pointer, so the write below passes the address of p.
  void *p = &v;
  testing::internal::CaptureStdout();
  ZN_CALL(o, setProperty, "zeta", "znInt", &v);
  ZN_CALL(o, setProperty, "alpha", "znVoidPtr", &p);
  testing::internal::GetCapturedStdout();
  // "zeta" was added first and gets 3, "alpha" gets 4. Sorting by name would put them the other
  // way round.
  EXPECT_EQ(names(all(o)), "refCount:0 uniqueID:1 name:2 zeta:3 alpha:4 ");
  EXPECT_EQ(names(listing(o, &znObject_VT::getDynamicProperties)), "zeta:3 alpha:4 ");
  // The array is refilled, not appended to.
  znPropertyPtrArray *a = znPropertyPtrArray_ctor(nullptr, 1);
  // Leaves five entries in the array. The static listing that follows must bring it to three;
  // appending would give eight.
  ZN_CALL(o, getProperties, a);
  ZN_CALL(o, getStaticProperties, a);
  EXPECT_EQ(static_cast<znArray *>(a)->size, 3);
  zn::unRef(a);
  zn::unRef(o);
}

TEST(ObjectProperties, SortFuncComparesIndexesSigned) {
  zn::Local<znProperty> a, b;
  // With an unsigned comparison -1 would become the largest value and sort after 2.
  a->index = -1;
  b->index = 2;
  znProperty *pa = a.get(), *pb = b.get();
  // The function takes the addresses of array elements. The elements are pointers themselves,
  // hence the double indirection.
  EXPECT_EQ(znObject_propertiesSortFunc(&pa, &pb), -1);
  EXPECT_EQ(znObject_propertiesSortFunc(&pb, &pa), 1);
  EXPECT_EQ(znObject_propertiesSortFunc(&pa, &pa), 0);
}

TEST(ObjectProperties, InheritingTheDeclarationsLogsTheRefusedRetries) {
  // The capture has to surround the first construction, since that is when the class is registered
  // and its declarations run.
  testing::internal::CaptureStdout();
  tstPlainKid *k = tstPlainKid_ctor(nullptr, 1);
  std::string log = testing::internal::GetCapturedStdout();
  // Each name is refused twice: znAddProperty fails once, tries to register the value type, then
  // tries again and meets the same existing entry.
  for (const char *n : {"refCount", "uniqueID", "name"})
    EXPECT_EQ(count(log, std::string("ZN_DEBUG: znObject::addProperty - Property '") + n +
                             "' already exist, skip registration.\n"),
              2u)
        << n;
  // Two for znInt, from refCount and uniqueID, and one for znCharPtr, from name. Each attempt
  // finds the type already registered, which gives the 2 + 1 = 3 messages checked below.
  EXPECT_EQ(count(log, "ZN_DEBUG: znAddProperty - Unknow property type class znInt, trying "
                       "registering...\n"),
            2u);
  EXPECT_EQ(count(log, "ZN_DEBUG: znAddProperty - Unknow property type class znCharPtr, trying "
                       "registering...\n"),
            1u);
  EXPECT_EQ(count(log, "ZN_DEBUG: znProperty::registerNewType - Type already exist\n"), 3u);
  EXPECT_EQ(sizeOf(mapOf(tstPlainKidClass_Instance())), 3);
  EXPECT_EQ(names(all(k)), "refCount:0 uniqueID:1 name:2 ");
  zn::unRef(k);
}

TEST(ObjectProperties, RedeclaredNameKeepsTheAncestorsDefinition) {
  testing::internal::CaptureStdout();
  tstRenamer *r = tstRenamer_ctor(nullptr, 1);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("ZN_DEBUG: znObject::addProperty - Property 'name' already exist, skip "
                     "registration.\n"),
            std::string::npos);
  EXPECT_EQ(names(all(r)), "refCount:0 uniqueID:1 name:2 extra:3 ");
  const char *name = nullptr;
  ZN_CALL(static_cast<znObject *>(r), getProperty, "name", "znCharPtr", &name);
  // Had the second declaration won, otherName would have returned "other" instead of the object's
  // own pointer.
  EXPECT_EQ(name, r->name);
  // Entry 3 is "extra". The refused "name" used up no index, so the new property follows directly
  // after 2.
  EXPECT_EQ(all(r)[3].owner, "tstRenamer");
  zn::unRef(r);
}

TEST(ObjectProperties, AnAncestorMapIsBuiltInFullWhateverRegistersFirst) {
  testing::internal::CaptureStdout();
  tstLeaf *leaf = tstLeaf_ctor(nullptr, 1);
  testing::internal::GetCapturedStdout();
  // Building the base's map does not register the base: its name is still unknown here although
  // the map checked next exists.
  EXPECT_EQ(znOOP_isClassRegistered("tstBase"), nullptr);
  // The base's map was built by the full procedure while the leaf registered:
  // znObject's three first (its redeclared "name" refused), then its own,
  // numbered on; not only its own declarations numbered from 0.
  znPropertyMap *baseMap = mapOf(tstBaseClass_Instance());
  ASSERT_NE(baseMap, nullptr);
  // Three from znObject plus "b1". The second "name" adds nothing.
  EXPECT_EQ(sizeOf(baseMap), 4);
  EXPECT_STREQ(recordIn(baseMap, "name")->classowner, "znObject");
  EXPECT_EQ(recordIn(baseMap, "b1")->index, 3);
  znPropertyMap *leafMap = mapOf(tstLeafClass_Instance());
  EXPECT_EQ(sizeOf(leafMap), 5);
  EXPECT_STREQ(recordIn(leafMap, "name")->classowner, "znObject");
  // "b1" keeps the index it has in the base's map, and "l1" is numbered after it, which makes five
  // entries from 0 to 4.
  EXPECT_EQ(recordIn(leafMap, "b1")->index, 3);
  EXPECT_EQ(recordIn(leafMap, "l1")->index, 4);
  const char *name = nullptr;
  ZN_CALL(static_cast<znObject *>(leaf), getProperty, "name", "znCharPtr", &name);
  EXPECT_EQ(name, leaf->name);

  // Registering the base itself later builds the same map again.
  testing::internal::CaptureStdout();
  zn::registerClassOnce<tstBase>();
  testing::internal::GetCapturedStdout();
  // The map is fetched again rather than taken from baseMap, because registration may have put
  // another one in its place.
  znPropertyMap *baseFull = mapOf(tstBaseClass_Instance());
  EXPECT_EQ(sizeOf(baseFull), 4);
  EXPECT_STREQ(recordIn(baseFull, "name")->classowner, "znObject");
  EXPECT_EQ(recordIn(baseFull, "b1")->index, 3);
  // Registering the base afterwards must not add to the leaf's finished map or disturb it.
  EXPECT_EQ(sizeOf(leafMap), 5);
  zn::unRef(leaf);
}

TEST(ObjectProperties, SetPropertyRegistersAnUnknownValueType) {
  znObject *o = znObject_ctor(nullptr, 1);
  tstWord w{0xBEEF}, out{0};
  testing::internal::CaptureStdout();
  // The plain call does not register types: it fails and creates nothing while the type is
  // unknown.
  EXPECT_EQ(ZN_CALL(o, setProperty, "word", "tstWord", &w), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znObject::addProperty - Unknow property type class\n");
  EXPECT_TRUE(listing(o, &znObject_VT::getDynamicProperties).empty());
  testing::internal::CaptureStdout();
  // Here the type is written as a bare word, not a string. The first try fails, the type gets
  // registered and the write is repeated, so the log must begin with the two messages in that
  // order.
  EXPECT_EQ(znSetProperty(o, "word", tstWord, &w), 1);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log.find("ZN_DEBUG: znObject::addProperty - Unknow property type class\n"
                     "ZN_DEBUG: znSetProperty - Unknow property type class tstWord, trying "
                     "registering...\n"),
            0u)
      << log;
  EXPECT_NE(log.find("ZN_DEBUG: znObject::setProperty - Non existing Property word"), std::string::npos);
  EXPECT_NE(znOOP_isClassRegistered("tstWordPropertyType"), nullptr);
  EXPECT_EQ(ZN_CALL(o, getProperty, "word", "tstWord", &out), 1);
  // The value went in through wordAlloc and comes back through wordGet, so both of its bytes must
  // survive the trip.
  EXPECT_EQ(out.w, 0xBEEF);
  // Known now: the variant makes one call.
  w.w = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(znSetProperty(o, "word", tstWord, &w), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  zn::unRef(o);
}

TEST(ObjectProperties, LongNamesAreCutSafely) {
  using Long = TST_LONG;
  testing::internal::CaptureStdout();
  Long *l = zn::Traits<Long>::ctor(nullptr, 1);
  testing::internal::GetCapturedStdout();
  const std::string cls = zn::className(l);
  ASSERT_EQ(cls.size(), 101u);
  EXPECT_NE(znOOP_isClassRegistered(cls.c_str()), nullptr);
  znObject *o = l;
  int32_t v = 8, out = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(o, setProperty, "depth", "znInt", &v), 1);
  testing::internal::GetCapturedStdout();
  auto dyn = listing(o, &znObject_VT::getDynamicProperties);
  ASSERT_EQ(dyn.size(), 1u);
  // The owner keeps the first 99 of the 101 characters, while the class stays registered under its
  // full name.
  EXPECT_EQ(dyn[0].owner, cls.substr(0, 99));
  v = 9;
  // The shortened owner must not hinder finding the property again: this write updates "depth" and
  // does not add a second one.
  EXPECT_EQ(ZN_CALL(o, setProperty, "depth", "znInt", &v), 1);
  EXPECT_EQ(ZN_CALL(o, getProperty, "depth", "znInt", &out), 1);
  EXPECT_EQ(out, 9);
  // A type name whose class name does not fit names no type.
  std::string type(88, 't');
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZN_CALL(o, setProperty, "wide", type.c_str(), &v), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znObject::addProperty - Unknow property type class\n");
  // Still just "depth": the refused "wide" left nothing behind.
  EXPECT_EQ(listing(o, &znObject_VT::getDynamicProperties).size(), 1u);
  zn::unRef(l);
}

TEST(ObjectPropertiesDeath, ReadingWithAnotherTypeStops) {
  znObject *o = znObject_ctor(nullptr, 1);
  int32_t v = 0;
  // The death check runs its statement in a child process, so the object is still intact here for
  // the second check and the release. The message shows class names, that is, the type names with
  // "PropertyType" appended.
  EXPECT_DEATH(ZN_CALL(o, getProperty, "uniqueID", "znBool", &v),
               "zn_assert: znObject::getProperty - Trying to get a property of different type\\. "
               "Type: znIntPropertyType, passed type: znBoolPropertyType");
  // A type name that was never registered stops the read in the same way as a known but different
  // one.
  EXPECT_DEATH(ZN_CALL(o, getProperty, "uniqueID", "znNoSuch", &v),
               "Type: znIntPropertyType, passed type: znNoSuchPropertyType");
  zn::unRef(o);
}
