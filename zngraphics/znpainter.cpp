#include "zngraphics/znpainter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "zngraphics/znglbatch.h"

ZN_DEFINE_CLASS(znPainter)

// current, point, line, polygon, lighting, fog, depth buffer, stencil
// buffer, transform, enable, colour buffer, texture and scissor.
static constexpr GLbitfield kPaintAttribs = 0xC75CF;
static_assert(kPaintAttribs ==
              (GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT |
               GL_FOG_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_TRANSFORM_BIT |
               GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_SCISSOR_BIT));

static void initOffScreenRender(znPainter *o);

// Primitives are collected into a run, drawn with one call once the next
// primitive or state needs another run: consecutive quads, or lines, or
// points, all textured with the bound texture or none. GL state that does
// not draw (colour, binding, texture environment, scissor) is set at once,
// as each call always did; a change that would alter the run's drawing
// sends the run first.
namespace {

struct Vertex {
  GLfloat x, y, u, v;
  GLfloat rgba[4];
};
static_assert(sizeof(Vertex) == 8 * sizeof(GLfloat));

constexpr int32_t kRunVertices = 8192;

// The pixels x0 <= x < x1, y0 <= y < y1 that a primitive may light, in GL
// window coordinates (rows from the bottom).
struct Box {
  int64_t x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
// Any pixel: where the painter's 2D state may not be in effect.
constexpr int64_t kFar = (int64_t)1 << 40;
constexpr Box kAnywhere{-kFar, -kFar, kFar, kFar};

// A free run holds only primitives that lie inside the scissor box they
// were drawn in, so any box that holds them all draws it the same: the box
// may change under it. A bound run needs the box that is set.
struct Run {
  GLenum mode = GL_QUADS;
  bool textured = false;
  bool bound = false;
  int32_t n = 0;
  Box box{0, 0, 0, 0};  // of the free run's primitives
  Vertex v[kRunVertices];
};
Run run;

// GL state as this file last set it; unknown parts are set again.
struct Known {
  GLint texture = -1;  // the bound 2D texture
  GLint envMode = -1;
  bool envColor = false, scissor = false, color = false;
  GLfloat envRGBA[4] = {}, rgba[4] = {};  // rgba: the current colour
  GLint box[4] = {};
};
Known known;

void forgetState() { known = Known{}; }

bool inside(const Box &b, const GLint *box) {
  return b.empty() || (b.x0 >= box[0] && b.y0 >= box[1] && b.x1 <= (int64_t)box[0] + box[2] &&
                       b.y1 <= (int64_t)box[1] + box[3]);
}

GLint clampCoord(int64_t v) {
  constexpr int64_t kLimit = (int64_t)1 << 29;
  return (GLint)(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
}

void sendRun() {
  zn::glbatch::release(sendRun);
  if (run.n == 0) return;
  // A free run outside the box that is set is drawn in a box of its own.
  const bool ownBox = !run.bound && known.scissor && !inside(run.box, known.box);
  if (ownBox) {
    const GLint x0 = clampCoord(run.box.x0), y0 = clampCoord(run.box.y0);
    glScissor(x0, y0, clampCoord(run.box.x1) - x0, clampCoord(run.box.y1) - y0);
  }
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &run.v[0].x);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, sizeof(Vertex), run.v[0].rgba);
  if (run.textured) {
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &run.v[0].u);
  }
  glDrawArrays(run.mode, 0, run.n);
  if (run.textured) glDisable(GL_TEXTURE_2D);
  glPopClientAttrib();
  if (ownBox) glScissor(known.box[0], known.box[1], known.box[2], known.box[3]);
  zn::glbatch::drew();
  run.n = 0;
}

// Before any GL call of the painter.
void claimGL() {
  zn::glbatch::claim(sendRun);
  if (zn::glbatch::takeTouchedByOthers()) forgetState();
}

// Before the painter sets GL state of its own afresh.
void sendAndForget() {
  claimGL();
  sendRun();
  forgetState();
}

// A run that draws with the texture state: sent before that state changes.
void sendTexturedRun() {
  if (run.n && run.textured) sendRun();
}

const GLfloat *currentColor() {
  if (!known.color) {
    glGetFloatv(GL_CURRENT_COLOR, known.rgba);
    known.color = true;
  }
  return known.rgba;
}

