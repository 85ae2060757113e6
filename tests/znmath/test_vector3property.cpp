// The "znVector3" property value type and the math library's module.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mathcheck.h"
#include "znmath/znclassmap.h"

// An object with a "position" property (getter, setter, signal "moved") and
// a "heading" property without a signal.
struct tstMover : znObject {
  // Both properties use the same getter and setter, so setting "heading" overwrites this value
  // too.
  znVector3 position;
  // Counts setter calls, which lets a slot tell whether the setter has already run.
  int sets;
};
ZN_PLAIN_VT(tstMover, znObject);
ZN_PLAIN_CT(tstMover);
ZN_DECLARE_CLASS(tstMover, znObject)
ZN_DEFINE_CLASS(tstMover)
static znVector3 getPosition(znObject *o) { return static_cast<tstMover *>(o)->position; }
static void setPosition(znObject *o, znVector3 v) {
  auto *m = static_cast<tstMover *>(o);
  m->position = v;
  m->sets++;
}
static int moverInit(znClass *r) {
  znAddProperty(r, "heading", znVector3, getPosition, setPosition, nullptr, nullptr);
  return znAddProperty(r, "position", znVector3, getPosition, setPosition, nullptr, "moved");
}
static int moverCreate(znBaseClass *b) {
  // The base part must be created first; if that fails, the fields are not touched and 0 is passed
  // on.
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *m = static_cast<tstMover *>(b);
  m->position = {0, 0, 0};
  m->sets = 0;
  return 1;
}
static void install(tstMover_VT *vt, tstMover_CT *) {
  vt->create = moverCreate;
  vt->initProperties = moverInit;
}

namespace {

// One entry per slot call. setsBefore holds the setter count at the moment the slot ran, or -1
// when no mover is being watched.
struct Seen {
  znObject *receiver, *sender;
  znVector3 v;
  uintptr_t pad;
  int setsBefore;
};
std::vector<Seen> seen;
// Must be reset before the mover is released, because the slots read through it.
tstMover *current = nullptr;
void onMoved(znObject *r, znVector3 v) {
  // The sender has to be asked for inside the slot; once the emission is over, getSender returns
  // null again.
  seen.push_back({r, ZN_CALL(r, getSender), v, 0, current ? current->sets : -1});
}
// Takes one argument more than the signal supplies, to show what arrives in its place.
void onMovedPadded(znObject *r, znVector3 v, uintptr_t pad) {
  seen.push_back({r, ZN_CALL(r, getSender), v, pad, current ? current->sets : -1});
}

znClass *vectorType() {
  return zn::ops<znProperty>()->getPropertyTypeClass(znPropertyClass_Instance(),
                                                      "znVector3PropertyType");
}

}  // namespace

TEST(Vector3Property, InstalledAtLoadWithTagSeven) {
  ASSERT_NE(znOOP_isClassRegistered("znVector3PropertyType"), nullptr);
  znClass *k = vectorType();
  ASSERT_EQ(k, znVector3PropertyTypeClass_Instance());
  EXPECT_EQ(k->typetag, 7u);
  EXPECT_STREQ(zn::propertyTypeVT(k)->getType(k), "znVector3");
  EXPECT_TRUE(zn::isClassOfFrom(k, "znPropertyType"));
}

TEST(Vector3Property, SetterOnceThenEverySlotWithTheVector) {
  seen.clear();
  tstMover *m = tstMover_ctor(nullptr, 1);
  current = m;
  znObject *r1 = znObject_ctor(nullptr, 1), *r2 = znObject_ctor(nullptr, 1);
  ASSERT_EQ(zn::connect(m, "moved", r1, "onMoved", onMoved, 1), 1);
  zn::connect(m, "moved", r2, "onMoved", onMoved, 1);
  znVector3 v{1.5f, -2.0f, 3.25f};
  EXPECT_EQ(ZN_CALL(m, setProperty, "position", "znVector3", &v), 1);
  EXPECT_EQ(m->sets, 1);
  EXPECT_EQ(m->position, v);
  ASSERT_EQ(seen.size(), 2u);
  std::vector<znObject *> order = {r1, r2};
  // Slots run in the order of their receivers' addresses, not in the order of connection. The
  // allocator decides those addresses, so the expected order is worked out here.
  if ((uintptr_t)r2 < (uintptr_t)r1) std::swap(order[0], order[1]);
  for (size_t i = 0; i < 2; i++) {
    EXPECT_EQ(seen[i].receiver, order[i]);
    EXPECT_EQ(seen[i].sender, m);
    EXPECT_EQ(seen[i].v, v);
    EXPECT_EQ(seen[i].setsBefore, 1);  // after the setter
  }
  EXPECT_EQ(ZN_CALL(r1, getSender), nullptr);

  znVector3 back{};
  EXPECT_EQ(ZN_CALL(m, getProperty, "position", "znVector3", &back), 1);
  EXPECT_EQ(back, v);

  // A property without a signal name only calls the setter.
  seen.clear();
  znVector3 w{4, 5, 6};
  // The count goes from 1 to 2 because "heading" shares the setter, while the connected slots stay
  // silent.
  EXPECT_EQ(ZN_CALL(m, setProperty, "heading", "znVector3", &w), 1);
  EXPECT_EQ(m->sets, 2);
  EXPECT_TRUE(seen.empty());
  current = nullptr;
  zn::unRef(r1);
  zn::unRef(r2);
  zn::unRef(m);
}

