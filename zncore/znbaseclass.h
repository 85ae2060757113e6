// znBaseClass: the root of every class.
#pragma once

#include "zncore/znobjmodel.h"

struct znBaseClass_VT {
  void *(*Allocator)(znBaseClass *o);
  void (*classInstanceCreate)(znClass *record);
  void (*classInstanceDestroy)(znClass *record);
  void *reserved;
  int (*create)(znBaseClass *o);
  znBaseClass *(*clone)(znBaseClass *o, znBaseClass *destination);
  int (*assign)(znBaseClass *o, znBaseClass *source);
  int (*isEqual)(znBaseClass *o, znBaseClass *other);
  int (*isLess)(znBaseClass *o, znBaseClass *other);
  int (*isMajor)(znBaseClass *o, znBaseClass *other);
  void (*destroy)(znBaseClass *o);
  int (*read)(znBaseClass *o, znFile *file);
  int (*write)(znBaseClass *o, znFile *file);
  znBaseClass *(*ref)(znBaseClass *o);
  void (*unRef)(znBaseClass *o);
  int (*getRefCount)(znBaseClass *o);
};
static_assert(sizeof(znBaseClass_VT) == 16 * sizeof(void *));

// Object-stream class operations; the record passed first is not used.
struct znBaseClass_CT : znClassOps {
  znBaseClass *(*classRead)(znClass *record, znFile *file);
  int (*classWrite)(znClass *record, znBaseClass *o, znFile *file);
  znBaseClass *(*readObject)(znClass *record, znFile *file);
  int (*writeObject)(znClass *record, znBaseClass *o, znFile *file);
};

ZN_DECLARE_CLASS(znBaseClass, void)

namespace zn {
template <class K>
inline K *ref(K *o) {
  return static_cast<K *>(ZN_CALL(static_cast<znBaseClass *>(o), ref));
}
template <class K>
inline void unRef(K *o) {
  ZN_CALL(static_cast<znBaseClass *>(o), unRef);
}
template <class K>
inline void destroy(K *o) {
  ZN_CALL(static_cast<znBaseClass *>(o), destroy);
}
// A new instance of the object's class, filled by its clone (none on failure).
template <class K>
inline K *duplicate(K *o) {
  znBaseClass *b = o;
  znBaseClass *copy = static_cast<znClassOps *>(b->__class__->__ctable__)->newop();
  znBaseClass *r = ZN_CALL(b, clone, copy);
  if (!r) znm_free(copy);
  return static_cast<K *>(r);
}

// Releases an owned object held in a field and clears the field.
template <class K>
inline void releaseField(K *&p) {
  if (p) zn::unRef(p);
  p = nullptr;
}

// The objects one class level owns (fields M of K): each made, created, at
// create and in a clone, optionally sized by init(n), released at destroy.
template <class K, auto... M>
struct Owned {
  static void make(K *o) { (makeOne(o->*M), ...); }
  static void release(K *o) { (releaseField(o->*M), ...); }
  static void init(K *o, int32_t n) { (ZN_CALL(o->*M, init, n), ...); }

  // A level that only owns these objects: its create, clone and destroy over
  // those of its parent P.
  template <class P>
  static int create(znBaseClass *b) {
    int ok = ZN_SUPER(P, create, b);
    if (ok) make(static_cast<K *>(b));
    return ok;
  }
  template <class P>
  static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
    if (!ZN_SUPER(P, clone, b, dst)) return nullptr;
    make(static_cast<K *>(dst));
    return dst;
  }
  template <class P>
  static void destroy(znBaseClass *b) {
    ZN_SUPER(P, destroy, b);
    release(static_cast<K *>(b));
  }
  template <class P, class VT>
  static void installLevel(VT *vt) {
    vt->create = create<P>;
    vt->clone = clone<P>;
    vt->destroy = destroy<P>;
  }

 private:
  template <class T>
  static void makeOne(T *&p) {
    p = Traits<T>::ctor(nullptr, 1);
  }
};

// An object built in place (on the stack or inside another object), created
// on construction and ended with destroy.
template <class K>
class Local {
 public:
  Local() : obj_(Traits<K>::ctor(mem_, 1)) {}
  ~Local() { zn::destroy(obj_); }
  Local(const Local &) = delete;
  Local &operator=(const Local &) = delete;
  K *get() const { return obj_; }
  K *operator->() const { return obj_; }
  operator K *() const { return obj_; }

 private:
  alignas(K) unsigned char mem_[sizeof(K)];
  K *obj_;
};
}  // namespace zn
