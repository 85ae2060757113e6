// Loads libzngeom (and through it libznmath and libzncore), logs a line and
// exits: the test reads the load and free lines.
#include "zngeom/zngeom.h"
#include "znmath/znmath.h"

int main() {
  znAABB b = {{0, 0, 0}, {3, 4, 0}};
  znVector3 d = {3, 4, 0};
  znLc_log("probe: main %g %g\n", (double)znAABB_getWidth(&b), (double)znV3_length(&d));
  return 0;
}
