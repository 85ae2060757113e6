// Event classes: values at creation, setters, consume, clone and the method
// table layout other libraries rely on.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "znapp/znclassmap.h"

// Tests event objects through their constructor functions and method tables. The kinds table
// drives the checks that hold for each listed class, such as starting values, consuming and
// cloning, while the other tests build one object and call the methods particular to it. Small
// recording subclasses replace setType and setSource and log to two shared vectors, so a test must
// clear these before it compares them. The assertions on slot numbers work at compile time: slot
// divides a byte offset by the pointer size, so with 8-byte pointers an offset of 128 is slot 16.
constexpr size_t slot(size_t offset) { return offset / sizeof(void *); }
// A library built against these tables calls through fixed positions, so a method inserted before
// one of these shifts it and stops the build here.
static_assert(slot(offsetof(znEvent_VT, setSource)) == 16);
static_assert(slot(offsetof(znEvent_VT, consume)) == 21);
static_assert(slot(offsetof(znInputEvent_VT, getModifiers)) == 22);
static_assert(slot(offsetof(znKeyEvent_VT, keyEvent)) == 23);
static_assert(slot(offsetof(znKeyEvent_VT, getKey)) == 25);
static_assert(slot(offsetof(znMouseEvent_VT, mouseEvent)) == 23);
static_assert(slot(offsetof(znMouseEvent_VT, getButtons)) == 24);
// Move, size and accelerate events are not input events, so their first own method takes slot 22,
// the place getModifiers has in the input family.
static_assert(slot(offsetof(znMoveEvent_VT, moveEvent)) == 22);
static_assert(slot(offsetof(znSizeEvent_VT, sizeEvent)) == 22);
static_assert(slot(offsetof(znAccelerateEvent_VT, accelerateEvent)) == 22);
// A focus event adds no method, so its table must stay as large as the base one.
static_assert(sizeof(znFocusEvent_VT) == sizeof(znEvent_VT));

// One row per class, with what a new object of it must report: type is the getType value before
// any setter runs, and input tells whether isA finds znInputEvent.
struct Kind {
  const char *name;
  znCtorFunc ctor;
  int32_t type;
  bool input;
};
static const Kind kinds[] = {
    {"znEvent", ZN_CTOR_FUNC(znEvent), 0, false},
    {"znInputEvent", ZN_CTOR_FUNC(znInputEvent), 0, true},
    {"znKeyEvent", ZN_CTOR_FUNC(znKeyEvent), 0, true},
    {"znMouseEvent", ZN_CTOR_FUNC(znMouseEvent), 0, true},
    {"znMoveEvent", ZN_CTOR_FUNC(znMoveEvent), 11, false},
    {"znSizeEvent", ZN_CTOR_FUNC(znSizeEvent), 12, false},
    {"znFocusEvent", ZN_CTOR_FUNC(znFocusEvent), 0, false},
    {"znAccelerateEvent", ZN_CTOR_FUNC(znAccelerateEvent), 19, false},
};

// Memory full of a pattern, so values at creation cannot come from zeroes.
template <class K>
static K *inPattern(unsigned char (&mem)[256], K *(*ctor)(void *, int)) {
  // The constructor writes straight into the buffer, so a class that outgrows 256 bytes must fail
  // to build rather than overrun it.
  static_assert(sizeof(K) <= 256);
  // A 32-bit field the constructor forgets would read 0x5A5A5A5A, which is 1515870810, and fail
  // its check.
  memset(mem, 0x5A, sizeof mem);
  // The object lives in the caller's buffer. The next call on the same buffer overwrites it, so
  // finish checking one event before making another.
  return ctor(mem, 1);
}

