#include "zngraphics/znpainter.h"

#include <GL/gl.h>

#include <cstdlib>
#include <utility>

ZN_DEFINE_CLASS(znPainter)

// current, point, line, polygon, lighting, fog, depth buffer, stencil
// buffer, transform, enable, colour buffer, texture and scissor.
static constexpr GLbitfield kPaintAttribs = 0xC75CF;
static_assert(kPaintAttribs ==
              (GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT |
               GL_FOG_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_TRANSFORM_BIT |
               GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_SCISSOR_BIT));

static void initOffScreenRender(znPainter *o);

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znPainter *>(b);
  o->width = 0;
  o->height = 0;
  o->view = nullptr;
  o->glView = nullptr;
  o->font = nullptr;
  znIntColor_set(&o->color, 0, 0, 0, 255);
  o->opacity = 255;
  o->imageOp = 0;
  o->imageFx = 0;
  o->offscreen = 0;
  o->offscreenImage = nullptr;
  o->clipstack = znClipRectStack_ctor(nullptr, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znPainter *>(b);
  if (o->clipstack) zn::unRef(o->clipstack);
  o->clipstack = nullptr;
  if (o->offscreenImage) zn::unRef(o->offscreenImage);
  o->offscreenImage = nullptr;
  ZN_SUPER(znObject, destroy, b);
}

// A copy has its own empty clip stack and its own off-screen image.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znObject, clone, b, dst)) return nullptr;
  auto *d = static_cast<znPainter *>(dst);
  d->clipstack = znClipRectStack_ctor(nullptr, 1);
  d->offscreenImage = nullptr;
  d->offscreen = 0;
  ZN_CALL(d, setRenderOffScreen, static_cast<znPainter *>(b)->offscreen);
  return dst;
}

// OpenGL counts the scissor box's rows from the bottom.
static void setScissor(znPainter *o, const znClipRect *c) {
  glScissor(c->x, o->height - c->y - c->h, c->w > 0 ? c->w : 0, c->h > 0 ? c->h : 0);
}

static const znClipRect *topOrStop(znPainter *o, const char *message) {
  ZN_ASSERT(!ZN_CALL(o->clipstack, isEmpty), message);
  return static_cast<const znClipRect *>(ZN_CALL(o->clipstack, getTop));
}

static void setSize(znPainter *o, int width, int height) {
  o->width = width;
  o->height = height;
  initOffScreenRender(o);
}

// The frame's 2D state, without the saved attributes and the clip.
static void set2DState(znPainter *o) {
  glViewport(0, 0, o->width, o->height);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, o->width, o->height, 0, -1, 1);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  glPointSize(1.0f);
  glLineWidth(1.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glClear(GL_DEPTH_BUFFER_BIT);
  o->opacity = 255;
  o->imageOp = 0;
  o->imageFx = 0;
}

static void beginPaint(znPainter *o) {
  glPushAttrib(kPaintAttribs);
  set2DState(o);
  znRect all;
  znRect_set(&all, 0, 0, o->width, o->height);
  ZN_CALL(o, pushClipRect, &all);
}

void znPainter_restore2DState(znPainter *o) {
  set2DState(o);
  if (!ZN_CALL(o->clipstack, isEmpty))
    setScissor(o, static_cast<const znClipRect *>(ZN_CALL(o->clipstack, getTop)));
}

// Reads the surface into the off-screen image, rows top first.
static void capture(znPainter *o) {
  initOffScreenRender(o);  // the size may have been set without setSize
  znImage *img = o->offscreenImage;
  znImageData *d = img->data;
  if (d && d->pixels && d->width == o->width && d->height == o->height && o->width > 0 &&
      o->height > 0) {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glReadPixels(0, 0, o->width, o->height, GL_RGBA, GL_UNSIGNED_BYTE, d->pixels);
    glPopClientAttrib();
    const size_t row = (size_t)o->width * 4;
    uint8_t *tmp = static_cast<uint8_t *>(malloc(row));
    if (tmp) {
      for (size_t top = 0, bottom = (size_t)o->height - 1; top < bottom; top++, bottom--) {
        memcpy(tmp, d->pixels + top * row, row);
        memcpy(d->pixels + top * row, d->pixels + bottom * row, row);
        memcpy(d->pixels + bottom * row, tmp, row);
      }
      free(tmp);
    }
  }
  GLint id = ZN_CALL(img, getTextureId);
  if (id > 0) {
    GLuint t = (GLuint)id;
    glDeleteTextures(1, &t);
  }
  ZN_CALL(img, setTextureId, -1);
  if (d) d->textureId = -1;
  // Drawn back as it was read: the same picture, uploaded afresh.
  o->imageOp = 0;
  o->imageFx = 0;
  o->opacity = 255;
  ZN_CALL(o, drawImageAt, img, 0, 0);
}

