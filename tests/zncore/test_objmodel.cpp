// Construction protocol, reference counting, clone, assign, abstract entries.
#include <gtest/gtest.h>

#include "zncore/zncore.h"

// Three test classes: tstShape <- tstBox, and tstLone; a counter records
// destroy calls.
struct tstShape : znBaseClass {
  int32_t sides;
  char *label;  // owned, deep-copied by clone
};
// Appends two entries to the base table; tstBox overrides both by position, without adding entries
// of its own.
struct tstShape_VT : znBaseClass_VT {
  int (*area)(tstShape *o);
  int (*perimeter)(tstShape *o);  // abstract
};
ZN_PLAIN_CT(tstShape);
ZN_DECLARE_CLASS(tstShape, znBaseClass)

struct tstBox : tstShape {
  int32_t w, h;
};
struct tstBox_VT : tstShape_VT {};
struct tstBox_CT : znClassOps {
  // Works on the class record instead of an object, so it lives in the class operations and not in
  // the method table.
  int (*boxCount)(znClass *record);
};
ZN_DECLARE_CLASS(tstBox, tstShape)

static int destroyed = 0;
// Not reset between tests, so a value of 1 proves that classInit ran once however many boxes were
// made.
static int boxClassInits = 0;

ZN_DEFINE_CLASS(tstShape)

static int shapeCreate(znBaseClass *b) {
  // The base level is created first. A 0 means failure and is passed up before the label is
  // allocated.
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<tstShape *>(b);
  o->sides = 0;
  // A heap copy and not the literal itself, because shapeDestroy frees it.
  o->label = strdup("shape");
  return 1;
}
static znBaseClass *shapeClone(znBaseClass *b, znBaseClass *dst) {
  // The base level refuses a destination of another class with null; going on would write a label
  // into that object.
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *d = static_cast<tstShape *>(dst);
  // The base clone has already copied the object's bytes, the label pointer included. Without this
  // new copy both objects would free the same text.
  d->label = strdup(static_cast<tstShape *>(b)->label);
  return dst;
}
static void shapeDestroy(znBaseClass *b) {
  destroyed++;
  // Freed before the base level runs, in the reverse order of create.
  free(static_cast<tstShape *>(b)->label);
  ZN_SUPER(znBaseClass, destroy, b);
}
// Differs from a new box's 6, so a test can tell which table entry was called.
static int shapeArea(tstShape *) { return 0; }

// Sets just the entries this class changes; the others keep what the parent level put there.
static void install(tstShape_VT *vt, tstShape_CT *) {
  vt->create = shapeCreate;
  vt->clone = shapeClone;
  vt->destroy = shapeDestroy;
  vt->area = shapeArea;
  // Calling this entry on a plain tstShape stops the program with a message naming the class.
  // tstBox replaces it.
  ZN_ABSTRACT(vt, perimeter);
}

ZN_DEFINE_CLASS(tstBox)

static int boxCreate(znBaseClass *b) {
  // Must come before the assignments: shapeCreate sets sides to 0 and would undo the 4.
  if (!ZN_SUPER(tstShape, create, b)) return 0;
  auto *o = static_cast<tstBox *>(b);
  o->sides = 4;
  o->w = 2;
  o->h = 3;
  return 1;
}
// Takes a tstShape because the entry was declared at that level. The downcast holds since the
// function is installed in tstBox's table.
static int boxArea(tstShape *s) {
  auto *o = static_cast<tstBox *>(s);
  return o->w * o->h;
}
static int boxPerimeter(tstShape *s) {
  auto *o = static_cast<tstBox *>(s);
  return 2 * (o->w + o->h);
}
static int boxCount(znClass *) { return 42; }
static void boxClassInit(znClass *) { boxClassInits++; }

// clone and destroy are left as inherited, so shapeDestroy also frees the label of a box.
static void install(tstBox_VT *vt, tstBox_CT *ct) {
  vt->create = boxCreate;
  vt->area = boxArea;
  vt->perimeter = boxPerimeter;
  ct->boxCount = boxCount;
  ct->classInit = boxClassInit;
}

