// Runs where images/arrow*.png exist (the decorator loads them with the
// library): paints scroll and spin buttons off-screen and prints, for each,
// the box of pixels in each arrow's colour.
#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include "zngraphics/znclassmap.h"
#include "zngui/znclassmap.h"
#include "zngui/platform/znplatform.h"

// Each combination of decorator, direction and state is painted alone on a cleared surface, then
// report reads it back before the next clear. Arrows are told apart by colour alone, so the output
// shows which image was drawn and where. All painting and reading needs the off-screen context
// that main creates first.
static const int W = 40, H = 40;
// The colours the test gives the left, right, up and down arrows.
static const int kColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
// Same order as kColours, since report uses one index for both.
static const char *kNames[4] = {"left", "right", "up", "down"};

static void report(const char *what) {
  std::vector<uint8_t> px(W * H * 4);
  znPlatform_readPixels(H, 0, 0, W, H, px.data());
  for (int k = 0; k < 4; k++) {
    // The box starts inside out, so the first match sets all four edges; x1 still at -1 means the
    // colour was not found.
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        const uint8_t *q = &px[(y * W + x) * 4];
        // The match is exact and ignores alpha, so blended pixels are not counted.
        if (q[0] == kColours[k][0] && q[1] == kColours[k][1] && q[2] == kColours[k][2]) {
          x0 = x < x0 ? x : x0;
          y0 = y < y0 ? y : y0;
          x1 = x > x1 ? x : x1;
          y1 = y > y1 ? y : y1;
        }
      }
    // Both edges are inclusive, hence the + 1: columns 9 to 15 are 7 wide.
    if (x1 >= 0) printf("%s: %s %d,%d %dx%d\n", what, kNames[k], x0, y0, x1 - x0 + 1, y1 - y0 + 1);
  }
}

int main() {
  znPlatformOffscreen *off = znPlatform_createOffscreen(W, H);
  if (!off) return 2;
  znPainter *p = znPainter_ctor(nullptr, 1);
  ZN_CALL(p, setSize, W, H);
  znDecorator *decorators[2] = {znDecorator_ctor(nullptr, 1), znFlatDecorator_ctor(nullptr, 1)};
  const znRect r{4, 6, 18, 17};
  for (znDecorator *d : decorators)
    for (int forward = 0; forward < 2; forward++)
      for (int vertical = 0; vertical < 2; vertical++)
        for (int state = 0; state < 4; state++) {
          glClearColor(0, 0, 0, 1);
          glClear(GL_COLOR_BUFFER_BIT);
          ZN_CALL(p, beginPaint);
          // Bit 0 of state is hover and bit 1 is down, so state 2 means pressed without hover.
          ZN_CALL(d, drawScrollButton, p, &r, forward, vertical, state & 1, state >> 1);
          ZN_CALL(p, endPaint);
          char what[96];
          snprintf(what, sizeof what, "%s scroll forward %d vertical %d hover %d down %d",
                   zn::className(d), forward, vertical, state & 1, state >> 1);
          report(what);
        }
  for (znDecorator *d : decorators)
    for (int downArrow = 0; downArrow < 2; downArrow++)
      for (int down = 0; down < 2; down++) {
        glClear(GL_COLOR_BUFFER_BIT);
        ZN_CALL(p, beginPaint);
        ZN_CALL(d, drawSpinButton, p, &r, downArrow, 0, down);
        ZN_CALL(p, endPaint);
        char what[96];
        snprintf(what, sizeof what, "%s spin arrow %d down %d", zn::className(d), downArrow, down);
        report(what);
      }
  // Released while the context still exists, since their clean-up may need it.
  for (znDecorator *d : decorators) zn::unRef(d);
  zn::unRef(p);
  znPlatform_destroyOffscreen(off);
  return 0;
}