static void endPaint(znPainter *o) {
  if (o->offscreen) capture(o);
  glPopAttrib();
  ZN_CALL(o, popClipRect);
}

static int pushClipRect(znPainter *o, const znRect *rect) {
  znClipRect c;
  int result = 1;
  if (ZN_CALL(o->clipstack, isEmpty)) {
    znClipRect_set(&c, rect->x, rect->y, rect->w, rect->h, 0, 0);
  } else {
    const znClipRect top = *static_cast<const znClipRect *>(ZN_CALL(o->clipstack, getTop));
    znRect r, clip;
    znRect_set(&r, rect->x + top.ox, rect->y + top.oy, rect->w, rect->h);
    znRect_set(&clip, top.x, top.y, top.w, top.h);
    result = znRect_intersect(&r, &clip);
    if (r.x < top.x) r.x = top.x;
    if (r.y < top.y) r.y = top.y;
    if (r.w > top.w) r.w = top.w;
    if (r.h > top.h) r.h = top.h;
    znClipRect_set(&c, r.x, r.y, r.w, r.h, top.ox + rect->x, top.oy + rect->y);
  }
  ZN_CALL(o->clipstack, push, &c);
  setScissor(o, &c);  // the base rectangle too: the box may be stale
  return result;
}

static void popClipRect(znPainter *o) {
  ZN_ASSERT(!ZN_CALL(o->clipstack, isEmpty), "znPainter::popClipRect - clip stack is empty");
  ZN_CALL(o->clipstack, pop);
  if (!ZN_CALL(o->clipstack, isEmpty))
    setScissor(o, static_cast<const znClipRect *>(ZN_CALL(o->clipstack, getTop)));
}

static znClipRect *getCurClipRect(znPainter *o) {
  return const_cast<znClipRect *>(topOrStop(o, "znPainter::getCurClipRect - clip stack is empty"));
}