// A class whose classInit constructs its own class.
struct tstSelfish : znBaseClass {};
ZN_PLAIN_VT(tstSelfish, znBaseClass);
ZN_PLAIN_CT(tstSelfish);
ZN_DECLARE_CLASS(tstSelfish, znBaseClass)
ZN_DEFINE_CLASS(tstSelfish)
static void selfishInit(znClass *) { tstSelfish_ctor(nullptr, 1); }
// Constructing the class runs classInit, which constructs the class again before its setup is
// finished; the death test below expects this to be caught.
static void install(tstSelfish_VT *, tstSelfish_CT *ct) { ct->classInit = selfishInit; }

// A class whose create fails.
struct tstFailing : znBaseClass {};
ZN_PLAIN_VT(tstFailing, znBaseClass);
ZN_PLAIN_CT(tstFailing);
ZN_DECLARE_CLASS(tstFailing, znBaseClass)
ZN_DEFINE_CLASS(tstFailing)
static int failingCreate(znBaseClass *) { return 0; }
static void install(tstFailing_VT *vt, tstFailing_CT *) { vt->create = failingCreate; }

// Two of the 18 pointers are area and perimeter, the other 16 come from the base. Adding or
// removing an entry at either level stops the build here.
static_assert(sizeof(tstShape_VT) == 18 * sizeof(void *));

TEST(ObjectModel, FirstConstructionFillsRecordsLevelByLevelAndRegistersOnlyTheClass) {
  // Holds only if nothing in this process has constructed a box or shape yet, so this test has to
  // stay ahead of the others that do.
  ASSERT_FALSE(tstShapeClass_Instance()->initialized);
  ASSERT_FALSE(tstBoxClass_Instance()->initialized);
  EXPECT_EQ(znOOP_isClassRegistered("tstBox"), nullptr);

  tstBox *b = tstBox_ctor(nullptr, 1);
  znClass *box = tstBoxClass_Instance(), *shape = tstShapeClass_Instance();
  EXPECT_TRUE(box->initialized);
  EXPECT_TRUE(shape->initialized);
  EXPECT_EQ(box->parent, shape);
  EXPECT_EQ(shape->parent, znBaseClassClass_Instance());
  EXPECT_EQ(znBaseClassClass_Instance()->parent, nullptr);
  EXPECT_EQ(box->size, sizeof(tstBox));
  EXPECT_EQ(shape->size, sizeof(tstShape));
  EXPECT_EQ(box->version, 1u);
  EXPECT_STREQ(box->_rtti_.__classname__, "tstBox");
  EXPECT_STREQ(tstBox_classname_, "tstBox");
  EXPECT_EQ(boxClassInits, 1);

  // Only the constructed class is registered; its parent's record was filled
  // on the way and a later construction of the parent does not register it.
  ASSERT_NE(znOOP_isClassRegistered("tstBox"), nullptr);
  EXPECT_EQ(znOOP_isClassRegistered("tstShape"), nullptr);
  tstShape *s = tstShape_ctor(nullptr, 1);
  EXPECT_EQ(znOOP_isClassRegistered("tstShape"), nullptr);

  // Each record's table holds its own resolution.
  EXPECT_EQ(zn::vt(static_cast<tstShape *>(b))->area(b), 6);
  EXPECT_EQ(ZN_CALL(s, area), 0);
  EXPECT_EQ(zn::classVT<tstShape>()->area, shapeArea);
  EXPECT_EQ(zn::classVT<tstBox>()->area, boxArea);
  EXPECT_EQ(zn::classVT<tstBox>()->destroy, shapeDestroy);
  EXPECT_EQ(zn::ops<tstBox>()->boxCount(box), 42);
  // The 0 skips create: the class pointer is set but there is no label. The memory therefore goes
  // straight to znm_free, without the destroy path.
  znBaseClass *uncreated = zn::ops<tstBox>()->ctor(nullptr, 0);
  EXPECT_EQ(uncreated->__class__, box);
  znm_free(uncreated);
  zn::unRef(b);
  zn::unRef(s);
  EXPECT_EQ(boxClassInits, 1);
}

