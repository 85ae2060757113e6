// Property records, the seven value types and the type registry.
#include <gtest/gtest.h>

#include <string>

#include "zncore/zncore.h"

// tstGadget serves one property of each value type through a getter and a
// setter; the setters record what they were called with.
struct tstGadget : znObject {
  // Wider than the one-byte property type, so tests can see how a byte is extended on the way in
  // and cut on the way out.
  int32_t ch;
  int32_t count;
  int32_t flag;
  float level;
  const char *label;
  void *user;
  znString *title;
  // Lets a test tell a write that went through a setter from one that did not.
  int32_t setterCalls;
};
struct tstGadget_VT : znObject_VT {
  void *sig_levelChanged;
  void *sig_charChanged;
  void *sig_titleChanged;
};
ZN_PLAIN_CT(tstGadget);
ZN_DECLARE_CLASS(tstGadget, znObject)

ZN_DEFINE_CLASS(tstGadget)

static tstGadget *G(znObject *o) { return static_cast<tstGadget *>(o); }
static int32_t getCh(znObject *o) { return G(o)->ch; }
static void setCh(znObject *o, int32_t v) { G(o)->ch = v, G(o)->setterCalls++; }
static int32_t getCount(znObject *o) { return G(o)->count; }
static void setCount(znObject *o, int32_t v) { G(o)->count = v, G(o)->setterCalls++; }
static int32_t getFlag(znObject *o) { return G(o)->flag; }
static void setFlag(znObject *o, int32_t v) { G(o)->flag = v, G(o)->setterCalls++; }
static float getLevel(znObject *o) { return G(o)->level; }
static void setLevel(znObject *o, float v) { G(o)->level = v, G(o)->setterCalls++; }
static const char *getLabel(znObject *o) { return G(o)->label; }
// Keeps the caller's pointer without copying the text, which lets the tests compare addresses.
static void setLabel(znObject *o, const char *v) { G(o)->label = v, G(o)->setterCalls++; }
static void *getUser(znObject *o) { return G(o)->user; }
static void setUser(znObject *o, void *v) { G(o)->user = v, G(o)->setterCalls++; }
static znString *getTitle(znObject *o) { return G(o)->title; }
// Takes no reference and makes no copy, so the string must outlive its use by the gadget.
static void setTitle(znObject *o, znString *v) { G(o)->title = v, G(o)->setterCalls++; }

static int gadgetCreate(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<tstGadget *>(b);
  // Set explicitly because a constructor given its memory leaves these fields as it found them.
  o->ch = o->count = o->flag = o->setterCalls = 0;
  o->level = 0;
  o->label = nullptr;
  o->user = nullptr;
  o->title = nullptr;
  return 1;
}

// Fills the class's static property table. After the value type come getter, setter, the spare
// word and the name of the signal to emit; null for the last means that writing emits nothing.
static int gadgetInitProperties(znClass *r) {
  znAddProperty(r, "ch", znChar, getCh, setCh, nullptr, "charChanged");
  znAddProperty(r, "count", znInt, getCount, setCount, nullptr, nullptr);
  znAddProperty(r, "flag", znBool, getFlag, setFlag, nullptr, nullptr);
  znAddProperty(r, "level", znFloat, getLevel, setLevel, nullptr, "levelChanged");
  znAddProperty(r, "label", znCharPtr, getLabel, setLabel, nullptr, nullptr);
  // The spare word gets a recognisable value, so that a test can check it is kept in the record.
  znAddProperty(r, "user", znVoidPtr, getUser, setUser, (void *)0x5a, nullptr);
  znAddProperty(r, "title", znString, getTitle, setTitle, nullptr, "titleChanged");
  // Shares the getter of "count" but has no setter, which makes it read-only. Reads therefore
  // follow whatever count holds.
  return znAddProperty(r, "readOnly", znInt, getCount, nullptr, nullptr, nullptr);
}

static void install(tstGadget_VT *vt, tstGadget_CT *) {
  vt->create = gadgetCreate;
  // Setting this entry is what gives the class its own properties.
  vt->initProperties = gadgetInitProperties;
}

