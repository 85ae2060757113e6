// Loads libzncore and reports which classes of its registration list are
// registered: after load, then after the engine clean-up ("cleanup") or the
// library's own ClassFree ("free").
#include <cstring>

#include "zncore/zncore.h"

// Looks up a fixed list of class names in the engine's registry and logs how many it finds, so the
// printed lines are the result and the exit status stays 0. main reports once straight after load;
// with a known argument it then runs one of the two clean-up routes and reports again, which makes
// the two states comparable. The registry belongs to the library, and report only reads it.
extern "C" void zncoreClassFree(void);

static const char *const names[] = {
    "znAssociativeContainer", "znAllocator",         "znArray",
    "znPtrArray",             "znCharArray",         "znIntArray",
    "znReferenceArray",       "znFloatArray",        "znAvlIterator",
    "znAvlTreeItem",          "znAvlTree",           "znBaseClass",
    "znBaseModel",            "znBaseView",          "znContainerItem",
    "znContainer",            "znDeque",             "znFile",
    "znFloatTag",             "znHashTable",         "znHashTableItem",
    "znIntTag",               "znIterator",          "znLink",
    "znLinkArray",            "znList",              "znListItem",
    "znPtrList",              "znIntList",           "znStringList",
    "znMap",                  "znMapItem",           "znMapIterator",
    "znObject",               "znCharPropertyType",  "znCharPtrPropertyType",
    "znIntPropertyType",      "znBoolPropertyType",  "znFloatPropertyType",
    "znVoidPtrPropertyType",  "znStringPropertyType", "znProperty",
    "znPropertyTypeMap",      "znPropertyMap",       "znPropertyPtrArray",
    "znPropertyType",         "znQueue",             "znPtrQueue",
    "znReference",            "znRoot",              "znRootPtrList",
    "znSequenceContainer",    "znSignal",            "znSignalMap",
    "znSlot",                 "znSlotMap",           "znStack",
    "znPtrStack",             "znStdAllocator",      "znString",
    "znStringArray",          "znTag",               "znTagAttribute",
    "znTextFile"};

// Counts the names that have an entry and logs one summary line. An entry whose prototype belongs
// to another class still counts, but gets its own line, so a mix-up shows even when the total is
// right.
static void report(const char *when) {
  int n = 0;
  for (const char *name : names) {
    znClassEntry *e = znOOP_isClassRegistered(name);
    if (!e) continue;
    n++;
    // The entry's prototype is an instance of the class of that name.
    if (strcmp(zn::className(e->prototype), name) != 0)
      znLc_log("probe: %s registered with a %s\n", name, zn::className(e->prototype));
  }
  znLc_log("probe: %s: %d of %d registered\n", when, n, (int)(sizeof names / sizeof *names));
  // Names are listed only for a partial result. With none or all registered, the summary already
  // says everything.
  if (n != 0 && n != (int)(sizeof names / sizeof *names))
    for (const char *name : names)
      if (!znOOP_isClassRegistered(name)) znLc_log("probe: missing %s\n", name);
}

int main(int argc, char **argv) {
  report("after load");
  if (argc > 1 && strcmp(argv[1], "cleanup") == 0) {
    znOOP_CleanUp();
    report("after cleanup");
  } else if (argc > 1 && strcmp(argv[1], "free") == 0) {
    zncoreClassFree();
    report("after free");
  }
  return 0;
}
