// The object model: class records, class-operation and method tables, the
// generated class family, the construction protocol and the call helpers.
//
// A class K with parent P is written as:
//
//   // kclass.h
//   struct K : P { ...fields... };
//   struct K_VT : P_VT { ...method entries in slot order... };
//   struct K_CT : znClassOps { ...class-operation extras... };   // or ZN_PLAIN_CT(K)
//   ZN_DECLARE_CLASS(K, P)
//
//   // kclass.cpp
//   ZN_DEFINE_CLASS(K)
//   static void install(K_VT *vt, K_CT *ct) { vt->create = K_create; ... }
//
// Instance structs stay trivially copyable (clone copies bytes); method entries
// take the declaring class's pointer first.
#pragma once

#include <cstring>
#include <type_traits>

#include "zncore/zndefs.h"
#include "zncore/znlog.h"
#include "zncore/znmemory.h"
#include "zncore/znutility.h"

struct znBaseClass;
struct znFile;

// Class record.
struct znClass {
  znClass *parent;
  uint32_t version;
  uint32_t size;
  struct {
    const char *__classname__;
  } _rtti_;
  uint32_t initialized;
  uint32_t typetag;
  void *__ctable__;
  void *__vtable__;
};

// Object header.
struct znBaseClass {
  znClass *__class__;
  int32_t refcnt;
};

typedef znBaseClass *(*znCtorFunc)(void *memory, int create);
typedef void (*znClassDestroyFunc)(znBaseClass *prototype);

// The ten generic class operations; each class's table starts with them.
struct znClassOps {
  znBaseClass *(*newop)(void);
  znCtorFunc ctor;
  void (*InitTable)(znBaseClass *object);
  void *allocator;
  uint32_t (*Version)(znClass *record, znBaseClass *object);
  const char *(*ClassName)(znClass *record, znBaseClass *object);
  int (*IsClass)(znClass *record, znBaseClass *object, const char *name);
  int (*isClassOf)(znClass *record, znBaseClass *object, const char *name);
  void (*classInit)(znClass *record);
  znClassDestroyFunc classDestroy;
};
static_assert(sizeof(znClassOps) == 10 * sizeof(void *));

// Registry entry.
struct znClassEntry {
  char name[104];
  znCtorFunc ctor;
  znClassDestroyFunc classDestroy;
  znBaseClass *prototype;
  znClassEntry *next;
};

// One line of a library's registration list.
struct znClassListEntry {
  const char *name;
  znCtorFunc ctor;
};

extern "C" {
ZN_EXPORT znClassEntry *znOOP_isClassRegistered(const char *name);
ZN_EXPORT int znAddNewClass(znBaseClass *prototype, const char *name, znCtorFunc ctor,
                            znClassDestroyFunc classDestroy);
ZN_EXPORT znBaseClass *znNewFromName(const char *name);
ZN_EXPORT znClass *znOOP_findClass(const char *name);
ZN_EXPORT void znFreeClass(const char *name);
ZN_EXPORT int znOOP_Init(const char *appname);
ZN_EXPORT void znOOP_CleanUp(void);
ZN_EXPORT int znOOP_isStarted(void);
// Load and unload steps shared by every library module.
ZN_EXPORT void znOOP_registerClassList(const znClassListEntry *list);
ZN_EXPORT void znOOP_freeClassList(const znClassListEntry *list);
ZN_EXPORT void znOOP_loadModule(const char *shortname, const znClassListEntry *list);
ZN_EXPORT void znOOP_unloadModule(const char *shortname, const znClassListEntry *list);
// Brackets a library unload while the process runs (dlclose): the unload
// hooks it triggers free their own classes but leave the engine running.
ZN_EXPORT void znOOP_beginRuntimeUnload(void);
ZN_EXPORT void znOOP_endRuntimeUnload(void);
// The handler in every abstract method entry: reports and stops.
[[noreturn]] ZN_EXPORT void znOOP_znVirtualFuncHandler(znBaseClass *object);
ZN_EXPORT int znOOP_HandleNullFuncPtr(znBaseClass *object, const char *method);
}

