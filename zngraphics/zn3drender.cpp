#include "zngraphics/zn3drender.h"

#include <GL/gl.h>

#include "zngeom/znedge.h"
#include "zngeom/zntriangle.h"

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

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  static_cast<zn3dRender *>(b)->pointsize = 1.0f;
  return 1;
}

static void destroy(znBaseClass *b) { ZN_SUPER(znObject, destroy, b); }

static void beginRender(zn3dRender *) {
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
  for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
    glMatrixMode(mode);
    glPopMatrix();
  }
  glPopAttrib();
}

static void setViewPort(zn3dRender *, int32_t x, int32_t y, int32_t w, int32_t h) {
  glViewport(x, y, w, h);
}

static void pushMatrix(zn3dRender *) { glPushMatrix(); }
static void popMatrix(zn3dRender *) { glPopMatrix(); }
static void loadMatrix(zn3dRender *, const znMatrix4 *m) { glLoadMatrixf(m->m); }
static void loadIdentity(zn3dRender *) { glLoadIdentity(); }
static void multMatrix(zn3dRender *, const znMatrix4 *m) { glMultMatrixf(m->m); }

static void setColor(zn3dRender *, const znFloatColor *c) {
  glColor4d((double)c->r, (double)c->g, (double)c->b, (double)c->a);
}

static void drawTriangles(zn3dRender *, znArray *triangles, znArray *points, znArray *normals,
                          znArray *uvs) {
  // A vertex index must reach into all three per-vertex arrays.
  int32_t n = countOf(points);
  if (countOf(normals) < n) n = countOf(normals);
  if (countOf(uvs) < n) n = countOf(uvs);
  glBegin(GL_TRIANGLES);
  for (int32_t t = 0; t < countOf(triangles); t++) {
    auto *tri = static_cast<const znTriangle *>(zn::arrayElement(triangles, t));
    const int32_t idx[3] = {tri->i0, tri->i1, tri->i2};
    if (idx[0] < 0 || idx[0] >= n || idx[1] < 0 || idx[1] >= n || idx[2] < 0 || idx[2] >= n)
      continue;
    for (int32_t i : idx) {
      const znVector3 *uv = vectorAt(uvs, i), *nv = vectorAt(normals, i), *p = vectorAt(points, i);
      glTexCoord2f(uv->x, uv->y);
      glNormal3f(nv->x, nv->y, nv->z);
      glVertex3f(p->x, p->y, p->z);
    }
  }
  glEnd();
}

static void drawEdges(zn3dRender *, znArray *edges, znArray *points) {
  int32_t n = countOf(points);
  glDisable(GL_LIGHTING);
  glBegin(GL_LINES);
  for (int32_t e = 0; e < countOf(edges); e++) {
    auto *edge = zn::arrayAt<const znEdge>(edges, e);
    if (edge->i0 < 0 || edge->i0 >= n || edge->i1 < 0 || edge->i1 >= n) continue;
    auto *a = zn::arrayAt<const znVector3>(points, edge->i0);
    auto *b = zn::arrayAt<const znVector3>(points, edge->i1);
    glVertex3f(a->x, a->y, a->z);
    glVertex3f(b->x, b->y, b->z);
  }
  glEnd();
  glEnable(GL_LIGHTING);
}

static void drawPoints(zn3dRender *o, znArray *points) {
  glDisable(GL_LIGHTING);
  glPointSize(o->pointsize);
  glBegin(GL_POINTS);
  for (int32_t i = 0; i < countOf(points); i++) {
    const znVector3 *p = vectorAt(points, i);
    glVertex3f(p->x, p->y, p->z);
  }
  glEnd();
  glEnable(GL_LIGHTING);
}

static void setMatrixMode(zn3dRender *, int32_t mode) {
  if (mode == 0) glMatrixMode(GL_PROJECTION);
  else if (mode == 1) glMatrixMode(GL_MODELVIEW);
}

static GLenum featureOf(int32_t feature) {
  return feature == 0 ? GL_DEPTH_TEST : feature == 1 ? GL_LIGHTING : 0;
}

static void enable(zn3dRender *, int32_t feature) {
  if (GLenum f = featureOf(feature)) glEnable(f);
}

static void disable(zn3dRender *, int32_t feature) {
  if (GLenum f = featureOf(feature)) glDisable(f);
}

static void setShading(zn3dRender *, int32_t mode) {
  if (mode == 0) {
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else if (mode == 1) {
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
}

static void drawLine(zn3dRender *, const znVector3 *a, const znVector3 *b) {
  glDisable(GL_LIGHTING);
  glBegin(GL_LINES);
  glVertex3f(a->x, a->y, a->z);
  glVertex3f(b->x, b->y, b->z);
  glEnd();
  glEnable(GL_LIGHTING);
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
  glDisable(GL_LIGHTING);
  for (int i = 0; i < 3; i++) {
    ZN_CALL(o, setColor, &colors[i]);
    ZN_CALL(o, drawLine, &origin, &ends[i]);
  }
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
