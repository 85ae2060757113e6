#include "zncolor/znfloatcolor.h"

#include <initializer_list>

#include "zncore/znfile.h"

void znFloatColor_set(znFloatColor *c, float r, float g, float b, float a) {
  c->r = r;
  c->g = g;
  c->b = b;
  c->a = a;
}

// Text files return a character count (negative on an error), binary files
// 1 or 0.
int znFloatColor_write(znFile *file, const znFloatColor *c) {
  for (float v : {c->r, c->g, c->b, c->a})
    if (ZN_CALL(file, writeFloat, v) <= 0) return 0;
  return 1;
}

int znFloatColor_read(znFile *file, znFloatColor *c) {
  for (float *v : {&c->r, &c->g, &c->b, &c->a})
    if (ZN_CALL(file, readFloat, v) <= 0) return 0;
  return 1;
}
