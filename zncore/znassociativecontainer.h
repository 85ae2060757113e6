// znAssociativeContainer: key and value descriptions for maps and hash tables.
#pragma once

#include "zncore/zncontainer.h"

struct znAssociativeContainer : znContainer {
  uint32_t keybyref;
  uint32_t valuebyref;
  int32_t keysize;
  int32_t valuesize;
  znCtorFunc keyctor;
  znCtorFunc valuector;
  znCompareFunc valuecmpf;
};

struct znAssociativeContainer_VT : znContainer_VT {
  void (*setKeySize)(znAssociativeContainer *o, int32_t size, uint32_t byref);
  void (*setKeyConstructor)(znAssociativeContainer *o, znCtorFunc ctor);
  void (*setValueSize)(znAssociativeContainer *o, int32_t size, uint32_t byref);
  void (*setValueConstructor)(znAssociativeContainer *o, znCtorFunc ctor);
  void (*setValueCompareFunction)(znAssociativeContainer *o, znCompareFunc cmpf);
};
ZN_PLAIN_CT(znAssociativeContainer);
ZN_DECLARE_CLASS(znAssociativeContainer, znContainer)

// The element handed to an associative container's newItem.
struct znKeyValue {
  void *key;
  void *value;
};
