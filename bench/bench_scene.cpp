// The 3D view's render pass and the selection interactor's pick over n box
// shapes (12 triangles each): with the recording 3D renderer of the tests,
// with a renderer whose operations do nothing (the pass itself), and with
// the real renderer on the off-screen context (glFinish each frame). The
// pick casts the ray through the view's centre against every shape's box.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>

#define ZN_RECORDING_3DRENDER_IMPLEMENTATION
#include "znrecording3drender.h"
#include "zngui/platform/znplatform.h"
#include "znscgraph/znclassmap.h"
#include "znshape/znclassmap.h"

// A 3D renderer that draws nothing.
struct benchNull3dRender : zn3dRender {};
ZN_PLAIN_VT(benchNull3dRender, zn3dRender);
ZN_PLAIN_CT(benchNull3dRender);
ZN_DECLARE_CLASS(benchNull3dRender, zn3dRender)
ZN_DEFINE_CLASS(benchNull3dRender)
static void install(benchNull3dRender_VT *vt, benchNull3dRender_CT *) {
  vt->loadMatrix = [](zn3dRender *, const znMatrix4 *) {};
  vt->multMatrix = [](zn3dRender *, const znMatrix4 *) {};
  vt->setColor = [](zn3dRender *, const znFloatColor *) {};
  vt->drawTriangles = [](zn3dRender *, znArray *, znArray *, znArray *, znArray *) {};
  vt->setMatrixMode = [](zn3dRender *, int32_t) {};
}

namespace {

constexpr int W = 640, H = 480;

znShape *box(float h, float x, float z) {
  static const int tris[12][3] = {{0, 3, 2}, {0, 2, 1}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                  {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
  znShape *s = znShape_ctor(nullptr, 1);
  ZN_CALL(s, setNumPoints, 8);
  for (int i = 0; i < 8; i++) {
    znVector3 p{(i == 1 || i == 2 || i == 5 || i == 6) ? h : -h, (i & 2) ? h : -h, i >= 4 ? h : -h};
    ZN_CALL(s, setPoint, &p, i);
  }
  ZN_CALL(s, setNumTriangles, 12);
  for (int k = 0; k < 12; k++) {
    znTriangle *t = ZN_CALL(s, getTriangle, k);
    t->i0 = tris[k][0], t->i1 = tris[k][1], t->i2 = tris[k][2];
  }
  ZN_CALL(s, buildGeometry);
  znMatrix4 m;
  znM4_identity(&m);
  znM4_translate(&m, x, 0, z);
  ZN_CALL(s, setMatrix, &m);
  return s;
}

// A scene manager, a W x H view without grid and axes, and n boxes on a
// square of side 2 about the origin, one of them at the centre of the view.
struct Scene {
  znSceneManager *scene = znSceneManager_ctor(nullptr, 1);
  zn3dView *view = zn3dView_ctor(nullptr, 1);

  explicit Scene(int n) {
    znRect r{0, 0, W, H};
    ZN_CALL(view, setRect, &r);
    ZN_CALL(view, setGridVisible, 0);
    ZN_CALL(view, setCoordSysVisible, 0);
    int side = (int)ceilf(sqrtf((float)n));
    for (int i = 0; i < n; i++) {
      float x = -1.0f + 2.0f * (float)(i % side) / (float)side, z = -1.0f + 2.0f * (float)(i / side) / (float)side;
      ZN_CALL(scene->shapeManager, addShape, box(0.3f / (float)side, i ? x : 0.0f, i ? z : 0.0f));
    }
  }
  ~Scene() {
    zn::unRef(view);
    zn::unRef(scene);
  }
  void pass(zn3dRender *r) {
    ZN_CALL(view, beginRender, r);
    ZN_CALL(view, render, r);
    ZN_CALL(view, endRender, r);
  }
};

void BM_RenderPassRecording(benchmark::State &state) {
  Scene s((int)state.range(0));
  znRecording3dRender *r = znRecording3dRender_ctor(nullptr, 1);
  for (auto _ : state) {
    r->calls->clear();
    s.pass(r);
    benchmark::DoNotOptimize(r->calls->data());
  }
  state.counters["calls"] = (double)r->calls->size();
  zn::unRef(r);
}

void BM_RenderPassNull(benchmark::State &state) {
  Scene s((int)state.range(0));
  benchNull3dRender *r = benchNull3dRender_ctor(nullptr, 1);
  for (auto _ : state) s.pass(r);
  zn::unRef(r);
}

void BM_RenderPassOpenGL(benchmark::State &state) {
  znPlatformOffscreen *off = znPlatform_createOffscreen(W, H);
  if (!off) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  {
    Scene s((int)state.range(0));
    zn3dRender *r = zn3dRender_ctor(nullptr, 1);
    for (auto _ : state) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      ZN_CALL(r, setViewPort, 0, 0, W, H);
      s.pass(r);
      glFinish();
    }
    zn::unRef(r);
  }
  znPlatform_destroyOffscreen(off);
}

// The selection interactor's hover pick through the view's centre (a hit).
void BM_Pick(benchmark::State &state) {
  Scene s((int)state.range(0));
  ZN_CALL(s.scene, setCur3dView, s.view);
  znSelectIA *ia = znSelectIA_ctor(nullptr, 1);
  znPointerRecord rec{};
  ZN_CALL(s.view->camera, setSize, W, H);
  ZN_CALL(s.view->camera, map2DTo3D, W / 2, H / 2, &rec.p3, &rec.p1);
  for (auto _ : state) {
    ZN_CALL(ia, move, &rec);
    benchmark::DoNotOptimize(ia->hovered);
  }
  if (!ia->hovered) state.SkipWithError("the pick missed");
  zn::unRef(ia);
}

void sizes(benchmark::internal::Benchmark *b) {
  for (int n : {1000, 2000, 5000, 10000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_RenderPassRecording)->Apply(sizes);
BENCHMARK(BM_RenderPassNull)->Apply(sizes);
BENCHMARK(BM_RenderPassOpenGL)->Apply(sizes);
BENCHMARK(BM_Pick)->Apply(sizes);

}  // namespace
