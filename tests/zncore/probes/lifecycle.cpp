// Loads libzncore, logs a line and exits: the test reads what the process
// printed and what it left in zenthra.log.
#include "zncore/zncore.h"

int main() {
  znLc_log("probe: main\n");
  return znOOP_isClassRegistered("znBaseClass") ? 0 : 1;
}
