// Loads libzncore, logs a line and exits: the test reads what the process
// printed and what it left in zenthra.log. With "cleanup" it runs the engine
// clean-up itself first and reports what stays registered.
#include <cstring>

#include "zncore/zncore.h"

static const char *names[] = {"znBaseClass", "znContainer", "znSequenceContainer",
                              "znAssociativeContainer", "znContainerItem", "znIterator"};

int main(int argc, char **argv) {
  znLc_log("probe: main\n");
  if (!znOOP_isClassRegistered("znBaseClass")) return 1;
  if (argc > 1 && strcmp(argv[1], "cleanup") == 0) {
    znOOP_CleanUp();
    znOOP_CleanUp();
    int left = 0;
    for (const char *n : names) left += znOOP_isClassRegistered(n) != nullptr;
    znLc_log(left ? "after cleanup: %d registered\n" : "after cleanup: none registered\n", left);
  }
  return 0;
}