static void drawImage(znPainter *o, znImage *image, int sx, int sy, int dx, int dy, int w, int h) {
  const znClipRect *t = topOrStop(
      o, "znGLPainter::drawImage - clip stack is empty, probable beginPaint endPaint mismatch");
  dx += t->ox;
  dy += t->oy;
  int id = ZN_CALL(image, getTextureId);
  const int iw = ZN_CALL(image, getWidth), ih = ZN_CALL(image, getHeight);
  int64_t tw = 1, th = 2;
  while (tw < iw) tw *= 2;
  while (th < ih) th *= 2;
  if (id == -1) {
    const uint8_t *pixels = ZN_CALL(image, getPixels);
    if (!pixels) return;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (tw > maxSize || th > maxSize) return;
    const size_t row = (size_t)tw * 4, imageRow = (size_t)iw * 4;
    uint8_t *buffer = static_cast<uint8_t *>(calloc(row * (size_t)th, 1));
    if (!buffer) return;
    for (int y = 0; y < ih; y++) memcpy(buffer + y * row, pixels + y * imageRow, imageRow);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)tw, (GLsizei)th, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 buffer);
    free(buffer);
    id = (int)tex;
    ZN_CALL(image, setTextureId, id);
    zn::connect(image, "imageChanged", o, "textureImageChanged", zn::vt(o)->textureImageChanged, 1);
    zn::connect(image, "destroyed", o, "textureImageDestroyed", zn::vt(o)->textureImageDestroyed,
                1);
  }
  float lu = (float)sx / (float)tw, ru = (float)(sx + w) / (float)tw;
  float tv = (float)sy / (float)th, bv = (float)(sy + h) / (float)th;
  glBindTexture(GL_TEXTURE_2D, (GLuint)id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_TEXTURE_2D);
  if (o->imageOp == 0) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, (float)o->opacity / 255.0f);
  } else {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    const GLfloat env[4] = {(float)o->color.r / 255.0f, (float)o->color.g / 255.0f,
                            (float)o->color.b / 255.0f, (float)o->color.a / 255.0f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
  }
  if (o->imageFx & 1) std::swap(lu, ru);
  if (o->imageFx & 2) std::swap(tv, bv);
  glBegin(GL_QUADS);
  glTexCoord2f(lu, tv);
  glVertex2f((float)dx, (float)dy);
  glTexCoord2f(lu, bv);
  glVertex2f((float)dx, (float)(dy + h));
  glTexCoord2f(ru, bv);
  glVertex2f((float)(dx + w), (float)(dy + h));
  glTexCoord2f(ru, tv);
  glVertex2f((float)(dx + w), (float)dy);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

static void drawImageAt(znPainter *o, znImage *image, int x, int y) {
  ZN_CALL(o, drawImage, image, 0, 0, x, y, ZN_CALL(image, getWidth), ZN_CALL(image, getHeight));
}

static void drawPoint(znPainter *o, int x, int y) {
  const znClipRect *t = topOrStop(
      o, "znPainter::drawPoint - clip stack is empty, probable beginPaint endPaint mismatch");
  glBegin(GL_POINTS);
  glVertex2f((float)(x + t->ox) + 0.375f, (float)(y + t->oy) + 0.375f);
  glEnd();
}

// The line, then both end pixels as points.
static void drawLine(znPainter *o, int x1, int y1, int x2, int y2) {
  const znClipRect *t = topOrStop(
      o, "znPainter::drawLine - clip stack is empty, probable beginPaint endPaint mismatch");
  const float ax = (float)(x1 + t->ox), ay = (float)(y1 + t->oy);
  const float bx = (float)(x2 + t->ox), by = (float)(y2 + t->oy);
  glBegin(GL_LINES);
  glVertex2f(ax + 0.375f, ay + 0.375f);
  glVertex2f(bx + 0.375f, by + 0.375f);
  glEnd();
  glBegin(GL_POINTS);
  glVertex2f(bx + 0.625f, by + 0.625f);
  glVertex2f(ax + 0.375f, ay + 0.375f);
  glEnd();
}

static void quad(int x, int y, int w, int h) {
  glVertex2f((float)x, (float)y);
  glVertex2f((float)(x + w), (float)y);
  glVertex2f((float)(x + w), (float)(y + h));
  glVertex2f((float)x, (float)(y + h));
}

// The border pixels x..x+w-1, y..y+h-1 as four strips of whole pixels, so
// that every rasterizer lights exactly those, each once.
static void drawRect(znPainter *o, const znRect *rect) {
  const znClipRect *t = topOrStop(
      o, "znPainter::drawRect - clip stack is empty, probable beginPaint endPaint mismatch");
  const int x = rect->x + t->ox, y = rect->y + t->oy, w = rect->w, h = rect->h;
  if (w <= 0 || h <= 0) return;
  glBegin(GL_QUADS);
  quad(x, y, w, 1);
  if (h > 1) quad(x, y + h - 1, w, 1);
  if (h > 2) {
    quad(x, y + 1, 1, h - 2);
    if (w > 1) quad(x + w - 1, y + 1, 1, h - 2);
  }
  glEnd();
}

static void fillRect(znPainter *o, const znRect *rect) {
  const znClipRect *t = topOrStop(
      o, "znPainter::fillRect - clip stack is empty, probable beginPaint endPaint mismatch");
  glBegin(GL_QUADS);
  quad(rect->x + t->ox, rect->y + t->oy, rect->w, rect->h);
  glEnd();
}

static void setColor(znPainter *o, const znIntColor *c) {
  o->color.r = c->r;
  o->color.g = c->g;
  o->color.b = c->b;
  o->color.a = o->opacity < c->a ? o->opacity : c->a;
  glColor4ub((GLubyte)o->color.r, (GLubyte)o->color.g, (GLubyte)o->color.b, (GLubyte)o->color.a);
}

static znIntColor *getColor(znPainter *o) { return &o->color; }
static void setOpacity(znPainter *o, int opacity) { o->opacity = opacity; }
static int getOpacity(znPainter *o) { return o->opacity; }
static void setFont(znPainter *o, znFont *font) { o->font = font; }
static znFont *getFont(znPainter *o) { return o->font; }

static znPainterFont_VT *fontTable(znFont *font) {
  return static_cast<znPainterFont_VT *>(
      reinterpret_cast<znBaseClass *>(font)->__class__->__vtable__);
}

static void drawText(znPainter *o, znString *text, int x, int y, int align) {
  if (!o->font) {
    ZN_DEBUG("znPainter::drawText - No current font");
    return;
  }
  znPainterFont_VT *f = fontTable(o->font);
  switch (align) {
    case 0:
      f->drawText(o->font, o, text, x, y);
      break;
    case 1:
      f->drawText(o->font, o, text, x - f->calcTextWidth(o->font, text), y);
      break;
    case 2:
      f->drawText(o->font, o, text, x - f->calcTextWidth(o->font, text) / 2, y);
      break;
    default:
      break;
  }
}

// A texture keeps the pixels it was made from.
static void textureImageChanged(znPainter *, znImage *) {}

static void textureImageDestroyed(znPainter *, znImage *image) {
  int id = ZN_CALL(image, getTextureId);
  ZN_DEBUG("znGLPainter::textureImageDestroyed - Destroying GL texture with id: %d\n", id);
  if (id > 0) {
    GLuint t = (GLuint)id;
    glDeleteTextures(1, &t);
  }
}

static void setImageOp(znPainter *o, int op) { o->imageOp = op; }
static int getImageOp(znPainter *o) { return o->imageOp; }
static void setImageFx(znPainter *o, int fx) { o->imageFx = fx; }
static int getImageFx(znPainter *o) { return o->imageFx; }

// Gives the off-screen image the painter's size, with a new pixel record.
static void initOffScreenRender(znPainter *o) {
  if (!o->offscreen) return;
  ZN_ASSERT(o->offscreenImage,
            "znPainter_initOffScreenRender - Invalid offscreen renderer image\n");
  znImage *img = o->offscreenImage;
  if (ZN_CALL(img, getWidth) == o->width && ZN_CALL(img, getHeight) == o->height) return;
  zn::unRef(img);
  img = znImage_ctor(nullptr, 1);
  znImageData *d = znImageData_ctor(nullptr, 1);
  ZN_CALL(d, allocate, o->width, o->height);
  d->textureId = -1;
  img->data = d;
  o->offscreenImage = img;
}

static void setRenderOffScreen(znPainter *o, int flag) {
  o->offscreen = flag;
  if (o->offscreenImage) zn::unRef(o->offscreenImage);
  o->offscreenImage = flag ? znImage_ctor(nullptr, 1) : nullptr;
  initOffScreenRender(o);
}

static void install(znPainter_VT *vt, znPainter_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->setSize = setSize;
  vt->beginPaint = beginPaint;
  vt->endPaint = endPaint;
  vt->pushClipRect = pushClipRect;
  vt->popClipRect = popClipRect;
  vt->getCurClipRect = getCurClipRect;
  vt->drawImage = drawImage;
  vt->drawImageAt = drawImageAt;
  vt->drawPoint = drawPoint;
  vt->drawLine = drawLine;
  vt->drawRect = drawRect;
  vt->fillRect = fillRect;
  vt->setColor = setColor;
  vt->getColor = getColor;
  vt->setOpacity = setOpacity;
  vt->getOpacity = getOpacity;
  vt->setFont = setFont;
  vt->getFont = getFont;
  vt->drawText = drawText;
  vt->textureImageChanged = textureImageChanged;
  vt->textureImageDestroyed = textureImageDestroyed;
  vt->setImageOp = setImageOp;
  vt->getImageOp = getImageOp;
  vt->setImageFx = setImageFx;
  vt->getImageFx = getImageFx;
  vt->setRenderOffScreen = setRenderOffScreen;
}