TEST(Events, ValuesAtCreation) {
  for (const Kind &k : kinds) {
    SCOPED_TRACE(k.name);
    // By constructor and by name; a plain constructor's memory is not zeroed.
    alignas(16) unsigned char mem[256];
    memset(mem, 0x5A, sizeof mem);
    // A braced list is evaluated from left to right, so the array order is the order of creation,
    // which the serial check below depends on.
    znBaseClass *objs[] = {k.ctor(nullptr, 1), znNewFromName(k.name), k.ctor(mem, 1)};
    uint64_t lastSerial = 0;
    for (znBaseClass *b : objs) {
      ASSERT_NE(b, nullptr);
      auto *e = zn::as<znEvent>(b);
      ASSERT_NE(e, nullptr);
      EXPECT_STREQ(zn::className(b), k.name);
      EXPECT_EQ(b->refcnt, 1);
      EXPECT_EQ(ZN_CALL(e, getType), k.type);
      EXPECT_EQ(ZN_CALL(e, getSource), nullptr);
      EXPECT_EQ(ZN_CALL(e, isConsumed), 0);
      // Each new event has a later serial than the one made before it.
      EXPECT_GT(e->serial, lastSerial);
      // The running value starts at 0 for each class, so the first object must also have a serial
      // above 0.
      lastSerial = e->serial;
      EXPECT_EQ(zn::isA(b, "znInputEvent"), k.input);
      if (k.input) {
        EXPECT_EQ(ZN_CALL(static_cast<znInputEvent *>(e), getModifiers), 0);
      }
    }
    zn::unRef(objs[0]);
    zn::unRef(objs[1]);
    // The third object sits in the stack array, so it is ended with destroy instead of being
    // released like the two before it.
    zn::destroy(objs[2]);
  }

  alignas(16) unsigned char mem[256];
  znKeyEvent *key = inPattern(mem, znKeyEvent_ctor);
  EXPECT_EQ(ZN_CALL(key, getKey), 0);
  EXPECT_EQ(ZN_CALL(key, getCharacter), -1);
  znMouseEvent *m = inPattern(mem, znMouseEvent_ctor);
  EXPECT_EQ(ZN_CALL(m, getButtons), 0);
  for (int32_t v : {m->buttons, m->wx, m->wy, m->dx, m->dy, m->x, m->y}) EXPECT_EQ(v, 0);
  znMoveEvent *mv = inPattern(mem, znMoveEvent_ctor);
  EXPECT_EQ(mv->x, 0);
  EXPECT_EQ(mv->y, 0);
  znSizeEvent *sz = inPattern(mem, znSizeEvent_ctor);
  // Width and height start at -1, while a move event's position starts at 0, so a new size event
  // differs from one that reports an empty area.
  EXPECT_EQ(sz->width, -1);
  EXPECT_EQ(sz->height, -1);
  znAccelerateEvent *ac = inPattern(mem, znAccelerateEvent_ctor);
  EXPECT_EQ(ac->x, 0.0f);
  EXPECT_EQ(ac->y, 0.0f);
  EXPECT_EQ(ac->z, 0.0f);
}

// The setters do no range check: negative types and both int limits come back unchanged.
TEST(Events, BaseSettersStoreAnyValue) {
  znEvent *src = znEvent_ctor(nullptr, 1);
  znFocusEvent *e = znFocusEvent_ctor(nullptr, 1);
  for (int32_t type : {ZN_EVENT_FOCUS_IN, ZN_EVENT_FOCUS_OUT, 0, -7, INT_MAX, INT_MIN}) {
    ZN_CALL(e, setType, type);
    EXPECT_EQ(ZN_CALL(e, getType), type);
  }
  ZN_CALL(e, setSource, src);
  EXPECT_EQ(ZN_CALL(e, getSource), src);
  // The event only borrows its source. The count stays 1, so whoever sets a source must keep it
  // alive as long as the event may be asked for it.
  EXPECT_EQ(src->refcnt, 1);
  ZN_CALL(e, setSource, nullptr);
  EXPECT_EQ(ZN_CALL(e, getSource), nullptr);
  zn::unRef(e);
  zn::unRef(src);
}

