#include "zncore/znfile.h"
#include "znshape/znlight.h"

ZN_DEFINE_CLASS(znLight)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znPolyShape, create, b)) return 0;
  static_cast<znLight *>(b)->lightParam = 0.5f;
  return 1;
}

// The shape's record, then the float. Text writes return a character
// count, negative on an error.
static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znPolyShape, write, b, f)) return 0;
  return ZN_CALL(f, writeFloat, static_cast<znLight *>(b)->lightParam) > 0 ? 1 : 0;
}

static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znPolyShape, read, b, f)) return 0;
  return ZN_CALL(f, readFloat, &static_cast<znLight *>(b)->lightParam) > 0 ? 1 : 0;
}

static void install(znLight_VT *vt, znLight_CT *) {
  vt->create = create;
  vt->read = read;
  vt->write = write;
}
