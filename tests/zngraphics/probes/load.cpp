// Links libzngraphics: the test reads the load and unload lines.
#include "zncore/znlog.h"
#include "zngraphics/znclassmap.h"

int main() {
  znRect r;
  znRect_set(&r, 1, 2, 3, 4);
  znLc_log("probe: main\n");
  return znRect_isValid(&r) ? 0 : 1;
}