namespace zn {

// Specialised for each class by ZN_DECLARE_CLASS.
template <class K>
struct Traits;

inline const char *className(const znBaseClass *o) { return o->__class__->_rtti_.__classname__; }

inline int isClassOfFrom(const znClass *c, const char *name) {
  for (; c; c = c->parent)
    if (c->_rtti_.__classname__ && strcmp(c->_rtti_.__classname__, name) == 0) return 1;
  return 0;
}

// The dynamic type test: the object's class or an ancestor has that name.
inline int isA(const znBaseClass *o, const char *name) { return isClassOfFrom(o->__class__, name); }

// The object's method table, typed by the static type of the pointer.
template <class K>
inline typename Traits<std::remove_cv_t<K>>::VT *vt(K *o) {
  return static_cast<typename Traits<std::remove_cv_t<K>>::VT *>(o->__class__->__vtable__);
}

// Class P's own method table (for calls of a parent's method).
template <class P>
inline typename Traits<P>::VT *classVT() {
  return static_cast<typename Traits<P>::VT *>(Traits<P>::record()->__vtable__);
}

// Class K's class-operations table, filled first when K was never used (an
// uncreated instance is made and freed, which also registers K).
template <class K>
inline typename Traits<K>::CT *ops() {
  znClass *k = Traits<K>::record();
  if (!k->initialized) znm_free(Traits<K>::ctor(nullptr, 0));
  return static_cast<typename Traits<K>::CT *>(k->__ctable__);
}

// Checked downcast: the object must be a K.
template <class K, class S>
inline K *as(S *o) {
  return (o && isA(o, Traits<K>::name)) ? static_cast<K *>(o) : nullptr;
}

// The abstract-method handler, typed for an entry.
template <class F>
inline F abstractEntry() {
  return reinterpret_cast<F>(reinterpret_cast<void (*)(void)>(&znOOP_znVirtualFuncHandler));
}

namespace detail {

inline uint32_t version(znClass *, znBaseClass *o) { return o->__class__->version; }
inline const char *name(znClass *, znBaseClass *o) { return className(o); }
inline int isClass(znClass *, znBaseClass *o, const char *n) {
  return strcmp(className(o), n) == 0 ? 1 : 0;
}
inline int isClassOf(znClass *, znBaseClass *o, const char *n) { return isClassOfFrom(o->__class__, n); }
inline void *allocator(znBaseClass *o) { return static_cast<znClassOps *>(o->__class__->__ctable__)->allocator; }

template <class D>
struct Filling {
  static inline int active = 0;
};

template <class D>
znBaseClass *construct(void *memory, int create);

template <class D>
znBaseClass *newop() {
  return construct<D>(nullptr, 0);
}

// Step list A: fill the method table of the object's class for level K, and
// K's own record once.
template <class D>
void initTable(znBaseClass *o) {
  using K = typename D::Self;
  using P = typename D::Parent;
  using VT = typename D::VT;
  using CT = typename D::CT;
  static_assert(std::is_trivially_copyable_v<K> && !std::is_polymorphic_v<K>,
                "instances are copied byte for byte");
  static_assert(std::is_base_of_v<znClassOps, CT>);
  if constexpr (!std::is_void_v<P>) {
    static_assert(std::is_base_of_v<P, K>, "an instance starts with its parent's fields");
    static_assert(std::is_base_of_v<typename Traits<P>::VT, VT>,
                  "a method table continues its parent's");
    Traits<P>::initTable(o);
  }
  znClass *t = o->__class__;
  if (t->initialized) return;
  znClass *k = D::record();
  auto *tvt = static_cast<VT *>(t->__vtable__);
  auto *ct = static_cast<CT *>(k->__ctable__);
  tvt->Allocator = D::Allocator;
  D::install(tvt, ct);
  if (k->initialized) return;
  if (Filling<D>::active) {
    const char *msg =
        znCu_fmtMsg("znOOP::InitTable - classInit of %s constructs an instance of its own class",
                    D::name);
    zn_assert(0, msg);
    zn_abort(msg);
  }
  if (tvt != k->__vtable__) memcpy(k->__vtable__, tvt, sizeof(VT));
  ct->newop = &newop<D>;
  k->typetag = 0;
  k->_rtti_.__classname__ = D::name;
  k->version = D::version();
  k->size = sizeof(K);
  ct->ctor = &construct<D>;
  ct->InitTable = D::InitTable;
  ct->ClassName = &name;
  ct->Version = &version;
  ct->IsClass = &isClass;
  ct->isClassOf = &isClassOf;
  if (ct->classInit) {
    Filling<D>::active = 1;
    ct->classInit(k);
    Filling<D>::active = 0;
  }
  if constexpr (!std::is_void_v<P>) k->parent = Traits<P>::record();
  else k->parent = nullptr;
  k->initialized = 1;
}

// Step list B: the constructor.
template <class D>
znBaseClass *construct(void *memory, int create) {
  using K = typename D::Self;
  znClass *k = D::record();
  znBaseClass *o = static_cast<znBaseClass *>(memory);
  if (!o) {
    o = static_cast<znBaseClass *>(znm_alloc((int32_t)sizeof(K)));
    ZN_ASSERT(o, "ctor - out of memory");
    memset(static_cast<void *>(o), 0, sizeof(K));
  }
  o->refcnt = 1;
  o->__class__ = k;
  if (!k->initialized) {
    D::InitTable(o);
    if (!znOOP_isClassRegistered(D::name)) {
      znBaseClass *proto = construct<D>(nullptr, 0);
      auto *ct = static_cast<znClassOps *>(k->__ctable__);
      if (!znAddNewClass(proto, className(proto), ct->ctor, ct->classDestroy)) znm_free(proto);
    }
  }
  if (create) {
    int ok = static_cast<typename D::VT *>(k->__vtable__)->create(o);
    ZN_ASSERT(ok, "ctor - znCall_(newobj, create) failed");
  }
  return o;
}

}  // namespace detail
}  // namespace zn