// Consuming is one-way: a second call does not toggle the flag back, and changing the type
// afterwards does not clear it.
TEST(Events, ConsumeOnlySets) {
  for (const Kind &k : kinds) {
    auto *e = static_cast<znEvent *>(k.ctor(nullptr, 1));
    EXPECT_EQ(ZN_CALL(e, isConsumed), 0) << k.name;
    ZN_CALL(e, consume);
    ZN_CALL(e, consume);
    EXPECT_EQ(ZN_CALL(e, isConsumed), 1) << k.name;
    ZN_CALL(e, setType, 5);
    EXPECT_EQ(ZN_CALL(e, isConsumed), 1) << k.name;
    zn::unRef(e);
  }
}

// keyEvent has no source parameter, so a source set earlier must survive the call.
TEST(Events, KeyEventSetsTypeModifiersKeyAndCharacterButNoSource) {
  znEvent *src = znEvent_ctor(nullptr, 1);
  znKeyEvent *e = znKeyEvent_ctor(nullptr, 1);
  ZN_CALL(e, setSource, src);
  ZN_CALL(e, keyEvent, ZN_EVENT_KEY_RELEASE, ZN_MODIFIER_1 | ZN_MODIFIER_3, 43, 'a');
  EXPECT_EQ(ZN_CALL(e, getType), 10);
  EXPECT_EQ(ZN_CALL(e, getModifiers), 5);
  EXPECT_EQ(ZN_CALL(e, getKey), 43);
  EXPECT_EQ(ZN_CALL(e, getCharacter), 97);
  EXPECT_EQ(ZN_CALL(e, getSource), src);
  // Reusing the object replaces the earlier values, and -1 is stored as it is for both key and
  // character.
  ZN_CALL(e, keyEvent, ZN_EVENT_KEY_PRESS, 0, -1, -1);
  EXPECT_EQ(ZN_CALL(e, getType), 9);
  EXPECT_EQ(ZN_CALL(e, getKey), -1);
  EXPECT_EQ(ZN_CALL(e, getCharacter), -1);
  zn::unRef(e);
  zn::unRef(src);
}

TEST(Events, MouseEventKeepsWindowPositionAndMotion) {
  znEvent *src = znEvent_ctor(nullptr, 1);
  znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
  // On a fresh event they stay 0.
  ZN_CALL(e, mouseEvent, src, ZN_EVENT_MOUSE_PRESSED, ZN_MODIFIER_2 | ZN_BUTTON_LEFT,
          ZN_BUTTON_LEFT, 100, -20);
  EXPECT_EQ(e->wx, 0);
  EXPECT_EQ(e->wy, 0);
  EXPECT_EQ(e->dx, 0);
  EXPECT_EQ(e->dy, 0);
  EXPECT_EQ(ZN_CALL(e, getType), 5);
  EXPECT_EQ(ZN_CALL(e, getSource), src);
  // The button bit was passed in the modifiers too: 8 for the left button and 2 for the modifier
  // give 10, while getButtons reports only its own argument, 8.
  EXPECT_EQ(ZN_CALL(e, getModifiers), 10);
  EXPECT_EQ(ZN_CALL(e, getButtons), 8);
  EXPECT_EQ(e->x, 100);
  EXPECT_EQ(e->y, -20);
  // Filled by the router, then re-addressed.
  e->wx = 7;
  // Distinct nonzero values show that the second call neither clears these fields nor mixes them
  // up.
  e->wy = 8;
  e->dx = -9;
  e->dy = 10;
  ZN_CALL(e, mouseEvent, nullptr, ZN_EVENT_MOUSE_RELEASED, 0, ZN_BUTTON_2 | ZN_BUTTON_3, 3, 4);
  EXPECT_EQ(e->wx, 7);
  EXPECT_EQ(e->wy, 8);
  EXPECT_EQ(e->dx, -9);
  EXPECT_EQ(e->dy, 10);
  EXPECT_EQ(ZN_CALL(e, getType), 6);
  EXPECT_EQ(ZN_CALL(e, getSource), nullptr);
  EXPECT_EQ(ZN_CALL(e, getModifiers), 0);
  // The buttons add up to 48 while the modifiers stay 0, so mouseEvent does not fold one mask into
  // the other.
  EXPECT_EQ(ZN_CALL(e, getButtons), 48);
  EXPECT_EQ(e->x, 3);
  EXPECT_EQ(e->y, 4);
  zn::unRef(e);
  zn::unRef(src);
}

