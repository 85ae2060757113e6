// 4x4 products, inversion and point transforms against GLM. Each iteration
// processes a batch so that per-call overhead and throughput both show.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "znmath/znmath.h"
#include "znmath/znmatrix4ops.h"

#ifdef ZN_BENCH_GLM
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#endif

namespace {

// Times matrix products, inversions and point transforms on batches that are filled before the
// timed loop starts. Both libraries draw their inputs from matrices(), points() and rigid() with
// the same seeds, so a zn benchmark and its GLM partner work on equal numbers. Most loops read a
// fixed input and write a separate output; the in-place pair feeds each result into the next pass
// and so takes a rigid matrix. The item counts turn the timings into matrices or points per
// second.
constexpr int kMatrices = 1024;
constexpr int kPoints = 4096;

// Random rigid transforms with a scale, the same for both libraries.
std::vector<znMatrix4> matrices(unsigned seed) {
  // The generator is seeded on each call, so a seed names a fixed set: matrices(1) returns equal
  // matrices in the zn, inline and GLM product benchmarks.
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<znMatrix4> out(kMatrices);
  for (auto &m : out) {
    znVector3 c = {u(g), u(g), u(g)}, a = {u(g), u(g), u(g)};
    // The axis is drawn from a cube and has any length, so it is brought to unit length before the
    // rotation is built from it.
    znV3_norm(&a);
    znMatrix4 r, s = m4_identy;
    znM4_rotate(&r, &c, &a, 3 * u(g));
    // Each factor is 1.5 plus a value in [-1, 1), so it lies between 0.5 and 2.5. No factor
    // reaches zero, which keeps the matrices invertible for the inversion benchmarks.
    znM4_scale(&s, 1.5f + u(g), 1.5f + u(g), 1.5f + u(g));
    znM4_concat(&m, &r, &s);
  }
  return out;
}

std::vector<znVector3> points() {
  std::mt19937 g(7);
  std::uniform_real_distribution<float> u(-10, 10);
  std::vector<znVector3> out(kPoints);
  for (auto &p : out) p = {u(g), u(g), u(g)};
  return out;
}

void BM_Concat_zn(benchmark::State &state) {
  auto a = matrices(1), b = matrices(2);
  std::vector<znMatrix4> out(kMatrices);
  for (auto _ : state) {
    for (int i = 0; i < kMatrices; ++i) znM4_concat(&out[i], &a[i], &b[i]);
    // Nothing reads out afterwards. Exposing its pointer and then clobbering memory makes the
    // compiler carry out the writes; without the pair it could drop the whole inner loop.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_Concat_zn);

// The inline form, for loops over many matrices (the same bits).
void BM_Concat_inline(benchmark::State &state) {
  auto a = matrices(1), b = matrices(2);
  std::vector<znMatrix4> out(kMatrices);
  for (auto _ : state) {
    for (int i = 0; i < kMatrices; ++i) out[i] = zn::m4::concat(a[i], b[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_Concat_inline);

void BM_Invert_zn(benchmark::State &state) {
  auto a = matrices(3);
  std::vector<znMatrix4> out(kMatrices);
  for (auto _ : state) {
    // The result goes to out and leaves a unchanged, so every pass inverts the same matrices
    // rather than inverses of inverses.
    for (int i = 0; i < kMatrices; ++i) znM4_invert(&out[i], &a[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_Invert_zn);

// One call per point.
void BM_PointVec3Mul_zn(benchmark::State &state) {
  // Copies one matrix out of a temporary vector that dies at the end of this statement; a plain
  // reference to the element would dangle.
  auto m = matrices(4)[0];
  auto in = points();
  std::vector<znVector3> out(kPoints);
  for (auto _ : state) {
    for (int i = 0; i < kPoints; ++i) znM4_vec3Mul(&m, &in[i], &out[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointVec3Mul_zn);

// The same loop through the inline form.
void BM_PointVec3Mul_inline(benchmark::State &state) {
  auto m = matrices(4)[0];
  auto in = points();
  std::vector<znVector3> out(kPoints);
  for (auto _ : state) {
    for (int i = 0; i < kPoints; ++i) out[i] = zn::m4::point(m, in[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointVec3Mul_inline);

// A rigid transform: repeated in place, the points stay bounded.
znMatrix4 rigid() {
  znMatrix4 m;
  // The axis already has unit length: 0.48² + 0.6² + 0.64² = 0.2304 + 0.36 + 0.4096 = 1.
  znVector3 c = {0.5f, -0.25f, 1}, a = {0.48f, 0.6f, 0.64f};
  znM4_rotate(&m, &c, &a, 0.7f);
  return m;
}

// One call for the whole run, in place.
void BM_PointsFVec3Mul_zn(benchmark::State &state) {
  znMatrix4 m = rigid();
  auto buf = points();
  for (auto _ : state) {
    // The output is the next pass's input. With a scale of 2 in the matrix, coordinates near 10
    // would overflow a float after about 125 passes, and the loop would then time infinities.
    znM4_fVec3Mul(&m, buf.data(), kPoints);
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointsFVec3Mul_zn);

#ifdef ZN_BENCH_GLM

std::vector<glm::mat4> toGlm(const std::vector<znMatrix4> &v) {
  std::vector<glm::mat4> out(v.size());
  // make_mat4 reads 16 consecutive floats in GLM's column-major order, so the elements are taken
  // over in their stored order, with no transpose.
  for (size_t i = 0; i < v.size(); ++i) out[i] = glm::make_mat4(v[i].m);
  return out;
}

void BM_Concat_glm(benchmark::State &state) {
  auto a = toGlm(matrices(1)), b = toGlm(matrices(2));
  std::vector<glm::mat4> out(kMatrices);
  for (auto _ : state) {
    for (int i = 0; i < kMatrices; ++i) out[i] = a[i] * b[i];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_Concat_glm);

void BM_Invert_glm(benchmark::State &state) {
  auto a = toGlm(matrices(3));
  std::vector<glm::mat4> out(kMatrices);
  for (auto _ : state) {
    for (int i = 0; i < kMatrices; ++i) out[i] = glm::inverse(a[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_Invert_glm);

void BM_PointTransform_glm(benchmark::State &state) {
  glm::mat4 m = glm::make_mat4(matrices(4)[0].m);
  auto zin = points();
  std::vector<glm::vec3> in(kPoints), out(kPoints);
  for (int i = 0; i < kPoints; ++i) in[i] = {zin[i].x, zin[i].y, zin[i].z};
  for (auto _ : state) {
    // The w of 1 makes the translation apply. The conversion back to vec3 drops w without dividing
    // by it, which suffices for these affine matrices.
    for (int i = 0; i < kPoints; ++i) out[i] = glm::vec3(m * glm::vec4(in[i], 1.0f));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointTransform_glm);

void BM_PointsInPlace_glm(benchmark::State &state) {
  glm::mat4 m = glm::make_mat4(rigid().m);
  auto zin = points();
  std::vector<glm::vec3> buf(kPoints);
  for (int i = 0; i < kPoints; ++i) buf[i] = {zin[i].x, zin[i].y, zin[i].z};
  for (auto _ : state) {
    for (auto &p : buf) p = glm::vec3(m * glm::vec4(p, 1.0f));
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointsInPlace_glm);

#endif

}  // namespace
