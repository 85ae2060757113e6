/*
 * Times an interval: start stamps the clock, end stores the seconds since then, and getElapsedTime
 * returns that without reading the clock.
 */
#include "znutils/znprofiler.h"

#include "znos/znos.h"

ZN_DEFINE_CLASS(znProfiler)

// The layout that other code relies on.
static_assert(offsetof(znProfiler_VT, start) == 16 * sizeof(void *));

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znProfiler *>(b);
  o->starttime = 0;
  o->endtime = 0;
  o->elapsed = 0;
  return 1;
}

static void start(znProfiler *o) {
  // Until end runs, getElapsedTime gives 0, not the previous interval.
  o->elapsed = 0;
  o->starttime = znOS_getTime();
}

static void end(znProfiler *o) {
  o->endtime = znOS_getTime();
  // Subtracting before the cast keeps milliseconds that large clock values would lose as float;
  // 1500 gives 1.5.
  o->elapsed = (float)(o->endtime - o->starttime) / 1000;
}

static float getElapsedTime(znProfiler *o) { return o->elapsed; }

static void install(znProfiler_VT *vt, znProfiler_CT *) {
  vt->create = create;
  vt->start = start;
  vt->end = end;
  vt->getElapsedTime = getElapsedTime;
}