// A value type of the tests' own: two integers.
struct tstPair {
  int32_t a, b;
};
ZN_DECLARE_PROPERTY_TYPE(tstPairPropertyType)
ZN_DEFINE_CLASS(tstPairPropertyType)

static int pairGet(znClass *, znProperty *p, znObject *, void *r) {
  // Works on the record's storage alone. This type calls no getter, so it serves dynamic
  // properties and not static ones.
  memcpy(r, p->storage, sizeof(tstPair));
  return 1;
}
static int pairSet(znClass *, znProperty *p, znObject *, const void *v) {
  memcpy(p->storage, v, sizeof(tstPair));
  return 1;
}
static void pairAlloc(znClass *, znProperty *p, const void *v) {
  // Size and storage are set together and the first value is copied in, so the record can be read
  // at once.
  p->size = sizeof(tstPair);
  p->storage = znm_alloc(sizeof(tstPair));
  memcpy(p->storage, v, sizeof(tstPair));
}
static void pairFree(znClass *, znProperty *p) {
  // Leaves null storage and size 0, the state the built-in types also return to when freed.
  znm_free(p->storage);
  p->storage = nullptr;
  p->size = 0;
}
// Here the text equals the name given to setProperty. For the built-in pointer types the two
// differ: "znChar*" against "znCharPtr".
static const char *pairType(znClass *) { return "tstPair"; }

static void install(tstPairPropertyType_VT *vt, tstPairPropertyType_CT *) {
  vt->getValue = pairGet;
  vt->setValue = pairSet;
  vt->allocDynamicProperty = pairAlloc;
  vt->freeDynamicProperty = pairFree;
  vt->getType = pairType;
}

namespace {

// What the last slot call received. The call count tells "not called" apart from "called with 0".
struct Sig {
  int calls = 0;
  intptr_t i = 0;
  double d = 0;
  znObject *sender = nullptr;
} seen;

void intSlot(znObject *r, intptr_t v) {
  seen.calls++;
  seen.i = v;
  // Read during the call, since the sender is null again after the emission.
  seen.sender = ZN_CALL(r, getSender);
}
// Takes a double although the property is a float, because float signal arguments are passed on as
// doubles.
void doubleSlot(znObject *r, double v) {
  seen.calls++;
  seen.d = v;
  seen.sender = ZN_CALL(r, getSender);
}

// Looks in the map held by the class table, so the record found is shared by the objects of that
// class. It stays owned by the map; callers here do not release it.
znProperty *staticRecord(znObject *o, const char *name) {
  // The map is searched with a string object, not with a plain C string, so a temporary key is
  // built for the lookup.
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, name);
  return static_cast<znProperty *>(
      ZN_CALL(static_cast<znMap *>(zn::vt(o)->staticProps), findValue, key.get()));
}

// Looks in the object's own map instead, where setProperty puts properties that the class does not
// declare.
znProperty *dynamicRecord(znObject *o, const char *name) {
  zn::Local<znString> key;
  ZN_CALL(key.get(), set, name);
  return static_cast<znProperty *>(ZN_CALL(static_cast<znMap *>(o->dynpropmap), findValue, key.get()));
}

// Finds a type by its full class name, such as "znIntPropertyType", and gives null if it is not
// registered.
znClass *typeClass(const char *classname) {
  return zn::ops<znProperty>()->getPropertyTypeClass(znPropertyClass_Instance(), classname);
}

struct Properties : testing::Test {
  // Without this reset a signal counted in one test would still be there in the next.
  void SetUp() override { seen = Sig{}; }
  // Each call gives a new object that the test must release.
  tstGadget *gadget() { return tstGadget_ctor(nullptr, 1); }
};

}  // namespace

