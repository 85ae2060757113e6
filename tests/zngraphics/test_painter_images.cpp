// Images through the painter: power-of-two textures cached in the image,
// nearest texels, mirror bits, opacity, image op, texture lifetime, and the
// off-screen capture.
#include <cmath>
#include <string>

#include "painterfixture.h"

using zntest::kBlack;
using zntest::kBlue;
using zntest::kGreen;
using zntest::kRed;
using zntest::kWhite;
using zntest::Pixel;
using zntest::PixelSet;

namespace {

using PainterImages = zntest::PainterTest;

// Distinct colours per pixel (for x below 120, y below 33), none black.
Pixel pattern(int x, int y) {
  return Pixel{(x * 2 + 10) % 256, (y * 7 + 20) % 256, (x * 3 + y * 5) % 256, 255};
}

std::pair<GLint, GLint> textureSize(GLuint id) {
  GLint w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, id);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  glBindTexture(GL_TEXTURE_2D, 0);
  return {w, h};
}

TEST_F(PainterImages, WholeImageAndPartsAtNearestTexels) {
  znImage *small = makeImage(3, 2, pattern);
  znImage *wide = makeImage(100, 30, pattern);  // texture 128 x 32
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, drawImageAt, small, 5, 7);
  EXPECT_EQ(lit(), box(5, 7, 3, 2));
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 3; x++) EXPECT_EQ(at(5 + x, 7 + y), pattern(x, y)) << x << ", " << y;

  // The w x h part at (sx, sy), relative to the origin.
  clear(kBlack);
  push(20, 20, 40, 40);
  ZN_CALL(p, drawImage, small, 1, 0, 2, 3, 2, 2);
  ZN_CALL(p, popClipRect);
  EXPECT_EQ(lit(), box(22, 23, 2, 2));
  EXPECT_EQ(at(22, 23), pattern(1, 0));
  EXPECT_EQ(at(23, 23), pattern(2, 0));
  EXPECT_EQ(at(22, 24), pattern(1, 1));

  // A texture larger than the image: u = x / 128 and v = y / 32 hit every texel.
  clear(kBlack);
  ZN_CALL(p, drawImageAt, wide, -20, 10);
  std::vector<uint8_t> px = surface();
  int wrong = 0;
  for (int y = 10; y < 40; y++)
    for (int x = 0; x < W; x++) {
      const uint8_t *q = &px[(y * W + x) * 4];
      if (Pixel{q[0], q[1], q[2], q[3]} != pattern(x + 20, y - 10)) wrong++;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(at(0, 9), kBlack);
  EXPECT_EQ(at(0, 40), kBlack);
  ZN_CALL(p, endPaint);

  EXPECT_EQ(textureSize(ZN_CALL(wide, getTextureId)), (std::pair<GLint, GLint>{128, 32}));
  EXPECT_EQ(textureSize(ZN_CALL(small, getTextureId)), (std::pair<GLint, GLint>{4, 2}));
  zn::unRef(small);
  zn::unRef(wide);
}

TEST_F(PainterImages, TextureSidesArePowersOfTwoWithHeightAtLeastTwo) {
  struct Case {
    int w, h, tw, th;
  } cases[] = {{1, 1, 1, 2}, {2, 1, 2, 2},   {1, 3, 1, 4},
               {5, 5, 8, 8}, {64, 2, 64, 2}, {65, 33, 128, 64}};
  ZN_CALL(p, beginPaint);
  for (const Case &k : cases) {
    znImage *img = makeImage(k.w, k.h, pattern);
    ZN_CALL(p, drawImageAt, img, 0, 0);
    EXPECT_EQ(at(0, 0), pattern(0, 0)) << k.w << "x" << k.h;
    EXPECT_EQ(textureSize(ZN_CALL(img, getTextureId)), (std::pair<GLint, GLint>{k.tw, k.th}))
        << k.w << "x" << k.h;
    zn::unRef(img);
  }
  ZN_CALL(p, endPaint);
}

