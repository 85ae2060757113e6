// Links libzncolor: the test reads the load and unload lines.
#include "zncolor/znclassmap.h"
#include "zncore/znlog.h"

int main() {
  znIntColor c;
  znIntColor_set(&c, 1, 2, 3, 4);
  znLc_log("probe: main\n");
  return c.b == 3 ? 0 : 1;
}