TEST_F(Properties, TypeTagsTextsAndClassNames) {
  struct {
    znClass *record;
    uint32_t tag;
    const char *text;
    const char *classname;
  } cases[] = {
      {znCharPropertyTypeClass_Instance(), 0, "znChar", "znCharPropertyType"},
      {znCharPtrPropertyTypeClass_Instance(), 1, "znChar*", "znCharPtrPropertyType"},
      {znIntPropertyTypeClass_Instance(), 2, "znInt", "znIntPropertyType"},
      {znBoolPropertyTypeClass_Instance(), 3, "znBool", "znBoolPropertyType"},
      {znFloatPropertyTypeClass_Instance(), 4, "znFloat", "znFloatPropertyType"},
      {znVoidPtrPropertyTypeClass_Instance(), 5, "znVoid*", "znVoidPtrPropertyType"},
      {znStringPropertyTypeClass_Instance(), 6, "znString", "znStringPropertyType"},
  };
  for (auto &c : cases) {
    ASSERT_TRUE(c.record->initialized) << c.classname;  // registered at load
    EXPECT_EQ(c.record->typetag, c.tag) << c.classname;
    EXPECT_STREQ(c.record->_rtti_.__classname__, c.classname);
    EXPECT_EQ(c.record->parent, znPropertyTypeClass_Instance());
    zn::Local<znProperty> p;
    // The value type is all that getType needs; the record has no owner, getter or storage.
    p->proptypeclass = c.record;
    EXPECT_STREQ(ZN_CALL(p.get(), getType), c.text);
  }
  EXPECT_EQ(typeClass("znIntPropertyType"), znIntPropertyTypeClass_Instance());
}

TEST_F(Properties, StorageSizesAndIsDynamic) {
  struct {
    znClass *record;
    // Bytes allocated for one dynamic value. A bool takes 4 like an int, the two pointer types
    // store just the 8-byte pointer, and a string stores a whole znString.
    uint32_t size;
  } cases[] = {
      {znCharPropertyTypeClass_Instance(), 1},    {znCharPtrPropertyTypeClass_Instance(), 8},
      {znIntPropertyTypeClass_Instance(), 4},     {znBoolPropertyTypeClass_Instance(), 4},
      {znFloatPropertyTypeClass_Instance(), 4},   {znVoidPtrPropertyTypeClass_Instance(), 8},
      {znStringPropertyTypeClass_Instance(), sizeof(znString)},
  };
  // Large and aligned enough to serve as the initial value of the non-string types in the table.
  alignas(8) unsigned char zeros[sizeof(znString)] = {};
  zn::Local<znString> text;
  for (auto &c : cases) {
    zn::Local<znProperty> p;
    p->proptypeclass = c.record;
    EXPECT_EQ(ZN_CALL(p.get(), isDynamic), 0);
    // The string type copies from a string object, so it needs one that create has run on; raw
    // zero bytes will not do.
    const void *value = c.record == znStringPropertyTypeClass_Instance() ? (const void *)text.get()
                                                                          : (const void *)zeros;
    zn::propertyTypeVT(c.record)->allocDynamicProperty(c.record, p, value);
    EXPECT_EQ(p->size, c.size) << c.record->_rtti_.__classname__;
    EXPECT_NE(p->storage, nullptr);
    // Being dynamic follows from having storage: the same record answered 0 before the allocation
    // and does so again after the free.
    EXPECT_EQ(ZN_CALL(p.get(), isDynamic), 1);
    zn::propertyTypeVT(c.record)->freeDynamicProperty(c.record, p);
    EXPECT_EQ(p->size, 0u);
    EXPECT_EQ(ZN_CALL(p.get(), isDynamic), 0);
  }
}

