// Counts of GL calls, made by entry points of the test program that the
// libraries bind to before libGL's (link the program with zn_glcount).
#pragma once

namespace zntest {

struct GlCounts {
  long draws = 0;      // glBegin/glEnd pairs and array draws
  long binds = 0;      // glBindTexture
  long texParams = 0;  // glTexParameteri
  long texEnvs = 0;    // glTexEnvi and glTexEnvfv
};

// Calls since the last reset.
GlCounts glCounts();
void resetGlCounts();
inline long glDraws() { return glCounts().draws; }

}  // namespace zntest