TEST(ObjectModel, GenericQueriesAndTypeTest) {
  tstBox *b = tstBox_ctor(nullptr, 1);
  znClass *root = znBaseClassClass_Instance();
  EXPECT_TRUE(znBaseClassIsClassOf(root, b, "znBaseClass"));
  EXPECT_TRUE(znBaseClassIsClassOf(root, b, "tstShape"));
  EXPECT_TRUE(znBaseClassIsClassOf(root, b, "tstBox"));
  // A name outside the object's chain of parents answers false.
  EXPECT_FALSE(znBaseClassIsClassOf(root, b, "tstLone"));
  EXPECT_TRUE(tstShapeIsClass(root, b, "tstBox"));
  // Unlike IsClassOf above, this compares with the object's exact class, so a parent's name does
  // not match.
  EXPECT_FALSE(tstShapeIsClass(root, b, "tstShape"));
  EXPECT_STREQ(znBaseClassClassName(root, b), "tstBox");
  EXPECT_EQ(znBaseClassVersion(root, b), 1u);
  EXPECT_EQ(zn::as<tstShape>(static_cast<znBaseClass *>(b)), b);
  // The reserved entry and the allocator operation are empty everywhere.
  EXPECT_EQ(zn::vt(b)->reserved, nullptr);
  EXPECT_EQ(zn::ops<tstBox>()->allocator, nullptr);
  EXPECT_EQ(zn::ops<znBaseClass>()->allocator, nullptr);
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(b), Allocator), nullptr);
  EXPECT_EQ(zn::vt(b)->Allocator, &tstBoxAllocator);
  zn::unRef(b);
}

TEST(ObjectModel, ReferenceCountTable) {
  struct Case {
    int refs, unrefs;
    bool alive;
  } cases[] = {{0, 1, false}, {1, 1, false}, {2, 1, true}, {2, 2, false}};
  for (const Case &c : cases) {
    destroyed = 0;
    tstBox *b = tstBox_ctor(nullptr, 1);
    EXPECT_EQ(b->refcnt, 1);
    for (int i = 0; i < c.refs; i++) EXPECT_EQ(zn::ref(b), b);
    for (int i = 0; i < c.unrefs; i++) zn::unRef(b);
    // The count ends at 1 + refs - unrefs. The case {2, 1} ends at 2 and lives, but {1, 1} ends at
    // 1 and is destroyed. An unRef thus destroys the object when it leaves 1, not just when it
    // leaves 0.
    EXPECT_EQ(destroyed == 0, c.alive) << c.refs << " refs, " << c.unrefs << " unrefs";
    if (c.alive) {
      EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(b), getRefCount), 1 + c.refs - c.unrefs);
      // Set directly, so that this cleanup does not depend on the count the case left.
      b->refcnt = 1;
      zn::unRef(b);
    }
  }
}

TEST(ObjectModelDeath, UnRefBelowZeroStops) {
  tstBox *b = tstBox_ctor(nullptr, 1);
  // Forces the state by hand; the next unRef would take the count to -1.
  b->refcnt = 0;
  EXPECT_DEATH(zn::unRef(b), "zn_assert: znBaseClass::unRef - refcnt < 0");
  // The failing unRef ran in a child process, so the count here is still 0 and must be restored
  // before a normal release.
  b->refcnt = 1;
  zn::unRef(b);
}

TEST(ObjectModel, CloneCopiesEveryLevelAndDeepCopies) {
  tstBox *b = tstBox_ctor(nullptr, 1);
  b->refcnt = 3;
  b->w = 7;
  tstBox *c = zn::duplicate(b);
  ASSERT_NE(c, nullptr);
  // The count is copied along with the other fields, so a clone of a shared object starts at 3
  // with nobody holding it. Hence both counts are set to 1 before the releases.
  EXPECT_EQ(c->refcnt, 3);
  EXPECT_EQ(c->w, 7);
  EXPECT_EQ(c->sides, 4);
  EXPECT_NE(c->label, b->label);
  EXPECT_STREQ(c->label, "shape");
  // A destination of another class is refused.
  tstShape *s = tstShape_ctor(nullptr, 1);
  // b is a box and s a plain shape: even the parent class is refused as destination, and s is left
  // as it was.
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(b), clone, s), nullptr);
  EXPECT_EQ(s->__class__, tstShapeClass_Instance());
  c->refcnt = 1;
  b->refcnt = 1;
  zn::unRef(c);
  zn::unRef(b);
  zn::unRef(s);
}

