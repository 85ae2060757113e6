// The painter and the 3D renderer collect consecutive primitives and draw
// them with few GL calls: the same pixels as one begin/end pair per
// primitive, the GL state each call always left, and znPainter_flush for
// code that calls GL itself.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "glcount.h"
#include "painterfixture.h"
#include "render3dfixture.h"

using namespace zntest;

namespace {

class PainterBatch : public PainterTest {
 protected:
  // A frame of draw(), its pixels and its GL counts.
  struct Frame {
    std::vector<uint8_t> pixels;
    GlCounts counts;
  };
  Frame frame(const std::function<void()> &draw) {
    clear(Pixel{20, 40, 60, 255});
    resetGlCounts();
    ZN_CALL(p, beginPaint);
    draw();
    ZN_CALL(p, endPaint);
    Frame f;
    f.counts = glCounts();
    f.pixels = surface();
    return f;
  }
  void line(int x1, int y1, int x2, int y2) { ZN_CALL(p, drawLine, x1, y1, x2, y2); }
};

// What the painter drew for a line and for a point, one pair a primitive.
void glLine(float ax, float ay, float bx, float by) {
  glBegin(GL_LINES);
  glVertex2f(ax + 0.375f, ay + 0.375f);
  glVertex2f(bx + 0.375f, by + 0.375f);
  glEnd();
  glBegin(GL_POINTS);
  glVertex2f(bx + 0.625f, by + 0.625f);
  glVertex2f(ax + 0.375f, ay + 0.375f);
  glEnd();
}
void glPoint(float x, float y) {
  glBegin(GL_POINTS);
  glVertex2f(x + 0.375f, y + 0.375f);
  glEnd();
}

size_t differing(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    n += memcmp(&a[i], &b[i], 4) != 0;
  return n + (a.size() != b.size());
}

// Half-transparent colours show a pixel lit twice, and which colour came
// last where lines cross.
TEST_F(PainterBatch, LinesAndPointsLightWhatGLLinesAndPointsLight) {
  struct Line {
    int x1, y1, x2, y2;
  };
  struct Case {
    const char *name;
    std::vector<Line> lines;
  } cases[] = {
      {"rightwards", {{3, 10, 20, 10}}},
      {"leftwards", {{20, 12, 3, 12}}},
      {"downwards", {{5, 3, 5, 30}}},
      {"upwards", {{7, 30, 7, 3}}},
      {"one pixel", {{9, 9, 9, 9}}},
      {"two pixels", {{10, 20, 11, 20}, {12, 20, 12, 21}, {14, 21, 13, 21}, {15, 22, 15, 21}}},
      {"across the clip and the surface", {{-9, 40, 95, 40}, {30, -9, 30, 80}, {76, 50, 60, 50}}},
      {"a bevel, corners shared", {{40, 5, 70, 5}, {40, 5, 40, 30}, {70, 5, 70, 30}, {40, 30, 70, 30}}},
      {"crossing", {{20, 50, 60, 50}, {40, 35, 40, 60}, {25, 52, 55, 52}}},
      {"diagonal among straight ones",
       {{2, 2, 30, 25}, {2, 25, 30, 25}, {45, 40, 40, 2}, {40, 2, 60, 2}}},
  };
  const znIntColor colors[2] = {{250, 120, 30, 140}, {30, 200, 240, 100}};
  for (const Case &k : cases) {
    auto draw = [&](bool byHand) {
      return frame([&] {
        push(4, 3, 70, 55);
        for (size_t i = 0; i < k.lines.size(); i++) {
          ZN_CALL(p, setColor, &colors[i % 2]);
          const Line &l = k.lines[i];
          if (byHand) {
            znPainter_flush();
            glLine((float)(l.x1 + 4), (float)(l.y1 + 3), (float)(l.x2 + 4), (float)(l.y2 + 3));
          } else {
            line(l.x1, l.y1, l.x2, l.y2);
          }
        }
        ZN_CALL(p, popClipRect);
      });
    };
    const Frame painted = draw(false), byHand = draw(true);
    EXPECT_EQ(differing(painted.pixels, byHand.pixels), 0u) << k.name;
  }
  // Points, in the clip and outside it.
  auto points = [&](bool byHand) {
    return frame([&] {
      push(10, 10, 30, 30);
      for (int i = 0; i < 12; i++) {
        ZN_CALL(p, setColor, &colors[i % 2]);
        const int x = i * 7 - 12, y = i * 3 - 2;
        if (byHand) {
          znPainter_flush();
          glPoint((float)(x + 10), (float)(y + 10));
        } else {
          ZN_CALL(p, drawPoint, x, y);
        }
      }
      ZN_CALL(p, popClipRect);
    });
  };
  EXPECT_EQ(differing(points(false).pixels, points(true).pixels), 0u) << "points";
}

// Images with opacity, both image operations and the mirror bits, text-like
// runs of one texture, fills, outlines and lines in nested clips: the frame
// is the same when every call is drawn on its own.
TEST_F(PainterBatch, AFrameIsTheSameDrawnOneCallAtATime) {
  znImage *a = makeImage(6, 5, [](int x, int y) { return Pixel{x * 40, y * 50, 200, 90 + x * 20}; });
  znImage *b = makeImage(3, 3, [](int x, int y) { return Pixel{255, x * 100, y * 100, 255}; });
  bool each = false;
  auto call = [&](auto &&f) {
    f();
    if (each) znPainter_flush();
  };
  auto scene = [&] {
    const znIntColor c1{200, 30, 60, 255}, c2{30, 220, 90, 120}, c3{250, 250, 40, 180};
    call([&] { ZN_CALL(p, setColor, &c1); });
    call([&] { fill(2, 2, 40, 30); });
    call([&] { push(5, 5, 50, 40); });
    call([&] { ZN_CALL(p, setColor, &c2); });
    call([&] { znRect r = R(3, 3, 20, 12); ZN_CALL(p, drawRect, &r); });
    call([&] { line(0, 20, 30, 20); });
    for (int i = 0; i < 6; i++) call([&] { ZN_CALL(p, drawImage, a, i % 3, 0, 4 + 5 * i, 24, 3, 5); });
    call([&] { ZN_CALL(p, setOpacity, 150); });
    call([&] { ZN_CALL(p, drawImageAt, b, 10, 8); });
    call([&] { ZN_CALL(p, setImageFx, 3); });
    call([&] { ZN_CALL(p, drawImageAt, a, 30, 8); });
    call([&] { ZN_CALL(p, setImageFx, 0); });
    call([&] { ZN_CALL(p, setImageOp, 1); });
    call([&] { ZN_CALL(p, setColor, &c3); });
    call([&] { ZN_CALL(p, drawImageAt, a, 12, 12); });
    call([&] { ZN_CALL(p, setColor, &c1); });
    call([&] { ZN_CALL(p, drawImageAt, a, 15, 14); });
    call([&] { ZN_CALL(p, setImageOp, 0); });
    call([&] { push(20, 20, 8, 8); });
    call([&] { fill(-5, -5, 30, 30); });
    call([&] { ZN_CALL(p, popClipRect); });
    call([&] { line(40, 0, 40, 35); });
    call([&] { ZN_CALL(p, drawPoint, 44, 30); });
    call([&] { ZN_CALL(p, popClipRect); });
    call([&] { ZN_CALL(p, drawImageAt, b, 70, 50); });
    call([&] { fill(60, 45, 15, 4); });
  };
  const Frame batched = frame(scene);
  each = true;
  const Frame single = frame(scene);
  EXPECT_EQ(differing(batched.pixels, single.pixels), 0u);
  EXPECT_LT(batched.counts.draws, single.counts.draws)
      << batched.counts.draws << " draws against " << single.counts.draws;
  zn::unRef(a);
  zn::unRef(b);
}

// The draws a sequence takes: one per run of consecutive primitives of one
// kind, texture and clip.
TEST_F(PainterBatch, OneDrawARun) {
  znImage *a = makeImage(4, 4, [](int, int) { return kRed; });
  znImage *b = makeImage(4, 4, [](int, int) { return kGreen; });
  ZN_CALL(p, beginPaint);  // both textures made
  ZN_CALL(p, drawImageAt, a, 0, 0);
  ZN_CALL(p, drawImageAt, b, 0, 0);
  ZN_CALL(p, endPaint);
  struct Case {
    const char *name;
    std::function<void()> draw;
    long draws;
  } cases[] = {
      {"fills of many colours",
       [&] {
         for (int i = 0; i < 100; i++) {
           znIntColor c{i, 255 - i, 2 * i, 255};
           ZN_CALL(p, setColor, &c);
           fill(i % 70, i % 50, 8, 8);
         }
       },
       1},
      {"fills, outlines and straight lines",
       [&] {
         for (int i = 0; i < 10; i++) {
           fill(i, i, 20, 10);
           znRect r = R(i, 2 * i, 9, 9);
           ZN_CALL(p, drawRect, &r);
           line(0, i, 30, i);
           line(i, 0, i, 30);
           ZN_CALL(p, drawPoint, i, 40);
         }
       },
       1},
      {"one image again and again", [&] {
         for (int i = 0; i < 20; i++) ZN_CALL(p, drawImageAt, a, i * 3, i);
       }, 1},
      {"two images in turn", [&] {
         for (int i = 0; i < 10; i++) ZN_CALL(p, drawImageAt, i % 2 ? b : a, i * 3, i);
       }, 10},
      {"a fill between images", [&] {
         ZN_CALL(p, drawImageAt, a, 0, 0);
         fill(5, 5, 5, 5);
         ZN_CALL(p, drawImageAt, a, 9, 9);
       }, 3},
      {"fills inside two clips", [&] {
         fill(0, 0, 5, 5);
         push(10, 10, 20, 20);
         fill(0, 0, 5, 5);
         ZN_CALL(p, popClipRect);
         fill(40, 40, 5, 5);
       }, 1},
      {"a fill its clip cuts, then another clip", [&] {
         fill(0, 0, 5, 5);
         push(10, 10, 20, 20);
         fill(-5, -5, 40, 40);
         ZN_CALL(p, popClipRect);
         fill(40, 40, 5, 5);
       }, 3},
      {"a clip pushed and popped without drawing", [&] {
         fill(0, 0, 5, 5);
         for (int i = 0; i < 5; i++) {
           push(10, 10, 20, 20);
           ZN_CALL(p, popClipRect);
         }
         fill(6, 6, 5, 5);
       }, 1},
      {"a diagonal line", [&] { line(0, 0, 20, 10); }, 2},
  };
  for (const Case &k : cases) EXPECT_EQ(frame(k.draw).counts.draws, k.draws) << k.name;
  zn::unRef(a);
  zn::unRef(b);
}

// Filters once, when the texture is made; a bind and an environment per
// frame, not per image.
TEST_F(PainterBatch, TextureStateIsSetOnceNotPerImage) {
  znImage *a = makeImage(4, 4, [](int, int) { return kRed; });
  auto images = [&] {
    for (int i = 0; i < 10; i++) ZN_CALL(p, drawImageAt, a, i * 5, 0);
  };
  const GlCounts first = frame(images).counts;
  EXPECT_EQ(first.texParams, 2);  // minification and magnification
  EXPECT_EQ(first.binds, 1);
  const GlCounts second = frame(images).counts;
  EXPECT_EQ(second.texParams, 0);
  EXPECT_EQ(second.binds, 1);
  EXPECT_LE(second.texEnvs, 2);  // the frame's replace, then modulate
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, (GLuint)ZN_CALL(a, getTextureId));
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_NEAREST);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  zn::unRef(a);
}

