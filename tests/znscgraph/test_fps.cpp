// The frames-per-second counter on a controlled clock: this test program's
// own znOS_getTime stands in for the OS layer's while a test sets the time.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "znos/znos.h"
#include "znscgraph/znclassmap.h"

namespace {
bool controlled = false;
int64_t now = 0;
}  // namespace

extern "C" int64_t znOS_getTime(void) {
  if (controlled) return now;
  static auto real = reinterpret_cast<int64_t (*)(void)>(dlsym(RTLD_NEXT, "znOS_getTime"));
  return real();
}

namespace {

class Fps : public testing::Test {
 protected:
  znFPSCounter *c = nullptr;
  void SetUp() override {
    controlled = true;
    now = 0;
    c = znFPSCounter_ctor(nullptr, 1);
  }
  void TearDown() override {
    zn::unRef(c);
    controlled = false;
  }
  // Advances the clock and counts one frame.
  void tick(int64_t ms) {
    now += ms;
    ZN_CALL(c, update);
  }
};

TEST_F(Fps, CreateAndInit) {
  EXPECT_EQ(c->frames, 0);
  EXPECT_EQ(c->curTime, 0);
  EXPECT_EQ(ZN_CALL(c, getFps), 0);
  now = 500;
  c->fps = 9;
  c->frames = 4;
  ZN_CALL(c, init);
  EXPECT_EQ(c->curTime, 500);
  EXPECT_EQ(c->prevTime, 0);
  EXPECT_EQ(c->frames, 0);
  EXPECT_EQ(c->refreshPeriod, 1.0f);
  EXPECT_EQ(ZN_CALL(c, getFps), 0);
  tick(16);
  EXPECT_EQ(c->prevTime, 500);
  EXPECT_EQ(c->curTime, 516);
  EXPECT_EQ(c->frameTime, 0.016f);
}

// Even frames: the update at which the rate refreshes (and the count starts
// again) and the rate it then reads. The product frames x frame time is
// taken in single precision: 100 x 0.01f reaches 1.0 there (not in double).
TEST_F(Fps, EvenFramesTable) {
  struct Case {
    int64_t ms;
    int refreshAt;
    int64_t fps;
  };
  for (const Case &k : {Case{16, 63, 62}, Case{10, 100, 100}, Case{33, 31, 30}, Case{7, 143, 142},
                        Case{2000, 1, 0}}) {
    SCOPED_TRACE(k.ms);
    now = 1000;
    ZN_CALL(c, init);
    c->fps = -1;  // a value no refresh gives
    for (int i = 1; i < k.refreshAt; i++) {
      tick(k.ms);
      ASSERT_EQ(c->frames, i);
      ASSERT_EQ(ZN_CALL(c, getFps), -1) << "refreshed at " << i;
    }
    tick(k.ms);
    EXPECT_EQ(c->frames, 0);
    EXPECT_EQ(ZN_CALL(c, getFps), k.fps);
    EXPECT_EQ(c->frameTime, (float)((double)(float)k.ms / 1000.0));
    // The next round takes as many frames again.
    c->fps = -1;
    for (int i = 1; i < k.refreshAt; i++) tick(k.ms);
    EXPECT_EQ(ZN_CALL(c, getFps), -1);
    tick(k.ms);
    EXPECT_EQ(ZN_CALL(c, getFps), k.fps);
  }
}

// The rate is that of the one frame at which it refreshes, not an average;
// frames within one millisecond never refresh it.
TEST_F(Fps, UnevenFrames) {
  ZN_CALL(c, init);
  for (int i = 0; i < 10; i++) tick(16);
  tick(250);  // 11 x 0.25 >= 1
  EXPECT_EQ(c->frames, 0);
  EXPECT_EQ(ZN_CALL(c, getFps), 4);
  for (int i = 0; i < 1000; i++) tick(0);
  EXPECT_EQ(c->frameTime, 0.0f);
  EXPECT_EQ(c->frames, 1000);
  EXPECT_EQ(ZN_CALL(c, getFps), 4);
  tick(1);  // 1001 x 0.001 >= 1; 1 / 0.001f is just below 1000
  EXPECT_EQ(c->frames, 0);
  EXPECT_EQ(ZN_CALL(c, getFps), 999);
}

TEST(FpsLayout, SlotsAndFields) {
  constexpr size_t p = sizeof(void *);
  EXPECT_EQ(offsetof(znFPSCounter_VT, init), 16 * p);
  EXPECT_EQ(offsetof(znFPSCounter_VT, getFps), 18 * p);
  EXPECT_EQ(offsetof(znFPSCounter, frames), sizeof(znBaseClass));
  EXPECT_EQ(offsetof(znFPSCounter, refreshPeriod), offsetof(znFPSCounter, frameTime) + 4);
}

}  // namespace
