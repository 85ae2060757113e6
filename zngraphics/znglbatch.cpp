#include "zngraphics/znglbatch.h"

namespace zn::glbatch {

static SendFn holder = nullptr;
static bool own2D = false;

void claim(SendFn mine) {
  if (holder && holder != mine) holder();
}

void hold(SendFn mine) { holder = mine; }

void release(SendFn mine) {
  if (holder == mine) holder = nullptr;
}

void sendAll() {
  if (holder) holder();
}

bool painter2D() { return own2D; }
void setPainter2D(bool on) { own2D = on; }

}  // namespace zn::glbatch
