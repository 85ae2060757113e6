#include "zncolor/znfloatcolor.h"

void znFloatColor_set(znFloatColor *c, float r, float g, float b, float a) {
  c->r = r;
  c->g = g;
  c->b = b;
  c->a = a;
}
