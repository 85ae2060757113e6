// buildGeometry of a closed mesh (a torus) of 20,000 to 200,000 triangles,
// beside a baseline doing the same work on plain arrays: the same edges in
// first-use order (std::unordered_map keyed by the vertex pair), the same
// triangle and point normals, the same copy into the stored points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "znmath/znv3ops.h"
#include "znshape/znclassmap.h"

namespace {

// Times the building of edges and normals for a torus, once through znShape and once through
// build() on standard containers. Torus generates the points and triangle indices; shape() copies
// them into a znShape, while build() reads them directly. Both benchmarks rebuild into the same
// result object on each pass and report triangle and edge counts, which lets the two results be
// compared.
struct Torus {
  std::vector<znVector3> points;
  std::vector<int32_t> index;  // three per triangle

  explicit Torus(int triangles) {
    // The factor 0.625 sets the ratio of rows to columns. Rounding down keeps the mesh at or below
    // the request: 20000 gives 79 rows and 126 columns, so 19908 triangles.
    int rows = (int)std::sqrt(triangles / 2.0 * 0.625), cols = triangles / (2 * rows);
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < cols; c++) {
        float u = 6.2831853f * (float)r / (float)rows, v = 6.2831853f * (float)c / (float)cols;
        points.push_back({(1 + 0.3f * cosf(v)) * cosf(u), 0.3f * sinf(v), (1 + 0.3f * cosf(v)) * sinf(u)});
      }
    // The remainders join the last row and column to the first, so no point is stored twice and
    // each edge belongs to two triangles. With 19908 triangles that makes 19908 * 3 / 2 = 29862
    // edges.
    auto at = [&](int r, int c) { return (r % rows) * cols + (c % cols); };
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < cols; c++) {
        int q[6] = {at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r, c + 1)};
        index.insert(index.end(), q, q + 6);
      }
  }
  int32_t triangles() const { return (int32_t)index.size() / 3; }

  znShape *shape() const {
    znShape *s = znShape_ctor(nullptr, 1);
    ZN_CALL(s, setNumPoints, (int32_t)points.size());
    // The copy needs the room made by setNumPoints just before.
    memcpy(s->points->data, points.data(), points.size() * sizeof(znVector3));
    ZN_CALL(s, setNumTriangles, triangles());
    for (int32_t k = 0; k < triangles(); k++) {
      znTriangle *t = ZN_CALL(s, getTriangle, k);
      t->i0 = index[3 * k];
      t->i1 = index[3 * k + 1];
      t->i2 = index[3 * k + 2];
    }
    return s;
  }
};

void BM_BuildGeometry(benchmark::State &state) {
  Torus mesh((int)state.range(0));
  znShape *s = mesh.shape();
  for (auto _ : state) {
    ZN_CALL(s, buildGeometry);
    benchmark::DoNotOptimize(s->edges->data);
  }
  state.counters["triangles"] = mesh.triangles();
  state.counters["edges"] = ZN_CALL(s, getNumEdges);
  state.SetItemsProcessed(state.iterations() * mesh.triangles());
  zn::unRef(s);
}

// The same results on std containers.
struct Baseline {
  std::vector<std::pair<int32_t, int32_t>> edges;
  std::vector<znVector3> triNormal, pointNormal, stored;
  std::vector<float> length, inverse;
};

void build(const Torus &m, Baseline &b) {
  const int32_t T = m.triangles();
  std::unordered_map<uint64_t, int32_t> seen;
  // Three edges per triangle is the upper limit, so the map never rehashes while it fills.
  seen.reserve((size_t)3 * T);
  b.edges.clear();
  for (int32_t k = 0; k < T; k++)
    for (int j = 0; j < 3; j++) {
      int32_t a = m.index[3 * k + j], c = m.index[3 * k + (j + 1) % 3];
      // Neighbouring triangles may run along an edge in opposite directions. Ordering the ends
      // gives both the same key: 5 to 2 becomes 2 to 5, packed as 2 * 2^32 + 5.
      if (a > c) std::swap(a, c);
      uint64_t key = (uint64_t)(uint32_t)a << 32 | (uint32_t)c;
      // An edge already in the map is refused, so only its first use is appended and the list
      // keeps first-use order.
      if (seen.emplace(key, (int32_t)b.edges.size()).second) b.edges.push_back({a, c});
    }
  b.triNormal.resize(T);
  b.length.resize(T);
  b.inverse.resize(T);
  // The point normals are sums, so they must restart from zero on every call.
  b.pointNormal.assign(m.points.size(), znVector3{0, 0, 0});
  for (int32_t k = 0; k < T; k++) {
    const int32_t *i = &m.index[3 * k];
    const znVector3 &p0 = m.points[i[0]];
    znVector3 n = zn::v3::cross(zn::v3::sub(m.points[i[1]], p0), zn::v3::sub(m.points[i[2]], p0));
    float len = sqrtf(n.x * n.x + n.y * n.y + n.z * n.z), inv = 1.0f / len;
    // A triangle without area keeps its zero normal and adds nothing to its corners.
    if (len != 0.0f) n = {n.x * inv, n.y * inv, n.z * inv};
    b.triNormal[k] = n;
    b.length[k] = len;
    b.inverse[k] = inv;
    // Unit normals are added, so each triangle counts equally whatever its area. The sums are
    // normalised only after the last triangle.
    for (int v = 0; v < 3; v++) b.pointNormal[i[v]] = zn::v3::add(b.pointNormal[i[v]], n);
  }
  for (znVector3 &n : b.pointNormal) zn::v3::normInPlace(n);
  b.stored = m.points;
}

void BM_Baseline(benchmark::State &state) {
  Torus mesh((int)state.range(0));
  Baseline b;
  for (auto _ : state) {
    build(mesh, b);
    benchmark::DoNotOptimize(b.edges.data());
  }
  state.counters["triangles"] = mesh.triangles();
  state.counters["edges"] = (double)b.edges.size();
  state.SetItemsProcessed(state.iterations() * mesh.triangles());
}

}  // namespace

BENCHMARK(BM_BuildGeometry)->Arg(20000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Arg(20000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