TEST_F(Properties, SettersAndGettersGetTheRealTypes) {
  tstGadget *g = gadget();
  znObject *o = g;
  signed char ff = (signed char)0xFF;
  EXPECT_EQ(ZN_CALL(o, setProperty, "ch", "znChar", &ff), 1);
  // 0xFF as a signed char is -1, and the setter takes an int32_t: it must receive -1 and not 255.
  EXPECT_EQ(g->ch, -1);
  // A char getter's result is cut to its byte.
  g->ch = 0x17F;
  signed char c = 0;
  EXPECT_EQ(ZN_CALL(o, getProperty, "ch", "znChar", &c), 1);
  // 0x17F is 383; its low byte is 0x7F, or 127.
  EXPECT_EQ(c, 0x7F);

  int32_t n = -123456;
  EXPECT_EQ(ZN_CALL(o, setProperty, "count", "znInt", &n), 1);
  EXPECT_EQ(g->count, -123456);
  int32_t b = 7;
  EXPECT_EQ(ZN_CALL(o, setProperty, "flag", "znBool", &b), 1);
  // A bool is handed over as an int and is not reduced to 0 or 1.
  EXPECT_EQ(g->flag, 7);
  float f = 2.25f;
  EXPECT_EQ(ZN_CALL(o, setProperty, "level", "znFloat", &f), 1);
  EXPECT_EQ(g->level, 2.25f);
  const char *text = "hello";
  // The caller passes the address of the pointer, so the setter receives the pointer itself.
  EXPECT_EQ(ZN_CALL(o, setProperty, "label", "znCharPtr", &text), 1);
  EXPECT_EQ(g->label, text);
  void *user = &n;
  EXPECT_EQ(ZN_CALL(o, setProperty, "user", "znVoidPtr", &user), 1);
  EXPECT_EQ(g->user, &n);
  zn::Local<znString> title;
  // Strings differ from the pointer types on writing: the object is passed directly, not the
  // address of a pointer to it.
  EXPECT_EQ(ZN_CALL(o, setProperty, "title", "znString", title.get()), 1);
  EXPECT_EQ(g->title, title.get());
  // One call for each of the seven writes above, so no setter ran twice.
  EXPECT_EQ(g->setterCalls, 7);

  int32_t ni = 0, bi = 0;
  float fl = 0;
  const char *tp = nullptr;
  void *vp = nullptr;
  znString *sp = nullptr;
  EXPECT_EQ(ZN_CALL(o, getProperty, "count", "znInt", &ni), 1);
  EXPECT_EQ(ZN_CALL(o, getProperty, "flag", "znBool", &bi), 1);
  EXPECT_EQ(ZN_CALL(o, getProperty, "level", "znFloat", &fl), 1);
  EXPECT_EQ(ZN_CALL(o, getProperty, "label", "znCharPtr", &tp), 1);
  EXPECT_EQ(ZN_CALL(o, getProperty, "user", "znVoidPtr", &vp), 1);
  // Reading is not the mirror of writing for strings: the result goes into a pointer variable
  // whose address is passed.
  EXPECT_EQ(ZN_CALL(o, getProperty, "title", "znString", &sp), 1);
  EXPECT_EQ(ni, -123456);
  EXPECT_EQ(bi, 7);
  EXPECT_EQ(fl, 2.25f);
  EXPECT_EQ(tp, text);
  EXPECT_EQ(vp, &n);
  EXPECT_EQ(sp, title.get());
  // The spare word is kept and copied, never read.
  EXPECT_EQ(staticRecord(o, "user")->spare, (void *)0x5a);
  zn::unRef(g);
}

TEST_F(Properties, FloatSetterGetsSingleAndSlotsGetDouble) {
  tstGadget *g = gadget();
  znObject *r = znObject_ctor(nullptr, 1);
  // The setter of "level" takes a float and the slot a double, so one write below checks both
  // forms of the value.
  ASSERT_EQ(zn::connect(g, "levelChanged", r, "doubleSlot", doubleSlot, 1), 1);
  float half = 0.5f;
  EXPECT_EQ(ZN_CALL(static_cast<znObject *>(g), setProperty, "level", "znFloat", &half), 1);
  EXPECT_EQ(g->level, 0.5f);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.d, 0.5);
  EXPECT_EQ(seen.sender, g);
  // The slot saw g as its sender; after the emission r has none.
  EXPECT_EQ(ZN_CALL(r, getSender), nullptr);
  zn::unRef(g);
  zn::unRef(r);
}

