// The demonstration built whole: three frames against their pictures (the
// start, the second menu open, the border-layout window raised) and the GL
// draws of a frame.
#include <GL/gl.h>

#include "demofixture.h"
#include "glcount.h"
#include "golden.h"

using namespace zntest;

namespace {

// Draws of the first frame before the painter collected them.
constexpr long kUnbatchedDraws = 2734;

// One test: each picture follows from the frames before it.
TEST_F(Demo, FramesMatchTheirPictures) {
  resetGlCounts();
  frame();
  glFinish();
  const long draws = glDraws();
  expectGoldenFrame("demo-start", W, H);
  EXPECT_GT(draws, 0);
  EXPECT_LE(draws * 3, kUnbatchedDraws) << draws << " draws";

  // Into the menu bar, then a click on its second title.
  mouse(ZN_EVENT_MOUSE_MOVED, 190, 10, 0);
  frame();
  click(200, 10);
  expectGoldenFrame("demo-menu", W, H);

  // The menu closed by a click outside it, then the border-layout window's
  // title.
  click(1000, 700);
  click(400, 118);
  frame();
  expectGoldenFrame("demo-borderlayout", W, H);
}

}  // namespace
