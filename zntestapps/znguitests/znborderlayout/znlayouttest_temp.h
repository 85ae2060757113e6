// TEMP: empty windows until the missing classes land.
#pragma once
#include "znlayoutbuild.h"
#include "znlayouttest.h"
#define ZN_TEMP_WIN(fn, title, x, y, w, h) \
  znWindow *fn(znMainWindow *) { zndemo::Texts t; return zndemo::newWindow(t, title, {x, y, w, h}, zndemo::newBox(1)); }