TEST_F(PainterImages, MirrorBits) {
  znImage *img = makeImage(3, 2, pattern);
  struct Case {
    int fx;
    bool mirrorX, mirrorY;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case &k : cases) {
    clear(kBlack);
    ZN_CALL(p, beginPaint);
    ZN_CALL(p, setImageFx, k.fx);
    ZN_CALL(p, drawImageAt, img, 10, 10);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 3; x++) {
        int sx = k.mirrorX ? 2 - x : x, sy = k.mirrorY ? 1 - y : y;
        EXPECT_EQ(at(10 + x, 10 + y), pattern(sx, sy)) << "fx " << k.fx << " at " << x << ", " << y;
      }
    ZN_CALL(p, endPaint);
  }
  zn::unRef(img);
}

TEST_F(PainterImages, OpacityImageOpAndTheColourLeftWhite) {
  znImage *white = makeImage(4, 4, [](int, int) { return kWhite; });
  znImage *halves = makeImage(2, 1, [](int x, int) { return x == 0 ? kWhite : kBlack; });
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, setOpacity, 128);
  ZN_CALL(p, drawImageAt, white, 0, 0);
  Pixel half = at(1, 1);
  EXPECT_NEAR(half.r, 128, 1);
  EXPECT_EQ(half.r, half.g);
  EXPECT_EQ(half.r, half.b);
  GLfloat cur[4];
  glGetFloatv(GL_CURRENT_COLOR, cur);
  EXPECT_EQ(cur[0], 1.0f);
  EXPECT_EQ(cur[1], 1.0f);
  EXPECT_EQ(cur[2], 1.0f);
  EXPECT_FLOAT_EQ(cur[3], 128.0f / 255.0f);

  // After an image, primitives draw in white until the next setColor.
  ZN_CALL(p, setOpacity, 255);
  ZN_CALL(p, drawImageAt, white, 10, 0);
  ZN_CALL(p, drawPoint, 20, 0);
  EXPECT_EQ(at(20, 0), kWhite);

  // Op 1 blends towards the painter's colour by the texel: a white texel
  // takes the painter's colour, a black one the current (white) colour.
  setColor(kBlue);
  ZN_CALL(p, drawImageAt, white, 30, 0);  // op 0: leaves the colour white
  ZN_CALL(p, setImageOp, 1);
  ZN_CALL(p, drawImageAt, halves, 40, 0);
  EXPECT_EQ(at(40, 0), kBlue);
  EXPECT_EQ(at(41, 0), kWhite);
  GLfloat env[4];
  glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
  EXPECT_EQ(env[2], 1.0f);
  EXPECT_EQ(env[0], 0.0f);
  ZN_CALL(p, endPaint);
  zn::unRef(white);
  zn::unRef(halves);
}

TEST_F(PainterImages, EmptyImagesDrawNothing) {
  znImage *none = znImage_ctor(nullptr, 1);
  znImage *sized = znImage_ctor(nullptr, 1);  // a size but no pixels
  znImageData *d = znImageData_ctor(nullptr, 1);
  ZN_CALL(d, allocate, 8, 0);
  sized->data = d;
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, drawImageAt, none, 0, 0);
  ZN_CALL(p, drawImage, sized, 0, 0, 0, 0, 8, 8);
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(ZN_CALL(none, getTextureId), -1);
  EXPECT_EQ(ZN_CALL(sized, getTextureId), -1);
  ZN_CALL(p, endPaint);
  zn::unRef(none);
  zn::unRef(sized);
}

