// The benchmark scene of bench_gui: its frame after the benchmark's warm-up
// against its picture, and the GL draws of one frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "bench_gui_zngui.h"
#include "glcount.h"
#include "golden.h"

namespace {

// Draws of one frame of this scene before the painter collected them.
constexpr long kUnbatchedDraws = 502;

class BenchScene : public testing::Test {
 protected:
  void SetUp() override {
    off = znPlatform_createOffscreen(scene::kWidth, scene::kHeight);
    ASSERT_NE(off, nullptr) << "no off-screen OpenGL context";
    s = new ZnguiScene;
    for (int i = 0; i < scene::kWarmup; i++) s->frame();
  }
  void TearDown() override {
    delete s;
    if (off) znPlatform_destroyOffscreen(off);
  }
  znPlatformOffscreen *off = nullptr;
  ZnguiScene *s = nullptr;
};

TEST_F(BenchScene, FrameMatchesItsPicture) {
  s->frame();
  zntest::expectGoldenFrame("benchscene", scene::kWidth, scene::kHeight);
}

TEST_F(BenchScene, AThirdOfTheDrawsAtMost) {
  zntest::resetGlCounts();
  s->frame();
  glFinish();
  const long draws = zntest::glDraws();
  EXPECT_GT(draws, 0);
  EXPECT_LE(draws * 3, kUnbatchedDraws) << draws << " draws";
}

}  // namespace
