// znSequenceContainer: containers of single elements in value, pointer or
// object mode.
#pragma once

#include "zncore/zncontainer.h"

struct znSequenceContainer : znContainer {
  uint32_t byref;
  int32_t elemsize;
  znCtorFunc elemctor;
};

struct znSequenceContainer_VT : znContainer_VT {
  void (*setElementSize)(znSequenceContainer *o, int32_t size, uint32_t byref);
  int32_t (*getElementSize)(znSequenceContainer *o);
  void (*setElementConstructor)(znSequenceContainer *o, znCtorFunc ctor);
};
ZN_PLAIN_CT(znSequenceContainer);
ZN_DECLARE_CLASS(znSequenceContainer, znContainer)

namespace zn {
// The storage mode, derived from the configuration at each use.
enum class StorageMode { Value, Pointer, Object };
inline StorageMode storageMode(const znSequenceContainer *c) {
  if (c->elemctor) return StorageMode::Object;
  return c->byref ? StorageMode::Pointer : StorageMode::Value;
}
}  // namespace zn