TEST(ObjectModel, AssignChecksTheClass) {
  tstBox *a = tstBox_ctor(nullptr, 1), *b = tstBox_ctor(nullptr, 1);
  tstShape *s = tstShape_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(a), assign, b), 1);
  // Being related is not enough: a is a tstBox and s its parent class.
  EXPECT_DEATH(ZN_CALL(static_cast<znBaseClass *>(a), assign, s),
               "zn_assert: znBaseClass::assign - Trying to assign different classes");
  zn::unRef(a);
  zn::unRef(b);
  zn::unRef(s);
}

TEST(ObjectModelDeath, AbstractEntriesStopNamingTheClass) {
  tstShape *s = tstShape_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(s, perimeter),
               "zn_assert: znOOP -> Error: Trying to call a virtual function member for class: "
               "tstShape");
  // isEqual is abstract from the root on. The message names the class of the object, not the level
  // that declares the entry.
  EXPECT_DEATH(ZN_CALL(static_cast<znBaseClass *>(s), isEqual, s),
               "virtual function member for class: tstShape");
  zn::unRef(s);
}

TEST(ObjectModel, GivenMemoryIsUntouchedBeforeCreate) {
  alignas(tstBox) unsigned char mem[sizeof(tstBox)];
  // A non-zero pattern, so that even a stray zero written by the constructor would show.
  memset(mem, 0xAB, sizeof mem);
  tstBox *b = tstBox_ctor(mem, 0);
  EXPECT_EQ(static_cast<void *>(b), mem);
  EXPECT_EQ(b->refcnt, 1);
  EXPECT_EQ(b->__class__, tstBoxClass_Instance());
  // Starts behind the base part, where the constructor stores the count and class pointer even
  // without create.
  for (size_t i = sizeof(znBaseClass); i < sizeof mem; i++) ASSERT_EQ(mem[i], 0xAB) << i;
  ZN_CALL(static_cast<znBaseClass *>(b), create);
  EXPECT_EQ(b->w, 2);
  // Ends the object in place; mem is a stack array and must not be freed.
  zn::destroy(b);

  // Allocated without memory: zero-filled.
  tstBox *n = tstBox_newop();
  // create has not run, so these zeros come from the allocation; create would have set w to 2.
  EXPECT_EQ(n->w, 0);
  EXPECT_EQ(n->label, nullptr);
  znm_free(n);
}

TEST(ObjectModel, LocalObjectsAreCreatedAndDestroyedInPlace) {
  destroyed = 0;
  {
    zn::Local<tstBox> box;
    EXPECT_EQ(box->w, 2);
    EXPECT_EQ(ZN_CALL(static_cast<tstShape *>(box), area), 6);
  }
  // Checked after the inner scope has closed, because that is where the Local destroys its object.
  EXPECT_EQ(destroyed, 1);
}

TEST(ObjectModelDeath, ClassInitConstructingItsOwnClassIsCaught) {
  EXPECT_DEATH(tstSelfish_ctor(nullptr, 1), "classInit of tstSelfish constructs an instance");
}

TEST(ObjectModelDeath, FailingCreateStops) {
  // The backslashes are needed because the expected text is a regular expression, where bare
  // parentheses would form a group.
  EXPECT_DEATH(tstFailing_ctor(nullptr, 1), "zn_assert: ctor - znCall_\\(newobj, create\\) failed");
}

TEST(ObjectModel, ReadAndWriteOfTheRootTransferNothing) {
  tstBox *b = tstBox_ctor(nullptr, 1);
  // A null file will do, since the root level answers 1 without using it and neither test class
  // overrides read or write.
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(b), read, nullptr), 1);
  EXPECT_EQ(ZN_CALL(static_cast<znBaseClass *>(b), write, nullptr), 1);
  zn::unRef(b);
}
