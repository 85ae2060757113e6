#include "zngraphics/znglbatch.h"

#include <GL/gl.h>

namespace zn::glbatch {

static SendFn holder = nullptr;
static bool own2D = false;
static bool touched = false;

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

// llvmpipe, for one, rasterises what it was given at a flush, on threads of
// its own, while the caller goes on.
static constexpr int kFlushEvery = 32;
static int draws = 0;

void drew() {
  if (++draws >= kFlushEvery) {
    draws = 0;
    glFlush();
  }
}

bool painter2D() { return own2D; }
void setPainter2D(bool on) { own2D = on; }

void touchedByOthers() {
  own2D = false;
  touched = true;
}

bool takeTouchedByOthers() {
  const bool was = touched;
  touched = false;
  return was;
}

}  // namespace zn::glbatch
