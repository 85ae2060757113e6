// znSettings: typed values (int, float, string) by section and key in a
// sectioned settings file; every write rewrites the file.
#pragma once

#include "zncore/znstring.h"
#include "znutils/znparser.h"

// Settings locations: the application bundle's Contents directory (without
// a bundle, the working directory); any other value: the working directory.
enum { ZN_SETTINGS_BUNDLE = 3 };

struct znSettings : znBaseClass {
  int32_t isopen;
  znParser *parser;
};
// new_ is the method new (a keyword in C++).
struct znSettings_VT : znBaseClass_VT {
  int (*new_)(znSettings *o, int location, const char *name);
  int (*open)(znSettings *o, int location, const char *name);
  void (*close)(znSettings *o);
  int (*readInt)(znSettings *o, const char *section, const char *key, int *value, int def);
  int (*writeInt)(znSettings *o, const char *section, const char *key, int value);
  int (*readString)(znSettings *o, const char *section, const char *key, znString *value,
                    znString *def);
  int (*writeString)(znSettings *o, const char *section, const char *key, znString *value);
  int (*writeFloat)(znSettings *o, const char *section, const char *key, float value);
  int (*readFloat)(znSettings *o, const char *section, const char *key, float *value, float def);
  int (*flush)(znSettings *o);
};
ZN_PLAIN_CT(znSettings);
ZN_DECLARE_CLASS(znSettings, znBaseClass)