TEST_F(PainterImages, TextureIsMadeOnceAndDeletedWithTheImage) {
  znImage *img = makeImage(2, 2, [](int, int) { return kRed; });
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, drawImageAt, img, 0, 0);
  const int id = ZN_CALL(img, getTextureId);
  ASSERT_NE(id, -1);
  EXPECT_TRUE(glIsTexture((GLuint)id));
  EXPECT_EQ(img->data->textureId, id);
  // Changed pixels keep the texture of the first ones.
  ZN_CALL(img, setPixel, 0, 0, 0, 255, 0, 255);
  clear(kBlack);
  ZN_CALL(p, drawImageAt, img, 0, 0);
  EXPECT_EQ(ZN_CALL(img, getTextureId), id);
  EXPECT_EQ(at(0, 0), kRed);
  ZN_CALL(p, endPaint);

  testing::internal::CaptureStdout();
  zn::unRef(img);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ZN_DEBUG: znGLPainter::textureImageDestroyed - Destroying GL texture with id: " +
                std::to_string(id) + "\n");
  EXPECT_FALSE(glIsTexture((GLuint)id));

  // A painter that goes first is dropped from the image's signals.
  znPainter *other = znPainter_ctor(nullptr, 1);
  ZN_CALL(other, setSize, W, H);
  znImage *kept = makeImage(1, 1, [](int, int) { return kGreen; });
  ZN_CALL(other, beginPaint);
  ZN_CALL(other, drawImageAt, kept, 0, 0);
  ZN_CALL(other, endPaint);
  EXPECT_EQ(at(0, 0), kGreen);
  zn::unRef(other);
  testing::internal::CaptureStdout();
  zn::unRef(kept);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(PainterImages, ImagesBeyondTheTextureLimitAreNotDrawn) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  ASSERT_GT(maxSize, 0);
  znImage *atLimit = makeImage(maxSize, 1, [](int, int) { return kWhite; });
  znImage *wider = makeImage(maxSize + 1, 1, [](int, int) { return kWhite; });
  znImage *higher = makeImage(1, maxSize + 1, [](int, int) { return kWhite; });
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, drawImageAt, wider, 0, 0);
  ZN_CALL(p, drawImageAt, higher, 0, 0);
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(ZN_CALL(wider, getTextureId), -1);
  EXPECT_EQ(ZN_CALL(higher, getTextureId), -1);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  ZN_CALL(p, drawImageAt, atLimit, 0, 5);
  EXPECT_EQ(lit(), box(0, 5, W, 1));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  ZN_CALL(p, endPaint);
  zn::unRef(atLimit);
  zn::unRef(wider);
  zn::unRef(higher);
}

// The picture: red top rows, blue bottom rows, a green pixel near the top
// left, a white one near the bottom right.
void paintPicture(znPainter *p) {
  const int W = zntest::PainterTest::W, H = zntest::PainterTest::H;
  znIntColor red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255},
      white{255, 255, 255, 255};
  znRect top{0, 0, W, 3}, bottom{0, H - 2, W, 2};
  ZN_CALL(p, setColor, &red);
  ZN_CALL(p, fillRect, &top);
  ZN_CALL(p, setColor, &blue);
  ZN_CALL(p, fillRect, &bottom);
  ZN_CALL(p, setColor, &green);
  ZN_CALL(p, drawPoint, 3, 5);
  ZN_CALL(p, setColor, &white);
  ZN_CALL(p, drawPoint, W - 4, H - 6);
}

