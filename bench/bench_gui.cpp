// The frame benchmark against Dear ImGui: the same scene (bench_gui_scene.h)
// drawn at 1024 x 768 on the off-screen context, once with libzngui through
// its GUI manager and once with ImGui's OpenGL 2 back end. Each toolkit runs
// in a process of its own on a fresh context, with the heap trim threshold
// the program's main loop sets (znoswindow.h); warm-up frames are skipped,
// every frame ends with glFinish, and each run reports the median and the
// 95th percentile of its frame times. The parent prints both and their
// ratio.
//
//   build/bin/bench_gui                   # both toolkits, then the summary
//   build/bin/bench_gui --toolkit=zngui   # one toolkit in this process
//   build/bin/bench_gui --png=shot        # also shot_zngui.png, shot_imgui.png
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench_gui_imgui.h"
#include "bench_gui_zngui.h"
#include "zngui/platform/znplatform.h"
#include "zngui/znoswindow.h"

namespace {

// Written by the benchmark run: median and 95th percentile in microseconds.
int resultFd = -1;
// Where the last frame goes as a PNG, none for nowhere.
std::string pngPrefix;

void savePng(const std::string &path) {
  std::vector<uint8_t> px((size_t)scene::kWidth * scene::kHeight * 4);
  if (!znPlatform_readPixels(scene::kHeight, 0, 0, scene::kWidth, scene::kHeight, px.data())) return;
  znImage *im = znImage_ctor(nullptr, 1);
  im->data = znImageData_ctor(nullptr, 1);
  ZN_CALL(im->data, allocate, scene::kWidth, scene::kHeight);
  for (int y = 0; y < scene::kHeight; y++)
    for (int x = 0; x < scene::kWidth; x++) {
      const uint8_t *q = &px[((size_t)y * scene::kWidth + x) * 4];
      ZN_CALL(im, setPixel, x, y, q[0], q[1], q[2], q[3]);
    }
  if (!ZN_CALL(im, save, path.c_str())) fprintf(stderr, "bench_gui: cannot write %s\n", path.c_str());
  zn::unRef(im);
}

struct Stats {
  double median = 0, p95 = 0;
};

Stats statsOf(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  const size_t n = t.size();
  Stats s;
  if (!n) return s;
  s.median = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
  s.p95 = t[(size_t)std::ceil(0.95 * (double)n) - 1];
  return s;
}

// Warm-up frames, then one timed frame per iteration, glFinish included.
template <class Scene>
void runFrames(benchmark::State &state, const char *toolkit) {
  mallopt(M_TRIM_THRESHOLD, ZN_OSWINDOW_TRIM_THRESHOLD);
  znPlatformOffscreen *off = znPlatform_createOffscreen(scene::kWidth, scene::kHeight);
  if (!off) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  std::vector<double> times;
  {
    Scene s;
    for (int i = 0; i < scene::kWarmup; i++) {
      s.frame();
      glFinish();
    }
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      s.frame();
      glFinish();
      const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      state.SetIterationTime(dt);
      times.push_back(dt * 1e6);
    }
    if (!pngPrefix.empty()) savePng(pngPrefix + "_" + toolkit + ".png");
  }
  znPlatform_destroyOffscreen(off);
  const Stats st = statsOf(times);
  state.counters["median_us"] = st.median;
  state.counters["p95_us"] = st.p95;
  state.counters["frames"] = (double)times.size();
  if (resultFd >= 0) {
    char line[64];
    const int n = snprintf(line, sizeof line, "%.3f %.3f\n", st.median, st.p95);
    if (write(resultFd, line, (size_t)n) != n) perror("bench_gui: result");
  }
}

void BM_GuiFrame_zngui(benchmark::State &state) { runFrames<ZnguiScene>(state, "zngui"); }
void BM_GuiFrame_imgui(benchmark::State &state) { runFrames<ImGuiScene>(state, "imgui"); }
BENCHMARK(BM_GuiFrame_zngui)->Iterations(scene::kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuiFrame_imgui)->Iterations(scene::kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Runs one toolkit's benchmark here, its figures to fd.
int runOne(int argc, char **argv, const std::string &toolkit, int fd) {
  std::vector<std::string> args(argv, argv + argc);
  args.push_back("--benchmark_filter=^BM_GuiFrame_" + toolkit + "/");
  std::vector<char *> cargs;
  for (std::string &a : args) cargs.push_back(a.data());
  int n = (int)cargs.size();
  resultFd = fd;
  benchmark::Initialize(&n, cargs.data());
  const size_t ran = benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ran == 1 ? 0 : 1;
}

// A fresh process for the toolkit; its figures, or none when it failed.
bool inChild(int argc, char **argv, const std::string &toolkit, Stats *out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    _exit(runOne(argc, argv, toolkit, fds[1]));
  }
  close(fds[1]);
  char buf[128] = {};
  ssize_t got = 0, r;
  while (got < (ssize_t)sizeof buf - 1 && (r = read(fds[0], buf + got, sizeof buf - 1 - got)) > 0) got += r;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         sscanf(buf, "%lf %lf", &out->median, &out->p95) == 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<char *> rest(argv, argv + argc);
  std::string toolkit;
  for (size_t i = 1; i < rest.size();) {
    if (strncmp(rest[i], "--png=", 6) == 0) pngPrefix = rest[i] + 6;
    else if (strncmp(rest[i], "--toolkit=", 10) == 0) toolkit = rest[i] + 10;
    else {
      i++;
      continue;
    }
    rest.erase(rest.begin() + (long)i);
  }
  argc = (int)rest.size();
  argv = rest.data();
  if (!toolkit.empty()) return runOne(argc, argv, toolkit, -1);
  Stats zn, im;
  if (!inChild(argc, argv, "zngui", &zn) || !inChild(argc, argv, "imgui", &im)) {
    fprintf(stderr, "bench_gui: a toolkit's run failed\n");
    return 1;
  }
  printf("\nframe time, %d frames after %d warm-up frames, %d x %d:\n", scene::kFrames,
         scene::kWarmup, scene::kWidth, scene::kHeight);
  printf("  libzngui   median %9.1f us   p95 %9.1f us\n", zn.median, zn.p95);
  printf("  Dear ImGui median %9.1f us   p95 %9.1f us\n", im.median, im.p95);
  printf("  libzngui / ImGui: median %.2f, p95 %.2f\n", zn.median / im.median, zn.p95 / im.p95);
  return 0;
}
