// znCache: the handle of a shape's cache file, an 8-byte header (owner id,
// frame count) in host byte order inside a directory. The per-frame hooks
// keep no data.
#pragma once

#include "zncore/znobject.h"
#include "znshape/znnames.h"

struct znShape;

enum { ZN_CACHE_NAME_SIZE = 128, ZN_CACHE_PATH_SIZE = 512 };

struct znCache : znBaseClass {
  uint32_t ownerId;     // header word 1; all bits set when none
  uint32_t frameCount;  // header word 2
  int32_t enabled;      // saving allowed
  int32_t validated;    // 1 once the file was accepted; kept at destroy
  char filename[ZN_CACHE_NAME_SIZE];
  char path[ZN_CACHE_PATH_SIZE];
  // Not copied by clone or assign, cleared when the name or path changes:
  int32_t created;   // this cache made the file now named
  int32_t accepted;  // open found the file to be the owner's
};

struct znCache_VT : znBaseClass_VT {
  int (*zncc_open)(znCache *o, znObject *owner);
  int (*zncc_loaddata)(znCache *o, znShape *shape, int32_t frame, float a, float b);
  int (*zncc_savedata)(znCache *o, znShape *shape, int32_t frame);
  int (*zncc_clear)(znCache *o, int32_t unused);
  int (*zncc_truncate)(znCache *o, int32_t frame);
  int (*zncc_validate)(znCache *o);
  void (*zncc_setfilename)(znCache *o, const char *name);
  void (*zncc_setpath)(znCache *o, const char *path);
  // buffer: at least ZN_CACHE_PATH_SIZE characters; an empty path when the
  // two parts do not fit.
  char *(*zncc_getfullpath)(znCache *o, char *buffer);
  int (*zncc_rename)(znCache *o, const char *newName);
};
static_assert(sizeof(znCache_VT) == (16 + 10) * sizeof(void *));
ZN_PLAIN_CT(znCache);
ZN_DECLARE_CLASS(znCache, znBaseClass)