TEST_F(Properties, CharAndStringSignalsCarryIntAndAddress) {
  tstGadget *g = gadget();
  znObject *o = g, *r = znObject_ctor(nullptr, 1);
  zn::connect(g, "charChanged", r, "intSlot", intSlot, 1);
  signed char ff = (signed char)0xFF;
  ZN_CALL(o, setProperty, "ch", "znChar", &ff);
  EXPECT_EQ(seen.calls, 1);
  // The byte 0xFF arrives sign-extended to a full word, hence -1.
  EXPECT_EQ(seen.i, -1);
  zn::connect(g, "titleChanged", r, "intSlot", intSlot, 1);
  zn::Local<znString> s;
  ZN_CALL(o, setProperty, "title", "znString", s.get());
  EXPECT_EQ(seen.calls, 2);
  // The signal carries the address of the string object passed in, not a copy of it.
  EXPECT_EQ(seen.i, (intptr_t)s.get());
  zn::unRef(g);
  zn::unRef(r);
}

TEST_F(Properties, WritesEmitOnlyThroughASetterWithASignal) {
  tstGadget *g = gadget();
  znObject *o = g, *r = znObject_ctor(nullptr, 1);
  // "flag" names no signal; "levelChanged" is not connected on this object.
  zn::connect(g, "flagChanged", r, "intSlot", intSlot, 1);
  zn::connect(g, "", r, "intSlot", intSlot, 1);
  int32_t b = 1;
  float f = 1;
  ZN_CALL(o, setProperty, "flag", "znBool", &b);
  ZN_CALL(o, setProperty, "level", "znFloat", &f);
  // Both values did reach their setters, so the zero signal count checked at the end does not come
  // from refused writes.
  EXPECT_EQ(g->setterCalls, 2);
  // A write into storage never emits, whatever the record's signal name.
  zn::Local<znProperty> p;
  p->proptypeclass = znIntPropertyTypeClass_Instance();
  // Names a signal that r is connected to on this object, so an emission would show up in seen.
  ZN_CALL(p->signalname, set, "flagChanged");
  // The owner may be a parent of the object's class: o is a tstGadget, which derives from
  // znObject. A class that o does not derive from stops the program, as the death test shows.
  snprintf(p->classowner, sizeof p->classowner, "znObject");
  int32_t v = 3;
  // Stores the 3. The setValue below then overwrites the same storage with 4 and calls no setter.
  zn::propertyTypeVT(p->proptypeclass)->allocDynamicProperty(p->proptypeclass, p, &v);
  v = 4;
  EXPECT_EQ(ZN_CALL(p.get(), setValue, o, &v), 1);
  EXPECT_EQ(*static_cast<int32_t *>(p->storage), 4);
  EXPECT_EQ(seen.calls, 0);
  zn::unRef(g);
  zn::unRef(r);
}

TEST_F(Properties, ReadOnlyAndEmptyRecordsAreRefused) {
  tstGadget *g = gadget();
  znObject *o = g;
  g->count = 5;
  int32_t v = 9;
  testing::internal::CaptureStdout();
  // Tried on the record itself and then through the object; both answer 0, and count stays at 5.
  EXPECT_EQ(ZN_CALL(staticRecord(o, "readOnly"), setValue, o, &v), 0);
  EXPECT_EQ(ZN_CALL(o, setProperty, "readOnly", "znInt", &v), 0);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("ZN_DEBUG: znProperty::setValue - Property 'readOnly' has no setter and no storage\n"),
            std::string::npos);
  EXPECT_EQ(g->count, 5);
  // Having no setter does not affect reading. The getter's 5 replaces the 9 in v.
  EXPECT_EQ(ZN_CALL(o, getProperty, "readOnly", "znInt", &v), 1);
  EXPECT_EQ(v, 5);
  // Neither getter nor storage: the result address is not written.
  struct {
    znClass *record;
    const void *value;
  } cases[] = {{znIntPropertyTypeClass_Instance(), &v},
               {znStringPropertyTypeClass_Instance(), nullptr},
               {znCharPtrPropertyTypeClass_Instance(), &v}};
  for (auto &c : cases) {
    zn::Local<znProperty> p;
    p->proptypeclass = c.record;
    snprintf(p->classowner, sizeof p->classowner, "znObject");
    // The pattern fills eight bytes with non-zero values, so writing a zero of 4 or 8 bytes would
    // be noticed.
    uint64_t out = 0x1122334455667788u;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZN_CALL(p.get(), getValue, o, &out), 0);
    EXPECT_EQ(ZN_CALL(p.get(), setValue, o, c.value), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, 0x1122334455667788u);
  }
  zn::unRef(g);
}

