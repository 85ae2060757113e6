// Links libznimage: the test reads the load and unload lines.
#include "zncore/znlog.h"
#include "znimage/znclassmap.h"

int main() {
  znLc_log("probe: main %d %d %d\n", znOOP_isClassRegistered("znImage") != nullptr,
           znOOP_isClassRegistered("znImageData") != nullptr,
           znOOP_isClassRegistered("znImageLoader") != nullptr);
  return 0;
}
