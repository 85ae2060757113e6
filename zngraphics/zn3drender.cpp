#include "zngraphics/zn3drender.h"

#include <GL/gl.h>

#include "zngeom/znedge.h"
#include "zngeom/zntriangle.h"
#include "zngraphics/znglbatch.h"

ZN_DEFINE_CLASS(zn3dRender)

// The layout that other code relies on.
static_assert(offsetof(zn3dRender_VT, beginRender) == 37 * sizeof(void *));
static_assert(offsetof(zn3dRender_VT, drawCoordSys) == 55 * sizeof(void *));

// The attribute groups saved by every frame bracket: current, point, line,
// polygon, lighting, fog, depth buffer, stencil buffer, transform, enable,
// colour buffer, texture and scissor.
static constexpr GLbitfield kSavedAttribs = 0xC75CF;

static int32_t countOf(const znArray *a) { return a ? a->size : 0; }

// Elements of indices checked by the caller.
static const znVector3 *vectorAt(const znArray *a, int32_t i) {
  return static_cast<const znVector3 *>(zn::arrayElement(a, i));
}

// Consecutive lines, points or triangles are collected and drawn with one
// call before the next call of another kind or any state change. Each call
// leaves the state as it always did: lines and points switch lighting on
// at once (they are drawn unlit when sent), points set the point size, and
// triangles set the current normal and texture coordinate to their last
// vertex's.
namespace {

enum Kind { kNone, kLines, kPoints, kTriangles };

// Per vertex: texture coordinate, normal, position (triangles); position
// (lines and points).
constexpr int32_t kFloats = 8 * 3 * 4096;

struct Pending {
  Kind kind = kNone;
  float pointSize = 1.0f;
  int32_t n = 0;  // floats
  float f[kFloats];
};
Pending pending;

void send() {
  zn::glbatch::release(send);
  if (pending.n == 0) return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  if (pending.kind == kTriangles) {
    const GLsizei stride = 8 * sizeof(float);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, pending.f);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, pending.f + 2);
    glVertexPointer(3, GL_FLOAT, stride, pending.f + 5);
    glDrawArrays(GL_TRIANGLES, 0, pending.n / 8);
  } else {
    glVertexPointer(3, GL_FLOAT, 3 * sizeof(float), pending.f);
    glDisable(GL_LIGHTING);
    glDrawArrays(pending.kind == kLines ? GL_LINES : GL_POINTS, 0, pending.n / 3);
    glEnable(GL_LIGHTING);
  }
  glPopClientAttrib();
  zn::glbatch::drew();
  pending.n = 0;
}

// Before a GL call: what the painter holds goes first, and the painter's
// 2D state is no longer known to be in effect.
void claimGL() {
  zn::glbatch::claim(send);
  zn::glbatch::touchedByOthers();
}

// Before a GL call that changes state: everything held goes first.
void sendAll() {
  claimGL();
  send();
}

// After lines or points: lighting on, once triangles drawn with the
// lighting of their calls are out.
void lightingOn() {
  if (pending.n && pending.kind == kTriangles) send();
  glEnable(GL_LIGHTING);
}

// Room for count floats of that kind.
float *append(Kind kind, int32_t count) {
  claimGL();
  if (pending.n && (pending.kind != kind || pending.n + count > kFloats)) send();
  if (pending.n == 0) {
    pending.kind = kind;
    zn::glbatch::hold(send);
  }
  float *f = pending.f + pending.n;
  pending.n += count;
  return f;
}

void addPosition(float *f, const znVector3 *p) {
  f[0] = p->x;
  f[1] = p->y;
  f[2] = p->z;
}

}  // namespace

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  static_cast<zn3dRender *>(b)->pointsize = 1.0f;
  return 1;
}

static void destroy(znBaseClass *b) {
  send();
  ZN_SUPER(znObject, destroy, b);
}

static void beginRender(zn3dRender *) {
  sendAll();
  glPushAttrib(kSavedAttribs);
  for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
  }
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glClearDepth(1.0);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

static void endRender(zn3dRender *) {
  sendAll();
  for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
    glMatrixMode(mode);
    glPopMatrix();
  }
  glPopAttrib();
}

static void setViewPort(zn3dRender *, int32_t x, int32_t y, int32_t w, int32_t h) {
  sendAll();
  glViewport(x, y, w, h);
}

static void pushMatrix(zn3dRender *) {
  sendAll();
  glPushMatrix();
}
static void popMatrix(zn3dRender *) {
  sendAll();
  glPopMatrix();
}
static void loadMatrix(zn3dRender *, const znMatrix4 *m) {
  sendAll();
  glLoadMatrixf(m->m);
}
static void loadIdentity(zn3dRender *) {
  sendAll();
  glLoadIdentity();
}
static void multMatrix(zn3dRender *, const znMatrix4 *m) {
  sendAll();
  glMultMatrixf(m->m);
}

static void setColor(zn3dRender *, const znFloatColor *c) {
  sendAll();
  glColor4d((double)c->r, (double)c->g, (double)c->b, (double)c->a);
}