TEST_F(PainterImages, CaptureStoresRowsTopFirstAndKeepsThePicture) {
  ZN_CALL(p, setRenderOffScreen, 1);
  znImage *img = p->offscreenImage;
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(ZN_CALL(img, getWidth), W);
  EXPECT_EQ(ZN_CALL(img, getHeight), H);
  EXPECT_EQ(img->data->rowBytes, W * 4);

  ZN_CALL(p, beginPaint);
  paintPicture(p);
  ZN_CALL(p, setImageFx, 3);  // left over by some widget
  ZN_CALL(p, setImageOp, 1);
  ZN_CALL(p, setOpacity, 100);
  const std::vector<uint8_t> drawn = surface();
  ZN_CALL(p, endPaint);

  ASSERT_EQ(p->offscreenImage, img);
  EXPECT_EQ(ZN_CALL(p, getImageFx), 0);
  EXPECT_EQ(ZN_CALL(p, getImageOp), 0);
  EXPECT_EQ(ZN_CALL(p, getOpacity), 255);
  const uint8_t *pixels = ZN_CALL(img, getPixels);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + W * H * 4), drawn);
  EXPECT_EQ(imagePixel(img, 0, 0), kRed);
  EXPECT_EQ(imagePixel(img, 3, 5), kGreen);
  EXPECT_EQ(imagePixel(img, W - 4, H - 6), kWhite);
  EXPECT_EQ(imagePixel(img, W - 1, H - 1), kBlue);
  // Drawn back upright: the same picture on the surface.
  EXPECT_EQ(surface(), drawn);
  const int first = ZN_CALL(img, getTextureId);
  EXPECT_NE(first, -1);
  EXPECT_EQ(img->data->textureId, first);

  // The next frame deletes the old texture and uploads the new picture.
  clear(kBlack);
  ZN_CALL(p, beginPaint);
  setColor(kGreen);
  fill(0, 0, W, H / 2);
  ZN_CALL(p, endPaint);
  EXPECT_EQ(imagePixel(img, 0, 0), kGreen);
  EXPECT_EQ(imagePixel(img, 0, H - 1), kBlack);
  EXPECT_EQ(at(0, 0), kGreen);
  EXPECT_EQ(at(0, H - 1), kBlack);
  const int second = ZN_CALL(img, getTextureId);
  EXPECT_NE(second, -1);
  if (second != first) {
    EXPECT_FALSE(glIsTexture((GLuint)first));
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(PainterImages, CaptureImageFollowsTheSize) {
  ZN_CALL(p, setRenderOffScreen, 1);
  znImage *img = p->offscreenImage;
  ZN_CALL(p, setSize, W, H);  // same size: kept
  EXPECT_EQ(p->offscreenImage, img);
  ZN_CALL(p, setSize, 40, 30);
  ASSERT_NE(p->offscreenImage, nullptr);
  EXPECT_EQ(ZN_CALL(p->offscreenImage, getWidth), 40);
  EXPECT_EQ(ZN_CALL(p->offscreenImage, getHeight), 30);
  EXPECT_EQ(p->offscreenImage->data->rowBytes, 160);
  EXPECT_EQ(p->offscreenImage->data->textureId, -1);

  // A size written straight into the fields, as the window glue does: the
  // capture is made at that size, never into the smaller buffer.
  p->width = W;
  p->height = H;
  ZN_CALL(p, beginPaint);
  paintPicture(p);
  ZN_CALL(p, endPaint);
  ASSERT_NE(p->offscreenImage, nullptr);
  EXPECT_EQ(ZN_CALL(p->offscreenImage, getWidth), W);
  EXPECT_EQ(ZN_CALL(p->offscreenImage, getHeight), H);
  EXPECT_EQ(imagePixel(p->offscreenImage, W - 4, H - 6), kWhite);

  ZN_CALL(p, setRenderOffScreen, 0);
  EXPECT_EQ(p->offscreenImage, nullptr);
  EXPECT_EQ(p->offscreen, 0);
  clear(kBlack);
  ZN_CALL(p, beginPaint);
  setColor(kRed);
  fill(0, 0, 2, 2);
  ZN_CALL(p, endPaint);
  EXPECT_EQ(lit(), box(0, 0, 2, 2));

  // Off-screen rendering switched on before any size: an empty image.
  znPainter *q = znPainter_ctor(nullptr, 1);
  ZN_CALL(q, setRenderOffScreen, 1);
  ASSERT_NE(q->offscreenImage, nullptr);
  EXPECT_EQ(ZN_CALL(q->offscreenImage, getWidth), 0);
  EXPECT_EQ(ZN_CALL(q->offscreenImage, getPixels), nullptr);
  ZN_CALL(q, setSize, 8, 4);
  EXPECT_EQ(ZN_CALL(q->offscreenImage, getWidth), 8);
  zn::unRef(q);
}

}  // namespace
