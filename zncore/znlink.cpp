#include "zncore/znlink.h"

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znLink)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znLink *>(b);
  o->ptr = nullptr;
  o->id = -1;
  return 1;
}

// The copy keeps the id and loses the pointer.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  static_cast<znLink *>(dst)->ptr = nullptr;
  return dst;
}

static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, write, b, f)) return 0;
  // Text writes return a character count, negative on an error.
  return ZN_CALL(f, writeInt, static_cast<znLink *>(b)->id) > 0 ? 1 : 0;
}

static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, read, b, f)) return 0;
  return ZN_CALL(f, readInt, &static_cast<znLink *>(b)->id) ? 1 : 0;
}

static void install(znLink_VT *vt, znLink_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->write = write;
  vt->read = read;
}