// Room for count vertices of a run of that kind, coloured with the current
// colour, for a primitive that lights pixels of b only.
Vertex *append(GLenum mode, bool textured, int32_t count, const Box &b) {
  const bool in = known.scissor && inside(b, known.box);
  if (run.n && (run.mode != mode || run.textured != textured || run.n + count > kRunVertices))
    sendRun();
  if (run.n && !in && !run.bound) {
    if (known.scissor && inside(run.box, known.box))
      run.bound = true;
    else
      sendRun();
  }
  if (run.n == 0) {
    run.mode = mode;
    run.textured = textured;
    run.bound = !in;
    run.box = Box{0, 0, 0, 0};
    zn::glbatch::hold(sendRun);
  }
  if (!run.bound && !b.empty()) {
    if (run.box.empty()) {
      run.box = b;
    } else {
      run.box.x0 = std::min(run.box.x0, b.x0);
      run.box.y0 = std::min(run.box.y0, b.y0);
      run.box.x1 = std::max(run.box.x1, b.x1);
      run.box.y1 = std::max(run.box.y1, b.y1);
    }
  }
  Vertex *v = run.v + run.n;
  run.n += count;
  const GLfloat *c = currentColor();
  for (int32_t i = 0; i < count; i++) memcpy(v[i].rgba, c, sizeof v[i].rgba);
  return v;
}

void setCurrentColor(const GLfloat rgba[4]) {
  memcpy(known.rgba, rgba, sizeof known.rgba);
  known.color = true;
}

// The current colour, unless it is that already.
void setColorNow(const GLfloat rgba[4]) {
  if (known.color && !memcmp(known.rgba, rgba, sizeof known.rgba)) return;
  glColor4fv(rgba);
  setCurrentColor(rgba);
}

void bindTexture(GLint id) {
  if (known.texture == id) return;
  sendTexturedRun();
  glBindTexture(GL_TEXTURE_2D, (GLuint)id);
  known.texture = id;
}

void setEnvMode(GLint mode) {
  if (known.envMode == mode) return;
  sendTexturedRun();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
  known.envMode = mode;
}

void setEnvColor(const GLfloat rgba[4]) {
  if (known.envColor && !memcmp(known.envRGBA, rgba, sizeof known.envRGBA)) return;
  sendTexturedRun();
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, rgba);
  memcpy(known.envRGBA, rgba, sizeof known.envRGBA);
  known.envColor = true;
}

void setScissorBox(GLint x, GLint y, GLint w, GLint h) {
  const GLint box[4] = {x, y, w, h};
  if (known.scissor && !memcmp(known.box, box, sizeof box)) return;
  if (run.n && run.bound) sendRun();
  glScissor(x, y, w, h);
  memcpy(known.box, box, sizeof box);
  known.scissor = true;
}

void deleteTexture(GLint id) {
  sendRun();
  GLuint t = (GLuint)id;
  glDeleteTextures(1, &t);
  if (known.texture == id) known.texture = -1;
}

void setCorner(Vertex &v, float x, float y, float u, float t) {
  v.x = x;
  v.y = y;
  v.u = u;
  v.v = t;
}

void setPoint(Vertex &v, float x, float y) {
  v.x = x;
  v.y = y;
}

// The pixels of the quad x..x+w, y..y+h of a painter of that height, in its
// 2D state.
Box quadBox(int32_t height, int64_t x, int64_t y, int64_t w, int64_t h) {
  if (!zn::glbatch::painter2D()) return kAnywhere;
  const int64_t x0 = std::min(x, x + w), x1 = std::max(x, x + w);
  const int64_t y0 = std::min(y, y + h), y1 = std::max(y, y + h);
  return Box{x0, height - y1, x1, height - y0};
}

// The corners in the order the painter always gave them.
void addQuad(const znPainter *o, int x, int y, int w, int h) {
  Vertex *v = append(GL_QUADS, false, 4, quadBox(o->height, x, y, w, h));
  setPoint(v[0], (float)x, (float)y);
  setPoint(v[1], (float)(x + w), (float)y);
  setPoint(v[2], (float)(x + w), (float)(y + h));
  setPoint(v[3], (float)x, (float)(y + h));
}

