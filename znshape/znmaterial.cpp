/*
 * Gives a material its default colours and scalar and moves them to and from a file. Each hook
 * runs the base class's step first, and create, write and read stop with 0 when that step fails.
 * Reading visits the fields in the order writing puts them, so a change to one sequence must be
 * made to the other.
 */
#include "znshape/znmaterial.h"

#include <initializer_list>

#include "zncore/znfile.h"

ZN_DEFINE_CLASS(znMaterial)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *m = static_cast<znMaterial *>(b);
  znFloatColor_set(&m->color1, 0.0f, 0.0f, 0.0f, 1.0f);
  znFloatColor_set(&m->diffuse, 1.0f, 1.0f, 1.0f, 1.0f);
  znFloatColor_set(&m->color3, 0.0f, 0.0f, 0.0f, 1.0f);
  znFloatColor_set(&m->color4, 0.0f, 0.0f, 0.0f, 0.0f);
  m->scalar = 0.0f;
  return 1;
}

static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  return ZN_SUPER(znBaseClass, clone, b, dst);
}

static void destroy(znBaseClass *b) { ZN_SUPER(znBaseClass, destroy, b); }

// The colours in order, then the scalar. Text writes return a character
// count, negative on an error.
static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, write, b, f)) return 0;
  auto *m = static_cast<znMaterial *>(b);
  for (const znFloatColor *c : {&m->color1, &m->diffuse, &m->color3, &m->color4})
    if (!znFloatColor_write(f, c)) return 0;
  return ZN_CALL(f, writeFloat, m->scalar) > 0 ? 1 : 0;
}

// A failure part way returns 0 and leaves the fields read before it already overwritten.
static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, read, b, f)) return 0;
  auto *m = static_cast<znMaterial *>(b);
  for (znFloatColor *c : {&m->color1, &m->diffuse, &m->color3, &m->color4})
    if (!znFloatColor_read(f, c)) return 0;
  return ZN_CALL(f, readFloat, &m->scalar) > 0 ? 1 : 0;
}

static void install(znMaterial_VT *vt, znMaterial_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->read = read;
  vt->write = write;
}
