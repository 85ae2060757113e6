#include "zncore/znbaseclass.h"

ZN_DEFINE_CLASS(znBaseClass)

static void classInstanceCreate(znClass *) {}
static void classInstanceDestroy(znClass *) {}
static int create(znBaseClass *) { return 1; }

// Copies the whole instance, header included, into an instance of the same
// class.
static znBaseClass *clone(znBaseClass *o, znBaseClass *dst) {
  if (!dst || dst->__class__ != o->__class__) {
    ZN_DEBUG("znBaseClass::clone - Destination is not an instance of %s\n", zn::className(o));
    return nullptr;
  }
  memcpy(static_cast<void *>(dst), static_cast<const void *>(o), o->__class__->size);
  return dst;
}

static int assign(znBaseClass *o, znBaseClass *src) {
  ZN_ASSERT(strcmp(zn::className(o), zn::className(src)) == 0,
            "znBaseClass::assign - Trying to assign different classes");
  return 1;
}

static void destroy(znBaseClass *) {}
static int read(znBaseClass *, znFile *) { return 1; }
static int write(znBaseClass *, znFile *) { return 1; }

static znBaseClass *ref(znBaseClass *o) {
  o->refcnt += 1;
  return o;
}

// Destroys at a count of 1 or less, not 0.
static void unRef(znBaseClass *o) {
  o->refcnt -= 1;
  ZN_ASSERT(o->refcnt >= 0, "znBaseClass::unRef - refcnt < 0");
  if (o->refcnt <= 1) {
    ZN_CALL(o, destroy);
    znm_free(o);
  }
}

static int getRefCount(znBaseClass *o) { return o->refcnt; }

static void install(znBaseClass_VT *vt, znBaseClass_CT *) {
  vt->classInstanceCreate = classInstanceCreate;
  vt->classInstanceDestroy = classInstanceDestroy;
  vt->create = create;
  vt->clone = clone;
  vt->assign = assign;
  ZN_ABSTRACT(vt, isEqual);
  ZN_ABSTRACT(vt, isLess);
  ZN_ABSTRACT(vt, isMajor);
  vt->destroy = destroy;
  vt->read = read;
  vt->write = write;
  vt->ref = ref;
  vt->unRef = unRef;
  vt->getRefCount = getRefCount;
}