// Coordinates whose pixels a one-pixel quad names exactly in float.
constexpr int64_t kExact = 1 << 20;
bool exact(int64_t v) { return v > -kExact && v < kExact; }

// The pixel (x, y), as the point at its 0.375 offset lights it.
void addPixel(const znPainter *o, int x, int y) { addQuad(o, x, y, 1, 1); }

}  // namespace

ZN_EXPORT void znPainter_flush(void) {
  zn::glbatch::sendAll();
  zn::glbatch::touchedByOthers();
}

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
  sendRun();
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
  setScissorBox(c->x, o->height - c->y - c->h, c->w > 0 ? c->w : 0, c->h > 0 ? c->h : 0);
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
  known.envMode = GL_REPLACE;
  zn::glbatch::setPainter2D(true);
}

static void beginPaint(znPainter *o) {
  sendAndForget();
  glPushAttrib(kPaintAttribs);
  set2DState(o);
  znRect all;
  znRect_set(&all, 0, 0, o->width, o->height);
  ZN_CALL(o, pushClipRect, &all);
}

void znPainter_restore2DState(znPainter *o) {
  sendAndForget();
  set2DState(o);
  if (!ZN_CALL(o->clipstack, isEmpty))
    setScissor(o, static_cast<const znClipRect *>(ZN_CALL(o->clipstack, getTop)));
}

// Reads the surface into the off-screen image, rows top first.
static void capture(znPainter *o) {
  sendRun();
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
  if (id > 0) deleteTexture(id);
  ZN_CALL(img, setTextureId, -1);
  if (d) d->textureId = -1;
  // Drawn back as it was read: the same picture, uploaded afresh.
  o->imageOp = 0;
  o->imageFx = 0;
  o->opacity = 255;
  ZN_CALL(o, drawImageAt, img, 0, 0);
}

static void endPaint(znPainter *o) {
  claimGL();
  if (o->offscreen) capture(o);
  sendRun();
  glPopAttrib();
  forgetState();
  zn::glbatch::setPainter2D(false);
  ZN_CALL(o, popClipRect);
}

static int pushClipRect(znPainter *o, const znRect *rect) {
  claimGL();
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
  claimGL();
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
  claimGL();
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
    sendRun();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    bindTexture((GLint)tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
  bindTexture(id);
  if (o->imageOp == 0) {
    setEnvMode(GL_MODULATE);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, (float)o->opacity / 255.0f};
    setColorNow(white);
  } else {
    setEnvMode(GL_BLEND);
    const GLfloat env[4] = {(float)o->color.r / 255.0f, (float)o->color.g / 255.0f,
                            (float)o->color.b / 255.0f, (float)o->color.a / 255.0f};
    setEnvColor(env);
  }
  if (o->imageFx & 1) std::swap(lu, ru);
  if (o->imageFx & 2) std::swap(tv, bv);
  Vertex *v = append(GL_QUADS, true, 4, quadBox(o->height, dx, dy, w, h));
  const float x0 = (float)dx, y0 = (float)dy, x1 = (float)(dx + w), y1 = (float)(dy + h);
  setCorner(v[0], x0, y0, lu, tv);
  setCorner(v[1], x0, y1, lu, bv);
  setCorner(v[2], x1, y1, ru, bv);
  setCorner(v[3], x1, y0, ru, tv);
  glTexCoord2f(ru, tv);  // the last corner's, as a begin/end pair leaves it
}

static void drawImageAt(znPainter *o, znImage *image, int x, int y) {
  ZN_CALL(o, drawImage, image, 0, 0, x, y, ZN_CALL(image, getWidth), ZN_CALL(image, getHeight));
}

static void drawPoint(znPainter *o, int x, int y) {
  const znClipRect *t = topOrStop(
      o, "znPainter::drawPoint - clip stack is empty, probable beginPaint endPaint mismatch");
  claimGL();
  const int64_t px = (int64_t)x + t->ox, py = (int64_t)y + t->oy;
  if (zn::glbatch::painter2D() && exact(px) && exact(py)) {
    addPixel(o, (int)px, (int)py);
    return;
  }
  setPoint(*append(GL_POINTS, false, 1, kAnywhere), (float)(x + t->ox) + 0.375f,
           (float)(y + t->oy) + 0.375f);
}

