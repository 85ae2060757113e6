/*
 * Takes the time between two updates as the frame time and derives a rate from it. The clock must
 * be started with znOS_initTimer before init, and init must come before the first update, whose
 * frame is measured from it.
 */
#include "znscgraph/znfpscounter.h"

#include "znos/znos.h"

ZN_DEFINE_CLASS(znFPSCounter)

// The period before init is init's, so that a rate is never taken of a
// zero-length frame.
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znFPSCounter *>(b);
  o->frames = 0;
  o->prevTime = 0;
  o->curTime = 0;
  o->fps = 0;
  o->frameTime = 0.0f;
  o->refreshPeriod = 1.0f;
  return 1;
}

static void init(znFPSCounter *o) {
  o->frames = 0;
  o->prevTime = 0;
  o->fps = 0;
  o->frameTime = 0.0f;
  o->refreshPeriod = 1.0f;
  o->curTime = znOS_getTime();
}

static void update(znFPSCounter *o) {
  o->prevTime = o->curTime;
  o->curTime = znOS_getTime();
  o->frameTime = (float)((double)(float)(o->curTime - o->prevTime) / 1000.0);
  o->frames += 1;
  // At 250 ms a frame the fourth update reaches 4 * 0.25 = 1.0 and gives a rate of 4. A frame time
  // of 0 stays below the period, so it is never divided by.
  if ((float)o->frames * o->frameTime >= o->refreshPeriod) {
    o->fps = (int64_t)(1.0 / (double)o->frameTime);
    o->frames = 0;
  }
}

static int64_t getFps(znFPSCounter *o) { return o->fps; }

static void install(znFPSCounter_VT *vt, znFPSCounter_CT *) {
  vt->create = create;
  vt->init = init;
  vt->update = update;
  vt->getFps = getFps;
}