// What is held back is drawn before anything that draws after it: reading
// pixels, GL calls of the caller's own after znPainter_flush, the 3D
// renderer.
TEST_F(PainterBatch, HeldBackDrawingComesFirst) {
  ZN_CALL(p, beginPaint);
  setColor(kRed);
  fill(0, 0, W, H);
  EXPECT_EQ(at(5, 5), kRed);  // read back inside the frame

  setColor(kGreen);
  fill(0, 0, 10, 10);
  znPainter_flush();
  glColor4ub(0, 0, 255, 255);
  glBegin(GL_QUADS);  // over the green fill's left half
  glVertex2f(0, 0);
  glVertex2f(5, 0);
  glVertex2f(5, 10);
  glVertex2f(0, 10);
  glEnd();
  EXPECT_EQ(at(2, 2), kBlue);
  EXPECT_EQ(at(7, 2), kGreen);

  // A painter fill, then the 3D renderer's triangle over all of it.
  setColor(kWhite);
  fill(20, 20, 10, 10);
  zn3dRender *r = zn3dRender_ctor(nullptr, 1);
  ZN_CALL(r, beginRender);
  ZN_CALL(r, disable, 1);
  ZN_CALL(r, disable, 0);
  const znFloatColor yellow{1, 1, 0, 1};
  ZN_CALL(r, setColor, &yellow);
  Mesh m;
  for (const znVector3 &c : {znVector3{-1, -1, 0}, znVector3{3, -1, 0}, znVector3{-1, 3, 0}}) {
    Mesh::push(m.points, c);
    Mesh::push(m.normals, {0, 0, 1});
    Mesh::push(m.uvs, {0, 0, 0});
  }
  m.addTriangle(0, 1, 2);
  ZN_CALL(r, drawTriangles, (znArray *)m.tris, (znArray *)m.points, (znArray *)m.normals,
          (znArray *)m.uvs);
  ZN_CALL(r, endRender);
  znPainter_restore2DState(p);
  EXPECT_EQ(at(25, 25), (Pixel{255, 255, 0, 255}));
  // And the painter's own after the 3D renderer's.
  setColor(kBlack);
  fill(20, 20, 2, 2);
  EXPECT_EQ(at(20, 20), kBlack);
  EXPECT_EQ(at(25, 25), (Pixel{255, 255, 0, 255}));
  ZN_CALL(p, endPaint);
  zn::unRef(r);
}

