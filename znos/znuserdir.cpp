// The user directory: the application bundle's Contents directory. No bundle
// exists here, so the lookup reports that on standard error and returns none.
#include <cstdio>

#include "znos/znos.h"

const char *znOS_getUserDirectory(void *) {
  fputs("znOS_getUserDirectory: Main bundle not found.\n", stderr);
  return nullptr;
}
