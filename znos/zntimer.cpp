// The millisecond clock. It reads the monotonic clock, so setting the wall
// clock cannot move it.
#include <time.h>

#include "znos/znos.h"

static int started = 0;
static int64_t startsec = 0;
static int32_t startusec = 0;

// Whole seconds in 64 bits plus the microsecond difference truncated to
// milliseconds in 32 bits.
static constexpr int64_t elapsedMs(int64_t sec, int32_t usec, int64_t sec0, int32_t usec0) {
  return (sec - sec0) * 1000 + (int32_t)((usec - usec0) / 1000);
}
static_assert(elapsedMs(11, 0, 10, 500000) == 500);
static_assert(elapsedMs(10, 1999, 10, 0) == 1);
static_assert(elapsedMs(10, 0, 10, 1999) == -1);

static void now(int64_t *sec, int32_t *usec) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  *sec = (int64_t)ts.tv_sec;
  *usec = (int32_t)(ts.tv_nsec / 1000);
}

void znOS_initTimer(void) {
  if (started) return;
  now(&startsec, &startusec);
  started = 1;
}

int64_t znOS_getTime(void) {
  ZN_ASSERT(started, "znOS_getTime - Uninitialized timer, znOS_initTimer() should be called early "
                     "in application startup\n");
  int64_t sec;
  int32_t usec;
  now(&sec, &usec);
  return elapsedMs(sec, usec, startsec, startusec);
}
