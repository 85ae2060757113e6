#include "znshape/zncamera.h"

#include <cmath>

#include "zngeom/znray.h"
#include "znshape/znshpparts.h"

ZN_DEFINE_CLASS(znCamera)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znPolyShape, create, b)) return 0;
  auto *c = static_cast<znCamera *>(b);
  c->inputPlane = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
  znM4_identity(&c->projection);
  znM4_identity(&c->invProjection);
  c->left = -1.0f;
  c->top = 1.0f;
  c->right = 1.0f;
  c->bottom = -1.0f;
  c->fov = 0.7853982f;
  c->near = 0.01f;
  c->far = 100.0f;
  c->aspect = 1.3333334f;
  c->width = 1;
  c->height = 1;
  return 1;
}

// The glFrustum matrix of the symmetric frustum; the other elements keep
// what they hold. A singular result leaves the inverse as it was.
static void cam_buildprojmatrix(znCamera *c) {
  c->top = c->near * tanf(0.5f * c->fov);
  c->bottom = -c->top;
  c->left = c->bottom * c->aspect;
  c->right = c->top * c->aspect;
  float *m = c->projection.m;  // (row, column) at column * 4 + row
  m[0] = (c->near + c->near) / (c->right - c->left);
  m[8] = (c->right + c->left) / (c->right - c->left);
  m[5] = (c->near + c->near) / (c->top - c->bottom);
  m[9] = (c->top + c->bottom) / (c->top - c->bottom);
  m[10] = -(c->far + c->near) / (c->far - c->near);
  m[14] = (c->far * -2.0f * c->near) / (c->far - c->near);
  m[11] = -1.0f;
  m[15] = 0.0f;
  znM4_invert(&c->invProjection, &c->projection);
}

// The gizmo: the eye, a rectangle with the frustum's proportions at
// distance 0.2 (also the first child's outline) and a point at 0.4 along
// the viewing direction (-Z).
static int updateShape(znShape *s) {
  auto *c = static_cast<znCamera *>(s);
  cam_buildprojmatrix(c);
  float h = 0.2f * tanf(0.5f * c->fov), z = -0.2f;
  const znVector3 r[4] = {{c->aspect * -h, h, z},
                          {c->aspect * h, h, z},
                          {c->aspect * h, -h, z},
                          {c->aspect * -h, -h, z}};
  auto *child = zn::as<znShape>(ZN_CALL(c, getChildAt, 0));
  if (!child || !znPo_makePolygon(child, r, 4, 1)) return 0;
  const znVector3 eye = {0, 0, 0}, ahead = {0, 0, 2 * z};
  ZN_CALL(c, setPoint, &eye, 0);
  for (int32_t i = 0; i < 4; i++) ZN_CALL(c, setPoint, &r[i], i + 1);
  ZN_CALL(c, setPoint, &ahead, 5);
  ZN_CALL(c, storeShape);
  return 1;
}

// Every build adds another rectangle child; the first one is the one kept
// up to date. The gizmo replaces the points, and any triangles with them.
static int buildGeometry(znShape *s) {
  if (!ZN_SUPER(znPolyShape, buildGeometry, s)) return 0;
  ZN_CALL(s, addChild, znPolyShape_ctor(nullptr, 1));
  if (!ZN_CALL(s, setNumPoints, 6) || !ZN_CALL(s, setNumEdges, 5)) return 0;
  znShape_dropTriangles(s);
  for (int32_t k = 0; k < 5; k++) {
    znEdge *e = ZN_CALL(s, getEdge, k);
    e->i0 = 0;
    e->i1 = k + 1;
  }
  ZN_CALL(s, updateShape);
  return 1;
}

static void setAspectRatio(znCamera *c, float aspect) {
  c->aspect = aspect;
  cam_buildprojmatrix(c);
}

static void setSize(znCamera *c, int32_t w, int32_t h) {
  c->width = w > 0 ? w : 1;
  c->height = h > 0 ? h : 1;
}

static void setInputplane(znCamera *c, const znCSys *plane) { c->inputPlane = *plane; }

static void map2DTo3D(znCamera *c, int32_t x, int32_t y, znVector3 *planePoint,
                      znVector3 *viewPoint) {
  float v[4] = {(float)(2 * x) / (float)c->width - 1.0f, 1.0f - (float)(2 * y) / (float)c->height,
                0.0f, 1.0f};
  znM4_vec4Mul(&c->invProjection, v, v);
  v[0] /= v[3];
  v[1] /= v[3];
  v[2] /= v[3];
  v[3] /= v[3];
  *viewPoint = {v[0], v[1], v[2]};
  znM4_vec4Mul(&c->absMatrix, v, v);
  znVector3 d = {v[0] - c->position.x, v[1] - c->position.y, v[2] - c->position.z};
  float len = sqrtf((d.x * d.x + d.y * d.y) + d.z * d.z);
  if (len != 0.0f) {
    float inv = 1.0f / len;
    d = {d.x * inv, d.y * inv, d.z * inv};
  }
  *planePoint = {0, 0, 0};
  zn::Local<znRay> ray;
  ZN_CALL(ray.get(), init, &c->position, &d);
  const znVector3 &o = c->inputPlane.origin, &n = c->inputPlane.Z;
  const float plane[6] = {o.x, o.y, o.z, n.x, n.y, n.z};
  ZN_CALL(ray.get(), planeInt, plane, planePoint, nullptr);
}

static void install(znCamera_VT *vt, znCamera_CT *) {
  vt->create = create;
  vt->updateShape = updateShape;
  vt->buildGeometry = buildGeometry;
  vt->setAspectRatio = setAspectRatio;
  vt->setSize = setSize;
  vt->map2DTo3D = map2DTo3D;
  vt->setInputplane = setInputplane;
}
