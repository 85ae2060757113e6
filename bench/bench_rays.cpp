// Rays per second of the nearest-triangle mesh cast over meshes of 10^3 and
// 10^5 triangles, beside a GLM intersectRayTriangle loop over the same mesh
// (same points, same triangles, same rays, the same nearest-hit bookkeeping).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "zngeom/zngeom.h"
#include "znmath/znmath.h"

#ifdef ZN_BENCH_GLM
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtx/intersect.hpp>
#endif

namespace {

// Casts a fixed set of rays at a sphere mesh and counts the triangles they cross. Mesh stores each
// triangle twice, in the zn arrays and in a plain index list, so that the library's cast and the
// GLM loop see the same geometry in the same order. The rays are built once and shared by all
// runs. Comparing the hits/ray counters of the two benchmarks shows whether they agree.
constexpr int kRays = 256;

// A unit sphere of rows x cols quads, two triangles each.
struct Mesh {
  znTriangleArray *tris = znTriangleArray_ctor(nullptr, 1);
  znVector3Array *pts = znVector3Array_ctor(nullptr, 1);
  std::vector<int32_t> index;  // three per triangle

  explicit Mesh(int triangles) {
    // Rounding down makes the mesh slightly smaller than asked: 1000 gives 22 rows and 22 columns,
    // so 968 triangles, and 100000 gives 223 by 224, so 99904. The argument must be at least 2, or
    // rows becomes 0 and the division fails.
    int rows = (int)std::sqrt(triangles / 2.0), cols = triangles / (2 * rows);
    // Both loops include their upper bound, so the seam and the poles hold repeated points: 22 by
    // 22 quads take 23 * 23 = 529 points. This is why a row in at() is cols + 1 long.
    for (int r = 0; r <= rows; r++)
      for (int c = 0; c <= cols; c++) {
        float th = 3.14159265f * (float)r / (float)rows, ph = 6.2831853f * (float)c / (float)cols;
        znVector3 p = {sinf(th) * cosf(ph), cosf(th), sinf(th) * sinf(ph)};
        ZN_CALL(static_cast<znArray *>(pts), pushBack, &p);
      }
    // The array gets its full size first, because the loop below fills the slots in place through
    // getAt.
    ZN_CALL(static_cast<znArray *>(tris), setSize, 2 * rows * cols);
    auto at = [&](int r, int c) { return r * (cols + 1) + c; };
    int k = 0;
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < cols; c++) {
        int q[2][3] = {{at(r, c), at(r + 1, c), at(r + 1, c + 1)},
                       {at(r, c), at(r + 1, c + 1), at(r, c + 1)}};
        for (auto &v : q) {
          auto *t = static_cast<znTriangle *>(ZN_CALL(static_cast<znArray *>(tris), getAt, k++));
          t->i0 = v[0];
          t->i1 = v[1];
          t->i2 = v[2];
          index.insert(index.end(), v, v + 3);
        }
      }
  }
  ~Mesh() {
    zn::unRef(tris);
    zn::unRef(pts);
  }
  const znVector3 &p(int32_t i) const { return static_cast<const znVector3 *>(pts->data)[i]; }
};

// Origins lie on a sphere of radius 3, outside the mesh, and each ray aims at a point in a cube of
// half side 0.7. The cube's corners are about 1.21 from the centre, beyond the unit sphere, so
// some rays can miss.
struct Rays {
  std::vector<znVector3> origin, dir;
  Rays() {
    std::mt19937 g(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < kRays; i++) {
      znVector3 o = {u(g), u(g), u(g)}, t = {0.7f * u(g), 0.7f * u(g), 0.7f * u(g)}, d;
      znV3_norm(&o);
      znV3_scale(&o, &o, 3);
      znV3_sub(&d, &t, &o);
      znV3_norm(&d);
      origin.push_back(o);
      dir.push_back(d);
    }
  }
};

const Rays &rays() {
  static Rays r;
  return r;
}

void BM_MeshCast_zn(benchmark::State &state) {
  Mesh mesh((int)state.range(0));
  const Rays &rs = rays();
  zn::Local<znRay> ray;
  int64_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; i++) {
      // Setting up the ray is inside the timed loop, as is the conversion of origin and direction
      // in the GLM version.
      ZN_CALL(ray.get(), init, &rs.origin[i], &rs.dir[i]);
      int32_t index = -1;
      znVector3 hit;
      hits += ZN_CALL(ray.get(), triShapeInt, mesh.tris, mesh.pts, &index, &hit, nullptr);
      benchmark::DoNotOptimize(hit);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["triangles"] = (double)mesh.tris->size;
  state.counters["hits/ray"] = (double)hits / ((double)state.iterations() * kRays);
}
BENCHMARK(BM_MeshCast_zn)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

#ifdef ZN_BENCH_GLM
void BM_MeshCast_glm(benchmark::State &state) {
  Mesh mesh((int)state.range(0));
  const Rays &rs = rays();
  std::vector<glm::vec3> pts;
  for (int32_t i = 0; i < mesh.pts->size; i++)
    pts.emplace_back(mesh.p(i).x, mesh.p(i).y, mesh.p(i).z);
  const int32_t n = (int32_t)mesh.index.size() / 3;
  int64_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; i++) {
      glm::vec3 o(rs.origin[i].x, rs.origin[i].y, rs.origin[i].z);
      glm::vec3 d(rs.dir[i].x, rs.dir[i].y, rs.dir[i].z);
      // Doubles as the mark for no hit: only a crossing nearer than 1e8 replaces it and sets
      // index.
      float best = 1e8f;
      int32_t index = -1, count = 0;
      glm::vec2 bary, nearBary(0);
      for (int32_t k = 0; k < n; k++) {
        const int32_t *t = &mesh.index[3 * k];
        float dist;
        // The distance test discards triangles behind the origin. Those that remain are all
        // counted, not just the nearest.
        if (!glm::intersectRayTriangle(o, d, pts[t[0]], pts[t[1]], pts[t[2]], bary, dist) ||
            dist < 0)
          continue;
        count++;
        if (dist < best) {
          best = dist;
          index = k;
          nearBary = bary;
        }
      }
      glm::vec3 hit(0);
      if (index >= 0) {
        const int32_t *t = &mesh.index[3 * index];
        // Rebuilds the hit point from the barycentric pair, whose x and y weigh the second and
        // third corner. For (0.25, 0.5) the weights are 0.25, 0.25 and 0.5.
        hit = pts[t[0]] * (1 - nearBary.x - nearBary.y) + pts[t[1]] * nearBary.x +
              pts[t[2]] * nearBary.y;
      }
      hits += best < 1e8f ? count : 0;
      benchmark::DoNotOptimize(hit);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["triangles"] = (double)n;
  state.counters["hits/ray"] = (double)hits / ((double)state.iterations() * kRays);
}
BENCHMARK(BM_MeshCast_glm)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