// These three methods take no type argument, so the type set at creation must still be there after
// the call.
TEST(Events, MoveSizeAndAccelerateKeepTheirType) {
  znEvent *src = znEvent_ctor(nullptr, 1);
  znMoveEvent *mv = znMoveEvent_ctor(nullptr, 1);
  // 70000 does not fit in 16 bits, so a narrowed coordinate would show.
  ZN_CALL(mv, moveEvent, src, -3, 70000);
  EXPECT_EQ(ZN_CALL(mv, getType), 11);
  EXPECT_EQ(ZN_CALL(mv, getSource), src);
  EXPECT_EQ(mv->x, -3);
  EXPECT_EQ(mv->y, 70000);

  znSizeEvent *sz = znSizeEvent_ctor(nullptr, 1);
  ZN_CALL(sz, sizeEvent, src, 640, 480);
  EXPECT_EQ(ZN_CALL(sz, getType), 12);
  EXPECT_EQ(ZN_CALL(sz, getSource), src);
  EXPECT_EQ(sz->width, 640);
  EXPECT_EQ(sz->height, 480);
  ZN_CALL(sz, sizeEvent, nullptr, -1, 0);
  EXPECT_EQ(ZN_CALL(sz, getSource), nullptr);
  EXPECT_EQ(sz->width, -1);
  EXPECT_EQ(sz->height, 0);

  znAccelerateEvent *ac = znAccelerateEvent_ctor(nullptr, 1);
  ZN_CALL(ac, accelerateEvent, src, 0.5f, -1.25f, 9.81f);
  EXPECT_EQ(ZN_CALL(ac, getType), 19);
  EXPECT_EQ(ZN_CALL(ac, getSource), src);
  EXPECT_EQ(ac->x, 0.5f);
  EXPECT_EQ(ac->y, -1.25f);
  // Exact comparison of floats works here because the value is stored and read back without
  // arithmetic.
  EXPECT_EQ(ac->z, 9.81f);
  EXPECT_EQ(src->refcnt, 1);
  zn::unRef(mv);
  zn::unRef(sz);
  zn::unRef(ac);
  zn::unRef(src);
}

// Subclasses that record the virtual setType and setSource calls.
static std::vector<int32_t> typeCalls;
static std::vector<znBaseClass *> sourceCalls;
// The call is logged first and then passed to znEvent's own version, so the event still gets its
// type. Calling through the object's table instead would come back here without end.
static void recordType(znEvent *o, int32_t type) {
  typeCalls.push_back(type);
  ZN_SUPER(znEvent, setType, o, type);
}
static void recordSource(znEvent *o, znBaseClass *source) {
  sourceCalls.push_back(source);
  ZN_SUPER(znEvent, setSource, o, source);
}