TEST_F(Properties, DynamicCharPtrKeepsTheCallersText) {
  znObject *o = znObject_ctor(nullptr, 1);
  char buffer[] = "first";
  const char *text = buffer;
  testing::internal::CaptureStdout();
  // znObject declares no "caption", so this write creates a dynamic record on o. What it stores is
  // the pointer, not the characters.
  EXPECT_EQ(ZN_CALL(o, setProperty, "caption", "znCharPtr", &text), 1);
  testing::internal::GetCapturedStdout();
  // Overwrites the five letters and leaves the terminator. The property must now show the new
  // text, since it points into this buffer.
  memcpy(buffer, "other", 5);
  const char *read = nullptr;
  EXPECT_EQ(ZN_CALL(o, getProperty, "caption", "znCharPtr", &read), 1);
  EXPECT_EQ(read, buffer);
  EXPECT_STREQ(read, "other");
  zn::unRef(o);  // frees the record, never the text (a stack buffer here)
  // The buffer is still intact after the record is gone, so whoever passes the text stays
  // responsible for it.
  EXPECT_STREQ(buffer, "other");
}

TEST_F(Properties, DynamicStringIsOneStoredObjectAndClonesCopyIt) {
  znObject *o = znObject_ctor(nullptr, 1);
  zn::Local<znString> top;
  ZN_CALL(top.get(), set, "top");
  testing::internal::CaptureStdout();
  ZN_CALL(o, setProperty, "where", "znString", top.get());
  testing::internal::GetCapturedStdout();
  znString *a = nullptr, *b = nullptr;
  // Reading hands out the address of the stored string itself, so two reads give the same pointer
  // and the caller must not release it.
  ZN_CALL(o, getProperty, "where", "znString", &a);
  ZN_CALL(o, getProperty, "where", "znString", &b);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  // The value was copied into the record when it was set, so later changes to top do not reach the
  // property by themselves.
  EXPECT_NE(a, top.get());
  EXPECT_STREQ(ZN_CALL(a, get), "top");
  ZN_CALL(top.get(), set, "bottom left");
  EXPECT_EQ(ZN_CALL(o, setProperty, "where", "znString", top.get()), 1);
  ZN_CALL(o, getProperty, "where", "znString", &b);
  // A second write changes the stored object in place; the pointer read earlier stays valid and
  // shows the new text.
  EXPECT_EQ(b, a);
  EXPECT_STREQ(ZN_CALL(a, get), "bottom left");

  znProperty *rec = dynamicRecord(o, "where");
  znProperty *copy = zn::duplicate(rec);
  ASSERT_NE(copy, nullptr);
  // With shared storage or a shared name, releasing the copy would take them away from the record
  // still in use.
  EXPECT_NE(copy->storage, rec->storage);
  EXPECT_NE(copy->name, rec->name);
  EXPECT_STREQ(ZN_CALL(static_cast<znString *>(copy->storage), get), "bottom left");
  EXPECT_STREQ(ZN_CALL(copy->name, get), "where");
  zn::unRef(copy);
  // Read after the copy has been released, to show that the original string survived it.
  EXPECT_STREQ(ZN_CALL(a, get), "bottom left");
  zn::unRef(o);
}

TEST_F(Properties, ClonedIntRecordHasItsOwnStorage) {
  znObject *o = znObject_ctor(nullptr, 1);
  int32_t v = 11;
  testing::internal::CaptureStdout();
  ZN_CALL(o, setProperty, "n", "znInt", &v);
  testing::internal::GetCapturedStdout();
  znProperty *rec = dynamicRecord(o, "n");
  znProperty *copy = zn::duplicate(rec);
  EXPECT_EQ(copy->size, 4u);
  EXPECT_EQ(copy->index, rec->index);
  EXPECT_STREQ(copy->classowner, "znObject");
  v = 12;
  // The copy is not in o's map, so this changes its own 4 bytes from 11 to 12 while the property
  // on o keeps 11.
  EXPECT_EQ(ZN_CALL(copy, setValue, o, &v), 1);
  int32_t a = 0, b = 0;
  ZN_CALL(rec, getValue, o, &a);
  ZN_CALL(copy, getValue, o, &b);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 12);
  zn::unRef(copy);
  zn::unRef(o);
}

