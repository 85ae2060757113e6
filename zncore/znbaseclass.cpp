#include "zncore/znbaseclass.h"

#include "zncore/znfile.h"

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

// Object streams. The frame: the class name in a 100-byte zero-padded field
// written as a buffer, then the class version as an int, then the body.
enum { NAME_FIELD = 100 };

static int writeFrame(znBaseClass *o, znFile *file, const char *op) {
  const char *name = zn::className(o);
  ZN_ASSERT(strlen(name) < NAME_FIELD, znCu_fmtMsg("znBaseClass::%s - class name too long", op));
  char field[NAME_FIELD] = {};
  strcpy(field, name);
  if (ZN_CALL(file, writeBuf, NAME_FIELD, field) < NAME_FIELD) return 0;
  // Text writes return a character count, negative on an error.
  if (ZN_CALL(file, writeInt, (int32_t)o->__class__->version) <= 0) return 0;
  return 1;
}

// Reads the name field (0 when nothing could be read) and strips a line end.
static int readName(znFile *file, char name[NAME_FIELD]) {
  memset(name, 0, NAME_FIELD);
  if (ZN_CALL(file, readBuf, NAME_FIELD, name) <= 0) return 0;
  name[NAME_FIELD - 1] = 0;
  size_t n = strlen(name);
  if (n >= 2) {
    if (name[n - 1] == '\r') {
      name[n - 1] = 0;
    } else if (name[n - 1] == '\n') {
      name[--n] = 0;
      if (name[n - 1] == '\r') name[n - 1] = 0;
    }
  }
  return 1;
}

static int classWrite(znClass *, znBaseClass *o, znFile *file) { return writeFrame(o, file, "classWrite"); }

// Buffered writes fail late: the object counts as written only once the
// stream has taken it without an error.
static int writeObject(znClass *, znBaseClass *o, znFile *file) {
  if (!writeFrame(o, file, "writeObject")) return 0;
  if (!ZN_CALL(o, write, file)) return 0;
  return ZN_CALL(file, flush) == 0 && !ferror(file->file) ? 1 : 0;
}

static znBaseClass *classRead(znClass *, znFile *file) {
  char name[NAME_FIELD];
  int32_t version;
  if (!readName(file, name)) {
    ZN_DEBUG("znBa_classRead: Failed reading class name\n");
    return nullptr;
  }
  if (!ZN_CALL(file, readInt, &version)) {
    ZN_DEBUG("znBa_classRead: Failed reading class version\n");
    return nullptr;
  }
  znBaseClass *o = znNewFromName(name);
  if (!o) {
    ZN_DEBUG("znBa_classRead: No class found: %s\n", name);
    return nullptr;
  }
  if ((uint32_t)version != o->__class__->version) {
    ZN_DEBUG("znBa_classRead: Class version differ for class %s: Runtime version %d - Persistent "
             "version %d\n",
             name, (int)o->__class__->version, (int)version);
    zn::unRef(o);
    return nullptr;
  }
  return o;
}

static znBaseClass *readObject(znClass *, znFile *file) {
  char name[NAME_FIELD];
  int32_t version;
  if (!readName(file, name)) {
    ZN_DEBUG("znBaseClass::readObject: Failed reading class name\n");
    return nullptr;
  }
  ZN_DEBUG("znBaseClass::readObject: Reading class: %s\n", name);
  if (!ZN_CALL(file, readInt, &version)) {
    ZN_DEBUG("znBaseClass::readObject: Failed reading class version\n");
    return nullptr;
  }
  znBaseClass *o = znNewFromName(name);
  if (!o) {
    ZN_DEBUG("znBaseClass::readObject: No class found: %s\n", name);
    return nullptr;
  }
  if (!ZN_CALL(o, read, file)) {
    zn::unRef(o);
    return nullptr;
  }
  return o;
}

static void install(znBaseClass_VT *vt, znBaseClass_CT *ct) {
  ct->classRead = classRead;
  ct->classWrite = classWrite;
  ct->readObject = readObject;
  ct->writeObject = writeObject;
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
