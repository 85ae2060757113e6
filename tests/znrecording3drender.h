// znRecording3dRender: a zn3dRender whose method table records every call
// instead of drawing (no OpenGL context needed), for tests of code that
// draws through the 3D renderer (shape renderers, 3D views).
//
// Use: in exactly one source file of a test executable write
//   #define ZN_RECORDING_3DRENDER_IMPLEMENTATION
//   #include "znrecording3drender.h"
// and include the header plainly elsewhere. Link zngraphics (for the base
// class). Then
//   znRecording3dRender *r = znRecording3dRender_ctor(nullptr, 1);
//   ... draw with (zn3dRender *)r ...
//   zntest::callTexts(r)   // {"setColor 1 1 0 1", "drawAABBox 0 0 0 1 1 1", ...}
//   zntest::callNames(r)   // {"setColor", "drawAABBox", ...}
//   r->calls->at(i)        // name, numbers and pointer arguments of call i
//   r->calls->clear();
// Recorded numbers per call, in argument order: setViewPort x y w h;
// loadMatrix / multMatrix the 16 floats; setColor r g b a; drawTriangles the
// triangle count; drawEdges the edge count; drawPoints the point count;
// setMatrixMode, enable, disable, setShading their code; drawLine a then b;
// drawAABBox min then max. Pointer arguments are kept as given (arrays,
// matrices, colours, boxes, the coordinate system).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "zngraphics/zn3drender.h"

struct znRecordedCall {
  std::string name;
  std::vector<double> numbers;
  std::vector<const void *> pointers;

  std::string text() const {
    std::string s = name;
    char buf[32];
    for (double v : numbers) {
      snprintf(buf, sizeof buf, " %g", v);
      s += buf;
    }
    return s;
  }
};

struct znRecording3dRender : zn3dRender {
  std::vector<znRecordedCall> *calls;  // owned
};
ZN_PLAIN_VT(znRecording3dRender, zn3dRender);
ZN_PLAIN_CT(znRecording3dRender);
ZN_DECLARE_CLASS(znRecording3dRender, zn3dRender)

namespace zntest {

inline std::vector<std::string> callTexts(const znRecording3dRender *r) {
  std::vector<std::string> out;
  for (const znRecordedCall &c : *r->calls) out.push_back(c.text());
  return out;
}

inline std::vector<std::string> callNames(const znRecording3dRender *r) {
  std::vector<std::string> out;
  for (const znRecordedCall &c : *r->calls) out.push_back(c.name);
  return out;
}

}  // namespace zntest

#ifdef ZN_RECORDING_3DRENDER_IMPLEMENTATION

#include "zncore/znarray.h"

ZN_DEFINE_CLASS(znRecording3dRender)

namespace zn_recording {

inline void add(zn3dRender *o, const char *name, std::vector<double> numbers = {},
                std::vector<const void *> pointers = {}) {
  static_cast<znRecording3dRender *>(o)->calls->push_back({name, std::move(numbers), std::move(pointers)});
}

inline std::vector<double> floats(const float *v, int n) { return std::vector<double>(v, v + n); }
inline double count(znArray *a) { return a ? a->size : -1; }

inline int create(znBaseClass *b) {
  if (!ZN_SUPER(zn3dRender, create, b)) return 0;
  static_cast<znRecording3dRender *>(b)->calls = new std::vector<znRecordedCall>();
  return 1;
}
inline znBaseClass *clone(znBaseClass *b, znBaseClass *d) {
  if (!ZN_SUPER(zn3dRender, clone, b, d)) return nullptr;
  static_cast<znRecording3dRender *>(d)->calls = new std::vector<znRecordedCall>();
  return d;
}
inline void destroy(znBaseClass *b) {
  delete static_cast<znRecording3dRender *>(b)->calls;
  ZN_SUPER(zn3dRender, destroy, b);
}

}  // namespace zn_recording

static void install(znRecording3dRender_VT *vt, znRecording3dRender_CT *) {
  using namespace zn_recording;
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  vt->beginRender = [](zn3dRender *o) { add(o, "beginRender"); };
  vt->endRender = [](zn3dRender *o) { add(o, "endRender"); };
  vt->setViewPort = [](zn3dRender *o, int32_t x, int32_t y, int32_t w, int32_t h) {
    add(o, "setViewPort", {(double)x, (double)y, (double)w, (double)h});
  };
  vt->pushMatrix = [](zn3dRender *o) { add(o, "pushMatrix"); };
  vt->popMatrix = [](zn3dRender *o) { add(o, "popMatrix"); };
  vt->loadMatrix = [](zn3dRender *o, const znMatrix4 *m) { add(o, "loadMatrix", floats(m->m, 16), {m}); };
  vt->loadIdentity = [](zn3dRender *o) { add(o, "loadIdentity"); };
  vt->multMatrix = [](zn3dRender *o, const znMatrix4 *m) { add(o, "multMatrix", floats(m->m, 16), {m}); };
  vt->setColor = [](zn3dRender *o, const znFloatColor *c) {
    add(o, "setColor", {c->r, c->g, c->b, c->a}, {c});
  };
  vt->drawTriangles = [](zn3dRender *o, znArray *t, znArray *p, znArray *n, znArray *uv) {
    add(o, "drawTriangles", {count(t)}, {t, p, n, uv});
  };
  vt->drawEdges = [](zn3dRender *o, znArray *e, znArray *p) { add(o, "drawEdges", {count(e)}, {e, p}); };
  vt->drawPoints = [](zn3dRender *o, znArray *p) { add(o, "drawPoints", {count(p)}, {p}); };
  vt->setMatrixMode = [](zn3dRender *o, int32_t m) { add(o, "setMatrixMode", {(double)m}); };
  vt->enable = [](zn3dRender *o, int32_t f) { add(o, "enable", {(double)f}); };
  vt->disable = [](zn3dRender *o, int32_t f) { add(o, "disable", {(double)f}); };
  vt->setShading = [](zn3dRender *o, int32_t m) { add(o, "setShading", {(double)m}); };
  vt->drawLine = [](zn3dRender *o, const znVector3 *a, const znVector3 *b) {
    add(o, "drawLine", {a->x, a->y, a->z, b->x, b->y, b->z}, {a, b});
  };
  vt->drawAABBox = [](zn3dRender *o, const znAABB *b) {
    add(o, "drawAABBox", {b->min.x, b->min.y, b->min.z, b->max.x, b->max.y, b->max.z}, {b});
  };
  vt->drawCoordSys = [](zn3dRender *o, const znCSys *cs) { add(o, "drawCoordSys", {}, {cs}); };
}

#endif  // ZN_RECORDING_3DRENDER_IMPLEMENTATION
