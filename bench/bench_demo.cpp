// The demonstration built whole (the program's own start-up, through the
// object library it is built from) on a 1024 x 768 off-screen context, with
// the heap trim threshold of the program's main loop: the time of one frame
// (pulse, paint, glFinish) and the process's peak memory.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "zngui/platform/znplatform.h"
#include "zngui/znmainwindow.h"
#include "zngui/znoswindow.h"
#include "znstartup.h"

namespace {

double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// Built once: the start-up runs once per process. The program's folders are
// linked into a fresh folder that becomes the working directory.
znGuiManager *demo() {
  static znGuiManager *manager = [] () -> znGuiManager * {
    mallopt(M_TRIM_THRESHOLD, ZN_OSWINDOW_TRIM_THRESHOLD);
    std::string dir = "/tmp/bench_demo_" + std::to_string(getpid());
    std::string cmd = "mkdir -p " + dir;
    for (const char *d : {"fonts", "images", "3dobjects", "c:"})
      cmd += std::string(" && ln -sfn '") + ZN_DEMO_DIR + "/" + d + "' '" + dir + "/" + d + "'";
    if (system(cmd.c_str()) != 0 || chdir(dir.c_str()) != 0) return nullptr;
    if (!znPlatform_createOffscreen(1024, 768)) return nullptr;
    static char name[] = "znborderlayout";
    static char *argv[] = {name, nullptr};
    znBorderLayout_start(1, argv);
    return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getMainWindow)->guiManager;
  }();
  return manager;
}

void BM_DemoFrame(benchmark::State &state) {
  znGuiManager *gm = demo();
  if (!gm) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  for (auto _ : state) {
    ZN_CALL(gm, peek);
    ZN_CALL(gm, paint);
    glFinish();
  }
  state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
