// The stopwatch, on a clock the test sets.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "znos/znos.h"
#include "znutils/znclassmap.h"

// The OS layer's clock as libznutils sees it: a set time while one is set,
// else the real clock.
static int64_t fakeNow = -1;
extern "C" ZN_EXPORT int64_t znOS_getTime(void) {
  if (fakeNow >= 0) return fakeNow;
  static auto real = reinterpret_cast<int64_t (*)(void)>(dlsym(RTLD_NEXT, "znOS_getTime"));
  return real();
}

TEST(Profiler, MeasuresSecondsBetweenStartAndEnd) {
  zn::Local<znProfiler> p;
  EXPECT_EQ(p->starttime, 0);
  EXPECT_EQ(p->endtime, 0);
  EXPECT_EQ(ZN_CALL(p.get(), getElapsedTime), 0.0f);

  struct Case {
    int64_t start, end;
    float seconds;
  } cases[] = {{1000, 2500, 1.5f}, {0, 0, 0.0f}, {7, 8, 0.001f}, {5000, 4000, -1.0f},
               {0, 3600000, 3600.0f}};
  for (const Case &c : cases) {
    fakeNow = c.start;
    ZN_CALL(p.get(), start);
    EXPECT_EQ(ZN_CALL(p.get(), getElapsedTime), 0.0f);
    fakeNow = c.end;
    ZN_CALL(p.get(), end);
    EXPECT_EQ(p->starttime, c.start);
    EXPECT_EQ(p->endtime, c.end);
    EXPECT_EQ(ZN_CALL(p.get(), getElapsedTime), c.seconds) << c.start << " " << c.end;
  }
  // The reading stays until the next end; a start clears it.
  fakeNow = 9000;
  EXPECT_EQ(ZN_CALL(p.get(), getElapsedTime), 3600.0f);
  ZN_CALL(p.get(), start);
  EXPECT_EQ(ZN_CALL(p.get(), getElapsedTime), 0.0f);
  fakeNow = -1;
}

// Without a started clock the stopwatch stops the program (the death test
// runs in a fresh copy of this program, where no clock was started).
TEST(ProfilerDeath, StartWithoutAClockStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  zn::Local<znProfiler> p;
  EXPECT_DEATH(ZN_CALL(p.get(), start), "zn_assert: znOS_getTime - Uninitialized timer");
  GTEST_FLAG_SET(death_test_style, "fast");
}
