// znTag: a tree object carrying named, typed attributes reached by handle.
#pragma once

#include "zncore/znroot.h"
#include "zncore/zntagattribute.h"
#include "zncore/zntypedarrays.h"

// An attribute's position in its tag and its type code.
struct znTagHandle {
  int32_t index;
  int32_t type;
};

struct znTag;
// Called for each attribute; 0 stops the walk.
typedef int (*znTagEnumFunc)(znTag *tag, znTagAttribute *attribute, void *user);

struct znTag : znRoot {
  znPtrArray *attributes;  // one reference to each; none until the first insertNew
};

struct znTag_VT : znRoot_VT {
  int (*insertNew)(znTag *o, const char *name, znTagAttribute *attribute, znTagHandle *handle,
                   int32_t flags, int32_t count, const void *initial);
  int (*setValue)(znTag *o, const znTagHandle *handle, int32_t index, const void *value);
  int (*setNumValues)(znTag *o, const znTagHandle *handle, int32_t count, const void *value);
  int32_t (*getNumValues)(znTag *o, const znTagHandle *handle);
  void *(*getValue)(znTag *o, const znTagHandle *handle, int32_t index, void *out);
  znArray *(*getValues)(znTag *o, const znTagHandle *handle);
  void *(*getAverageValue)(znTag *o, const znTagHandle *handle, void *out);
  void *(*getTotalValue)(znTag *o, const znTagHandle *handle, void *out);
  int (*enumTags)(znTag *o, znTagEnumFunc callback, void *user);
  znTagAttribute *(*getByName)(znTag *o, const char *name, int32_t *index);
  znTagAttribute *(*getByHandle)(znTag *o, const znTagHandle *handle);
  void (*resolveLinks)(znTag *o, void *links);  // left empty for subclasses
  int (*allocWise)(znTag *o, void *first, void *second);
  int (*deallocWise)(znTag *o, const char *name);
  void (*attrChanged)(znTag *o, znTagAttribute *attribute);
  int (*swapTags)(znTag *o, const znTagHandle *a, const znTagHandle *b);
};
static_assert(sizeof(znTag_VT) == (48 + 16) * sizeof(void *));
ZN_PLAIN_CT(znTag);
ZN_DECLARE_CLASS(znTag, znRoot)

extern "C" {
// A handle in a stream: index then type, as ints; 1 when both transfer.
ZN_EXPORT int znTat_writeHandle(znFile *file, const znTagHandle *handle);
ZN_EXPORT int znTat_readHandle(znFile *file, znTagHandle *handle);
}
