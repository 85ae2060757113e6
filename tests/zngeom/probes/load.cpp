// Loads libzngeom (and through it libznmath and libzncore), runs both
// registration lists once more, logs a line and exits: the test reads the
// load, registration and free lines.
#include "zngeom/zngeom.h"
#include "znmath/znmath.h"

extern "C" void znmathClassInit(void);
extern "C" void zngeomClassInit(void);

int main() {
  znmathClassInit();
  zngeomClassInit();
  znAABB b = {{0, 0, 0}, {3, 4, 0}};
  znVector3 d = {3, 4, 0};
  znLc_log("probe: main %g %g\n", (double)znAABB_getWidth(&b), (double)znV3_length(&d));
  return 0;
}
