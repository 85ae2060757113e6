// znFPSCounter: the frame rate of a render loop on the millisecond clock.
// Call init once, then update once per frame. The rate is refreshed once
// the frames counted times the last frame's duration reach the period, to
// the reciprocal of that one frame's duration: neither an average nor a
// count of frames per second.
#pragma once

#include "zncore/znbaseclass.h"

struct znFPSCounter : znBaseClass {
  int32_t frames;       // updates since the last refresh
  int64_t prevTime;     // ms, the update before the last one
  int64_t curTime;      // ms, the last update (or init)
  int64_t fps;          // 0 until the first refresh
  float frameTime;      // s, the last frame
  float refreshPeriod;  // s, 1.0 from init
};

struct znFPSCounter_VT : znBaseClass_VT {
  void (*init)(znFPSCounter *o);
  void (*update)(znFPSCounter *o);
  int64_t (*getFps)(znFPSCounter *o);
};
static_assert(sizeof(znFPSCounter_VT) == (16 + 3) * sizeof(void *));
ZN_PLAIN_CT(znFPSCounter);
ZN_DECLARE_CLASS(znFPSCounter, znBaseClass)