// Builds a subclass of P without new fields or methods and puts the two recorders into its table.
// For znKeyEvent it yields tstznKeyEvent and tstznKeyEvent_ctor.
#define TST_RECORDING(P)                                                                           \
  struct tst##P : P {};                                                                            \
  ZN_PLAIN_VT(tst##P, P);                                                                          \
  ZN_PLAIN_CT(tst##P);                                                                             \
  ZN_DECLARE_CLASS(tst##P, P)                                                                      \
  ZN_DEFINE_CLASS(tst##P)                                                                          \
  static void install(tst##P##_VT *vt, tst##P##_CT *) {                                            \
    vt->setType = recordType;                                                                      \
    vt->setSource = recordSource;                                                                  \
  }

// Each use defines another function named install. They can stand side by side because their table
// parameter types differ.
TST_RECORDING(znKeyEvent)
TST_RECORDING(znMouseEvent)
TST_RECORDING(znMoveEvent)
TST_RECORDING(znSizeEvent)
TST_RECORDING(znAccelerateEvent)

TEST(Events, TypeAndSourceGoThroughTheMethodTable) {
  znEvent *src = znEvent_ctor(nullptr, 1);
  typeCalls.clear();
  sourceCalls.clear();
  auto *mv = tstznMoveEvent_ctor(nullptr, 1);
  auto *sz = tstznSizeEvent_ctor(nullptr, 1);
  auto *ac = tstznAccelerateEvent_ctor(nullptr, 1);
  // The constructors already set their type through the replaced slot, so the recorder sees 11, 12
  // and 19 before any event method is called.
  EXPECT_EQ(typeCalls, (std::vector<int32_t>{11, 12, 19}));
  ZN_CALL(static_cast<znMoveEvent *>(mv), moveEvent, src, 1, 2);
  ZN_CALL(static_cast<znSizeEvent *>(sz), sizeEvent, src, 3, 4);
  ZN_CALL(static_cast<znAccelerateEvent *>(ac), accelerateEvent, src, 1, 2, 3);
  EXPECT_EQ(sourceCalls, (std::vector<znBaseClass *>{src, src, src}));

  typeCalls.clear();
  auto *key = tstznKeyEvent_ctor(nullptr, 1);
  auto *m = tstznMouseEvent_ctor(nullptr, 1);
  // Key and mouse events start with type 0 without a setType call; the first one comes from
  // keyEvent or mouseEvent.
  EXPECT_TRUE(typeCalls.empty());
  ZN_CALL(static_cast<znKeyEvent *>(key), keyEvent, ZN_EVENT_KEY_PRESS, 0, 1, 2);
  ZN_CALL(static_cast<znMouseEvent *>(m), mouseEvent, src, ZN_EVENT_MOUSE_MOVED, 0, 0, 5, 6);
  EXPECT_EQ(typeCalls, (std::vector<int32_t>{9, 1}));
  for (znBaseClass *b : std::initializer_list<znBaseClass *>{mv, sz, ac, key, m}) zn::unRef(b);
  zn::unRef(src);
}

TEST(Events, CloneCopiesEveryFieldButTheSerialAndTakesNoReference) {
  znEvent *src = znEvent_ctor(nullptr, 1);
  for (const Kind &k : kinds) {
    SCOPED_TRACE(k.name);
    auto *e = static_cast<znEvent *>(k.ctor(nullptr, 1));
    ZN_CALL(e, setSource, src);
    ZN_CALL(e, consume);
    ZN_CALL(e, setType, 77);
    // Every byte past the base event's fields gets a value of its own.
    auto *bytes = reinterpret_cast<unsigned char *>(e);
    // The fill starts after the base fields, so class pointer, count and serial stay intact. At
    // offset 100 the value 701 is cut to 189. A class without fields of its own skips the loop.
    for (size_t i = sizeof(znEvent); i < e->__class__->size; i++)
      bytes[i] = (unsigned char)(i * 7 + 1);
    znEvent *c = zn::duplicate(e);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, e);
    EXPECT_EQ(c->__class__, e->__class__);
    // The copy is another event: a later serial, every other byte the same.
    EXPECT_GT(c->serial, e->serial);
    // With the serials made equal, one memcmp can cover the whole object, including the reference
    // count, which must be 1 in both.
    c->serial = e->serial;
    EXPECT_EQ(memcmp(c, e, e->__class__->size), 0);
    EXPECT_EQ(ZN_CALL(c, getSource), src);
    EXPECT_EQ(ZN_CALL(c, getType), 77);
    EXPECT_EQ(ZN_CALL(c, isConsumed), 1);
    EXPECT_EQ(src->refcnt, 1);
    zn::unRef(c);
    zn::unRef(e);
    // Releasing both events must leave the source alone as well; a clone that gave back a
    // reference it never took would lower this count.
    EXPECT_EQ(src->refcnt, 1);
  }
  zn::unRef(src);
}