// A fill after the 3D renderer's colour, without a colour of its own, takes
// the current colour, as it always did.
TEST_F(PainterBatch, AFillTakesTheColourThe3DRendererLeft) {
  zn3dRender *r = zn3dRender_ctor(nullptr, 1);
  ZN_CALL(p, beginPaint);
  setColor(kRed);
  fill(0, 0, 10, 10);
  const znFloatColor green{0, 1, 0, 1};
  ZN_CALL(r, setColor, &green);
  fill(10, 0, 10, 10);
  EXPECT_EQ(at(5, 5), kRed);
  EXPECT_EQ(at(15, 5), kGreen);
  ZN_CALL(p, endPaint);
  zn::unRef(r);
}

// Consecutive lines, points or triangles of one state are one draw; a state
// change between them ends the run.
TEST_F(PainterBatch, Render3DDrawsRunsOfOneState) {
  zn3dRender *r = zn3dRender_ctor(nullptr, 1);
  const znFloatColor white{1, 1, 1, 1}, red{1, 0, 0, 1};
  auto render = [&](const std::function<void()> &draw) {
    resetGlCounts();
    ZN_CALL(r, beginRender);
    draw();
    ZN_CALL(r, endRender);
    return glCounts().draws;
  };
  const znVector3 a{0, 0, 0}, b{0.5f, 0.5f, 0};
  EXPECT_EQ(render([&] {
              for (int i = 0; i < 40; i++) ZN_CALL(r, drawLine, &a, &b);
            }),
            1);
  EXPECT_EQ(render([&] {
              for (int i = 0; i < 4; i++) {
                ZN_CALL(r, setColor, i % 2 ? &red : &white);
                ZN_CALL(r, drawLine, &a, &b);
              }
            }),
            4);
  const znAABB box{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  EXPECT_EQ(render([&] { ZN_CALL(r, drawAABBox, &box); }), 1);
  zn::unRef(r);
}

}  // namespace
