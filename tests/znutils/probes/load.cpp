// Loads libznutils (and through it libznos and libzncore), reports which of
// its classes are registered and exits: the test reads the load and free
// lines.
#include "zncore/zncore.h"
#include "znutils/znclassmap.h"

int main() {
  const char *names[] = {"znFileEdit", "znParser", "znProfiler", "znSettings"};
  int n = 0;
  for (const char *name : names) n += znOOP_isClassRegistered(name) != nullptr;
  znLc_log("probe: main %d\n", n);
  return 0;
}