static void drawTriangles(zn3dRender *, znArray *triangles, znArray *points, znArray *normals,
                          znArray *uvs) {
  // A vertex index must reach into all three per-vertex arrays.
  int32_t n = countOf(points);
  if (countOf(normals) < n) n = countOf(normals);
  if (countOf(uvs) < n) n = countOf(uvs);
  const znVector3 *lastUv = nullptr, *lastNormal = nullptr;
  for (int32_t t = 0; t < countOf(triangles); t++) {
    auto *tri = static_cast<const znTriangle *>(zn::arrayElement(triangles, t));
    const int32_t idx[3] = {tri->i0, tri->i1, tri->i2};
    if (idx[0] < 0 || idx[0] >= n || idx[1] < 0 || idx[1] >= n || idx[2] < 0 || idx[2] >= n)
      continue;
    float *f = append(kTriangles, 3 * 8);
    for (int32_t i : idx) {
      const znVector3 *uv = vectorAt(uvs, i), *nv = vectorAt(normals, i), *p = vectorAt(points, i);
      f[0] = uv->x;
      f[1] = uv->y;
      f[2] = nv->x;
      f[3] = nv->y;
      f[4] = nv->z;
      addPosition(f + 5, p);
      f += 8;
      lastUv = uv;
      lastNormal = nv;
    }
  }
  if (!lastUv) return;
  glTexCoord2f(lastUv->x, lastUv->y);
  glNormal3f(lastNormal->x, lastNormal->y, lastNormal->z);
}

static void drawEdges(zn3dRender *, znArray *edges, znArray *points) {
  int32_t n = countOf(points);
  for (int32_t e = 0; e < countOf(edges); e++) {
    auto *edge = zn::arrayAt<const znEdge>(edges, e);
    if (edge->i0 < 0 || edge->i0 >= n || edge->i1 < 0 || edge->i1 >= n) continue;
    float *f = append(kLines, 6);
    addPosition(f, zn::arrayAt<const znVector3>(points, edge->i0));
    addPosition(f + 3, zn::arrayAt<const znVector3>(points, edge->i1));
  }
  claimGL();
  lightingOn();
}

static void drawPoints(zn3dRender *o, znArray *points) {
  if (pending.n && pending.kind == kPoints && pending.pointSize != o->pointsize) sendAll();
  for (int32_t i = 0; i < countOf(points); i++) addPosition(append(kPoints, 3), vectorAt(points, i));
  claimGL();
  if (pending.kind == kPoints) pending.pointSize = o->pointsize;
  glPointSize(o->pointsize);
  lightingOn();
}

static void setMatrixMode(zn3dRender *, int32_t mode) {
  sendAll();
  if (mode == 0) glMatrixMode(GL_PROJECTION);
  else if (mode == 1) glMatrixMode(GL_MODELVIEW);
}

static GLenum featureOf(int32_t feature) {
  return feature == 0 ? GL_DEPTH_TEST : feature == 1 ? GL_LIGHTING : 0;
}

static void enable(zn3dRender *, int32_t feature) {
  sendAll();
  if (GLenum f = featureOf(feature)) glEnable(f);
}

static void disable(zn3dRender *, int32_t feature) {
  sendAll();
  if (GLenum f = featureOf(feature)) glDisable(f);
}

static void setShading(zn3dRender *, int32_t mode) {
  sendAll();
  if (mode == 0) {
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else if (mode == 1) {
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
}

static void drawLine(zn3dRender *, const znVector3 *a, const znVector3 *b) {
  float *f = append(kLines, 6);
  addPosition(f, a);
  addPosition(f + 3, b);
  lightingOn();
}

// The face at min z, the face at max z, then the four edges along z.
static void drawAABBox(zn3dRender *o, const znAABB *box) {
  const znVector3 &lo = box->min, &hi = box->max;
  for (float z : {lo.z, hi.z}) {
    const znVector3 c[4] = {{lo.x, lo.y, z}, {hi.x, lo.y, z}, {hi.x, hi.y, z}, {lo.x, hi.y, z}};
    for (int i = 0; i < 4; i++) ZN_CALL(o, drawLine, &c[i], &c[(i + 1) % 4]);
  }
  const float xy[4][2] = {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
  for (const auto &p : xy) {
    const znVector3 a{p[0], p[1], lo.z}, b{p[0], p[1], hi.z};
    ZN_CALL(o, drawLine, &a, &b);
  }
}

static void drawCoordSys(zn3dRender *o, const znCSys *) {
  static const znVector3 origin{0.0f, 0.0f, 0.0f};
  static const znVector3 ends[3] = {{0.2f, 0.0f, 0.0f}, {0.0f, 0.2f, 0.0f}, {0.0f, 0.0f, 0.2f}};
  static const znFloatColor colors[3] = {
      {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
  sendAll();
  glDisable(GL_LIGHTING);
  for (int i = 0; i < 3; i++) {
    ZN_CALL(o, setColor, &colors[i]);
    ZN_CALL(o, drawLine, &origin, &ends[i]);
  }
  sendAll();
  glEnable(GL_LIGHTING);
}

static void install(zn3dRender_VT *vt, zn3dRender_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->beginRender = beginRender;
  vt->endRender = endRender;
  vt->setViewPort = setViewPort;
  vt->pushMatrix = pushMatrix;
  vt->popMatrix = popMatrix;
  vt->loadMatrix = loadMatrix;
  vt->loadIdentity = loadIdentity;
  vt->multMatrix = multMatrix;
  vt->setColor = setColor;
  vt->drawTriangles = drawTriangles;
  vt->drawEdges = drawEdges;
  vt->drawPoints = drawPoints;
  vt->setMatrixMode = setMatrixMode;
  vt->enable = enable;
  vt->disable = disable;
  vt->setShading = setShading;
  vt->drawLine = drawLine;
  vt->drawAABBox = drawAABBox;
  vt->drawCoordSys = drawCoordSys;
}
