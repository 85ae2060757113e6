// Loads libznapp (and through it libznos and libzncore), logs a line and
// exits.
#include "znapp/znclassmap.h"

int main() {
  znLc_log("probe: main\n");
  return znOOP_isClassRegistered("znSizeEvent") ? 0 : 1;
}