TEST_F(Properties, RegistryEntersATypeOnce) {
  const char *name = "tstPairPropertyType";
  // Holds because nothing else in this file registers the type; a test that did so earlier would
  // break this check.
  EXPECT_EQ(typeClass(name), nullptr);
  // The class has to be known by name first, because registerNewType stops the program for a name
  // it cannot find.
  zn::registerClassOnce<tstPairPropertyType>();
  auto *ct = zn::ops<znProperty>();
  EXPECT_EQ(ct->registerNewType(znPropertyClass_Instance(), name), 1);
  EXPECT_EQ(typeClass(name), tstPairPropertyTypeClass_Instance());
  testing::internal::CaptureStdout();
  // A repeated registration is refused with 0 and a message, and the existing entry stays.
  EXPECT_EQ(ct->registerNewType(znPropertyClass_Instance(), name), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znProperty::registerNewType - Type already exist\n");
  EXPECT_EQ(typeClass(name), tstPairPropertyTypeClass_Instance());
  EXPECT_EQ(typeClass("znNothingPropertyType"), nullptr);

  // A value type of one's own serves dynamic properties.
  znObject *o = znObject_ctor(nullptr, 1);
  tstPair pair{3, -4}, out{};
  testing::internal::CaptureStdout();
  // "tstPair" leads to the type registered as "tstPairPropertyType"; pairAlloc then stores the two
  // integers on o.
  EXPECT_EQ(ZN_CALL(o, setProperty, "pair", "tstPair", &pair), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ZN_CALL(o, getProperty, "pair", "tstPair", &out), 1);
  EXPECT_EQ(out.a, 3);
  EXPECT_EQ(out.b, -4);
  zn::unRef(o);
}

TEST(PropertiesDeath, RecordChecksStopTheProgram) {
  znObject *o = znObject_ctor(nullptr, 1);
  int32_t v = 0;
  zn::Local<znProperty> p;
  // The owner is valid from the start, so the missing value type is the check that fires first.
  snprintf(p->classowner, sizeof p->classowner, "znObject");
  EXPECT_DEATH(ZN_CALL(p.get(), setValue, o, &v),
               "zn_assert: znProperty::setValue - Property class is null");
  EXPECT_DEATH(ZN_CALL(p.get(), getValue, o, &v),
               "zn_assert: znProperty::getValue - Property class is null");
  p->proptypeclass = znIntPropertyTypeClass_Instance();
  // With the type now present the owner check is reached: o is a plain znObject and does not
  // derive from tstGadget.
  snprintf(p->classowner, sizeof p->classowner, "tstGadget");
  EXPECT_DEATH(ZN_CALL(p.get(), getValue, o, &v),
               "zn_assert: znProperty::getValue - Class owner differ from caller");
  EXPECT_DEATH(ZN_CALL(p.get(), setValue, o, &v),
               "zn_assert: znProperty::setValue - Class owner differ from caller");
  // The name belongs to no registered class, unlike the repeated registration above, which is
  // merely refused.
  EXPECT_DEATH(zn::ops<znProperty>()->registerNewType(znPropertyClass_Instance(), "tstNeverThere"),
               "zn_assert: znProperty::registerNewType - Non existing class");
  // Storage without a value type.
  EXPECT_DEATH(
      {
        zn::Local<znProperty> q;
        q->storage = &v;
        q->size = 4;
        zn::duplicate(q.get());
      },
      "zn_assert: znProperty::clone - Property class is null");
  // The failing statements ran in child processes, so o is untouched and needs its normal release.
  zn::unRef(o);
}