TEST(Vector3Property, SlotsGetZerosAfterTheVector) {
  seen.clear();
  tstMover *m = tstMover_ctor(nullptr, 1);
  znObject *r = znObject_ctor(nullptr, 1);
  // The last argument is 2 to match the slot's two parameters after the receiver; the slots above
  // pass 1.
  zn::connect(m, "moved", r, "onMovedPadded", onMovedPadded, 2);
  znVector3 v{7, 8, 9};
  ZN_CALL(m, setProperty, "position", "znVector3", &v);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].v, v);
  EXPECT_EQ(seen[0].pad, 0u);
  zn::unRef(r);
  zn::unRef(m);
}

// A plain object does not declare "offset", so the first set creates a dynamic property and the
// second replaces its value. The slot connected under that name must never run.
TEST(Vector3Property, DynamicStoresAndEmitsNothing) {
  seen.clear();
  znObject *o = znObject_ctor(nullptr, 1);
  znObject *r = znObject_ctor(nullptr, 1);
  zn::connect(o, "offset", r, "onMoved", onMoved, 1);
  znVector3 v{0.5f, 0.25f, -1.0f};
  EXPECT_EQ(ZN_CALL(o, setProperty, "offset", "znVector3", &v), 1);
  znVector3 back{};
  EXPECT_EQ(ZN_CALL(o, getProperty, "offset", "znVector3", &back), 1);
  EXPECT_EQ(back, v);
  znVector3 w{9, 9, 9};
  EXPECT_EQ(ZN_CALL(o, setProperty, "offset", "znVector3", &w), 1);
  ZN_CALL(o, getProperty, "offset", "znVector3", &back);
  EXPECT_EQ(back, w);
  EXPECT_TRUE(seen.empty());

  zn::Local<znPropertyPtrArray> props;
  ZN_CALL(o, getDynamicProperties, props.get());
  // Setting the same name twice leaves a single property.
  ASSERT_EQ(props->size, 1);
  auto *p = static_cast<znProperty *>(ZN_CALL(static_cast<znArray *>(props.get()), getAt, 0));
  // Three floats of 4 bytes each.
  EXPECT_EQ(p->size, 12u);
  EXPECT_STREQ(ZN_CALL(p, getType), "znVector3");
  zn::unRef(r);
  zn::unRef(o);
}

// This process's log: after the core, the math library registers its list's
// classes, in list order and once each.
TEST(Vector3Property, MathModuleRegistersInListOrder) {
  static const std::vector<std::string> list = {
      "znEulerOde",     "znImplicitOde",   "znMatrix",       "znMPCG",
      "znOde",          "znRK2Ode",        "znRK4Ode",       "znSparseMatrix3",
      "znMatrix3Array", "znSparseVector3", "znVector3Tag",   "znVector",
      "znVector3Array", "znLineArray",     "znVector3PropertyType", "znVerletOde"};
  // The log is opened by a relative path, so the test depends on the working directory.
  std::ifstream in("zenthra.log");
  ASSERT_TRUE(in.good());
  std::vector<std::string> names;
  bool inMath = false;
  const std::string reg = "ZN_DEBUG: OOP: Registered new class: ";
  for (std::string line; std::getline(in, line);) {
    if (line == "Zenthra - Loading library: znmath") {
      // Registrations before this marker belong to earlier modules and are not counted.
      inMath = true;
      continue;
    }
    // Searching backwards from position 0 can only match at the start of the line, which makes
    // this a prefix test.
    if (!inMath || line.rfind(reg, 0) != 0) continue;
    std::string n = line.substr(reg.size());
    // Other classes registered after the marker are dropped, but a repeated name from the list is
    // kept, so a double registration makes the final comparison fail.
    if (std::find(list.begin(), list.end(), n) != list.end()) names.push_back(n);
  }
  ASSERT_TRUE(inMath);
  // Every class of the list, once each, in list order.
  EXPECT_EQ(names, list);
}
