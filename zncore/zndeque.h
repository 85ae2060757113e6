// znDeque: both ends of a list that it owns.
#pragma once

#include "zncore/znlist.h"

struct znDeque : znSequenceContainer {
  znList *list;
};

// The pops return the new end item of the list, never the element.
struct znDeque_VT : znSequenceContainer_VT {
  znListItem *(*pushBack)(znDeque *o, void *element);
  znListItem *(*pushFront)(znDeque *o, void *element);
  znListItem *(*popBack)(znDeque *o);
  znListItem *(*popFront)(znDeque *o);
  void *(*getBack)(znDeque *o);
  void *(*getFront)(znDeque *o);
  int (*isEmpty)(znDeque *o);
};
ZN_PLAIN_CT(znDeque);
ZN_DECLARE_CLASS(znDeque, znSequenceContainer)

namespace zn {
// The element settings of an adapter, stored in it and passed on to the
// container it owns.
template <class A>
struct Forward {
  static void setElementSize(znSequenceContainer *o, int32_t size, uint32_t byref) {
    o->elemsize = size;
    o->byref = byref;
    if (auto *in = A::inner(o)) ZN_CALL(in, setElementSize, o->elemsize, o->byref);
  }
  static void setElementConstructor(znSequenceContainer *o, znCtorFunc ctor) {
    o->elemctor = ctor;
    if (auto *in = A::inner(o)) ZN_CALL(in, setElementConstructor, o->elemctor);
  }
  static void setCompareFunction(znContainer *o, znCompareFunc f) {
    o->cmpf = f;
    if (auto *in = A::inner(o)) ZN_CALL(in, setCompareFunction, o->cmpf);
  }
  static void setAllowDuplicate(znContainer *o, uint32_t flag) {
    o->allowdup = flag;
    if (auto *in = A::inner(o)) ZN_CALL(in, setAllowDuplicate, o->allowdup);
  }
  template <class VT>
  static void install(VT *vt) {
    vt->setElementSize = setElementSize;
    vt->setElementConstructor = setElementConstructor;
    vt->setCompareFunction = setCompareFunction;
    vt->setAllowDuplicate = setAllowDuplicate;
  }
};

// The object level of an adapter K that owns one inner container (its field
// Member, made by Make): create, destroy, clone (the copy owns a copy),
// getSize and the forwarded element settings.
template <class K, class In, In *K::*Member, In *(*Make)(void *, int)>
struct Adapter {
  static znSequenceContainer *inner(znContainer *o) { return static_cast<K *>(o)->*Member; }
  static int create(znBaseClass *b) {
    if (!ZN_SUPER(znSequenceContainer, create, b)) return 0;
    static_cast<K *>(b)->*Member = Make(nullptr, 1);
    return 1;
  }
  static void destroy(znBaseClass *b) {
    auto *o = static_cast<K *>(b);
    if (o->*Member) zn::unRef(o->*Member);
    o->*Member = nullptr;
    ZN_SUPER(znSequenceContainer, destroy, b);
  }
  static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
    if (!ZN_SUPER(znSequenceContainer, clone, b, dst)) return nullptr;
    In *src = static_cast<K *>(b)->*Member;
    static_cast<K *>(dst)->*Member = src ? zn::duplicate(src) : nullptr;
    return dst;
  }
  static int32_t getSize(znContainer *o) {
    return ZN_CALL(static_cast<znContainer *>(static_cast<K *>(o)->*Member), getSize);
  }
  template <class VT>
  static void install(VT *vt) {
    vt->create = create;
    vt->clone = clone;
    vt->destroy = destroy;
    vt->getSize = getSize;
    Forward<Adapter>::install(vt);
  }
};
}  // namespace zn