// The line, then both end pixels as points. In the painter's 2D state an
// axis-aligned line and its points are the pixels they light, as quads: the
// line lights its start up to the pixel before its end, the points the end
// and the start again.
static void drawLine(znPainter *o, int x1, int y1, int x2, int y2) {
  const znClipRect *t = topOrStop(
      o, "znPainter::drawLine - clip stack is empty, probable beginPaint endPaint mismatch");
  claimGL();
  const int64_t ax = (int64_t)x1 + t->ox, ay = (int64_t)y1 + t->oy;
  const int64_t bx = (int64_t)x2 + t->ox, by = (int64_t)y2 + t->oy;
  if (zn::glbatch::painter2D() && (ax == bx || ay == by) && exact(ax) && exact(ay) && exact(bx) &&
      exact(by)) {
    if (ay == by && ax != bx) {
      const int64_t lo = ax < bx ? ax : bx + 1, hi = ax < bx ? bx : ax + 1;
      addQuad(o, (int)lo, (int)ay, (int)(hi - lo), 1);
    } else if (ax == bx && ay != by) {
      const int64_t lo = ay < by ? ay : by + 1, hi = ay < by ? by : ay + 1;
      addQuad(o, (int)ax, (int)lo, 1, (int)(hi - lo));
    }
    addPixel(o, (int)bx, (int)by);
    addPixel(o, (int)ax, (int)ay);
    return;
  }
  const float fax = (float)(x1 + t->ox), fay = (float)(y1 + t->oy);
  const float fbx = (float)(x2 + t->ox), fby = (float)(y2 + t->oy);
  // Within a pixel of the end points' pixels.
  const Box near = quadBox(o->height, std::min(ax, bx) - 1, std::min(ay, by) - 1,
                           std::abs(bx - ax) + 3, std::abs(by - ay) + 3);
  Vertex *l = append(GL_LINES, false, 2, near);
  setPoint(l[0], fax + 0.375f, fay + 0.375f);
  setPoint(l[1], fbx + 0.375f, fby + 0.375f);
  Vertex *p = append(GL_POINTS, false, 2, near);
  setPoint(p[0], fbx + 0.625f, fby + 0.625f);
  setPoint(p[1], fax + 0.375f, fay + 0.375f);
}

// The border pixels x..x+w-1, y..y+h-1 as four strips of whole pixels, so
// that every rasterizer lights exactly those, each once.
static void drawRect(znPainter *o, const znRect *rect) {
  const znClipRect *t = topOrStop(
      o, "znPainter::drawRect - clip stack is empty, probable beginPaint endPaint mismatch");
  const int x = rect->x + t->ox, y = rect->y + t->oy, w = rect->w, h = rect->h;
  if (w <= 0 || h <= 0) return;
  claimGL();
  addQuad(o, x, y, w, 1);
  if (h > 1) addQuad(o, x, y + h - 1, w, 1);
  if (h > 2) {
    addQuad(o, x, y + 1, 1, h - 2);
    if (w > 1) addQuad(o, x + w - 1, y + 1, 1, h - 2);
  }
}

static void fillRect(znPainter *o, const znRect *rect) {
  const znClipRect *t = topOrStop(
      o, "znPainter::fillRect - clip stack is empty, probable beginPaint endPaint mismatch");
  claimGL();
  addQuad(o, rect->x + t->ox, rect->y + t->oy, rect->w, rect->h);
}

static void setColor(znPainter *o, const znIntColor *c) {
  o->color.r = c->r;
  o->color.g = c->g;
  o->color.b = c->b;
  o->color.a = o->opacity < c->a ? o->opacity : c->a;
  const GLubyte r = (GLubyte)o->color.r, g = (GLubyte)o->color.g, b = (GLubyte)o->color.b,
                a = (GLubyte)o->color.a;
  claimGL();
  glColor4ub(r, g, b, a);
  const GLfloat rgba[4] = {(float)r / 255.0f, (float)g / 255.0f, (float)b / 255.0f,
                           (float)a / 255.0f};
  setCurrentColor(rgba);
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
    claimGL();
    deleteTexture(id);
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
