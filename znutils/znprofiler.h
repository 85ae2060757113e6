// znProfiler: a stopwatch on the OS layer's millisecond clock, reporting
// seconds. The clock must have been started (znOS_initTimer).
#pragma once

#include "zncore/znbaseclass.h"

struct znProfiler : znBaseClass {
  int64_t starttime;  // milliseconds
  int64_t endtime;
  float elapsed;      // seconds measured by the last end
};
struct znProfiler_VT : znBaseClass_VT {
  void (*start)(znProfiler *o);
  void (*end)(znProfiler *o);
  float (*getElapsedTime)(znProfiler *o);
};
ZN_PLAIN_CT(znProfiler);
ZN_DECLARE_CLASS(znProfiler, znBaseClass)