// Method call through the object's table: ZN_CALL(obj, setName, "x").
#define ZN_CALL(o, method, ...) (zn::vt(o)->method((o)__VA_OPT__(, ) __VA_ARGS__))
// Call of class P's resolution of a method (an override calling its parent's).
#define ZN_SUPER(P, method, o, ...) (zn::classVT<P>()->method((o)__VA_OPT__(, ) __VA_ARGS__))
// Marks a method entry abstract.
#define ZN_ABSTRACT(vt, entry) ((vt)->entry = zn::abstractEntry<decltype((vt)->entry)>())

// Class-operations table of a class without extras.
#define ZN_PLAIN_CT(K)                                                                             \
  struct K##_CT : znClassOps {}
// Method table of a class without entries of its own.
#define ZN_PLAIN_VT(K, P)                                                                          \
  struct K##_VT : P##_VT {}

// Declares the exported family of class K (parent P, void for the root).
#define ZN_DECLARE_CLASS(K, P)                                                                     \
  extern "C" {                                                                                     \
  ZN_EXPORT extern const char *K##_classname_;                                                     \
  ZN_EXPORT extern uint32_t K##_version_;                                                          \
  ZN_EXPORT void K##InitTable(znBaseClass *object);                                                \
  ZN_EXPORT znClass *K##Class_Instance(void);                                                      \
  ZN_EXPORT uint32_t K##Version(znClass *record, znBaseClass *object);                             \
  ZN_EXPORT const char *K##ClassName(znClass *record, znBaseClass *object);                        \
  ZN_EXPORT int K##IsClass(znClass *record, znBaseClass *object, const char *name);                \
  ZN_EXPORT int K##IsClassOf(znClass *record, znBaseClass *object, const char *name);              \
  ZN_EXPORT void *K##Allocator(znBaseClass *object);                                               \
  ZN_EXPORT K *K##_newop(void);                                                                    \
  ZN_EXPORT K *K##_ctor(void *memory, int create);                                                 \
  }                                                                                                \
  namespace zn {                                                                                   \
  template <>                                                                                      \
  struct Traits<K> {                                                                               \
    using VT = K##_VT;                                                                             \
    using CT = K##_CT;                                                                             \
    using Parent = P;                                                                              \
    static constexpr const char *name = #K;                                                        \
    static znClass *record() { return K##Class_Instance(); }                                       \
    static void initTable(znBaseClass *o) { K##InitTable(o); }                                     \
    static K *ctor(void *m, int c) { return K##_ctor(m, c); }                                      \
  };                                                                                               \
  }

// Defines class K's three statics and its exported family; the file defines
// static void install(K_VT *, K_CT *) with K's own entries.
#define ZN_DEFINE_CLASS(K)                                                                         \
  static void install(K##_VT *vt, K##_CT *ct);                                                     \
  static constinit K##_CT K##Class_CTable{};                                                       \
  static constinit K##_VT K##Class_VTable{};                                                       \
  static constinit znClass K##Class_Inst = {                                                       \
      nullptr, 0, 0, {nullptr}, 0, 0, &K##Class_CTable, &K##Class_VTable};                         \
  namespace {                                                                                      \
  struct K##_Def {                                                                                 \
    using Self = K;                                                                                \
    using VT = K##_VT;                                                                             \
    using CT = K##_CT;                                                                             \
    using Parent = zn::Traits<K>::Parent;                                                          \
    static constexpr const char *name = #K;                                                        \
    static znClass *record() { return &K##Class_Inst; }                                            \
    static uint32_t version();                                                                     \
    static void install(VT *vt, CT *ct) { ::install(vt, ct); }                                     \
    static constexpr void (*InitTable)(znBaseClass *) = &K##InitTable;                            \
    static constexpr void *(*Allocator)(znBaseClass *) = &K##Allocator;                            \
  };                                                                                               \
  }                                                                                                \
  extern "C" {                                                                                     \
  const char *K##_classname_ = #K;                                                                 \
  uint32_t K##_version_ = 1;                                                                       \
  void K##InitTable(znBaseClass *o) { zn::detail::initTable<K##_Def>(o); }                         \
  znClass *K##Class_Instance(void) { return &K##Class_Inst; }                                      \
  uint32_t K##Version(znClass *r, znBaseClass *o) { return zn::detail::version(r, o); }            \
  const char *K##ClassName(znClass *r, znBaseClass *o) { return zn::detail::name(r, o); }          \
  int K##IsClass(znClass *r, znBaseClass *o, const char *n) { return zn::detail::isClass(r, o, n); } \
  int K##IsClassOf(znClass *r, znBaseClass *o, const char *n) {                                    \
    return zn::detail::isClassOf(r, o, n);                                                         \
  }                                                                                                \
  void *K##Allocator(znBaseClass *o) { return zn::detail::allocator(o); }                          \
  K *K##_newop(void) { return static_cast<K *>(zn::detail::construct<K##_Def>(nullptr, 0)); }      \
  K *K##_ctor(void *m, int c) { return static_cast<K *>(zn::detail::construct<K##_Def>(m, c)); }   \
  }                                                                                                \
  uint32_t K##_Def::version() { return K##_version_; }

// Library module: load and unload hooks over the registration list. The file
// defines static int zn_dllmain(void).
// Class K's constructor as a znCtorFunc, usable before K is initialised.
#define ZN_CTOR_FUNC(K) ([](void *m, int c) -> znBaseClass * { return K##_ctor(m, c); })

#define ZN_CLASS_ENTRY(K)                                                                          \
  znClassListEntry { #K, ZN_CTOR_FUNC(K) }

// The end of a registration list.
#define ZN_CLASS_LIST_END                                                                          \
  znClassListEntry { nullptr, nullptr }

// Library module over a registration list (an array ending with
// ZN_CLASS_LIST_END; none for a library without classes); the file also
// defines static int zn_dllmain(void).
#define ZN_FIRST_(a, ...) a
#define ZN_FIRST(...) ZN_FIRST_(__VA_ARGS__)
#define ZN_LIBRARY_MODULE(lib, ...)                                                                \
  static int zn_dllmain(void);                                                                     \
  [[maybe_unused]] static const znClassListEntry lib##_nolist[] = {ZN_CLASS_LIST_END};             \
  static const znClassListEntry *const lib##_list = ZN_FIRST(__VA_ARGS__ __VA_OPT__(, ) lib##_nolist); \
  extern "C" {                                                                                     \
  ZN_EXPORT void lib##ClassInit(void) { znOOP_registerClassList(lib##_list); }                     \
  ZN_EXPORT void lib##ClassFree(void) { znOOP_freeClassList(lib##_list); }                         \
  __attribute__((constructor)) ZN_EXPORT void lib##_osx_init(void) {                               \
    znOOP_loadModule(#lib, lib##_list);                                                            \
    zn_dllmain();                                                                                  \
  }                                                                                                \
  __attribute__((destructor)) ZN_EXPORT void lib##_osx_free(void) {                                \
    znOOP_unloadModule(#lib, lib##_list);                                                          \
  }                                                                                                \
  }
