// znObject: names, unique ids, signals and slots, properties.
#pragma once

#include <tuple>
#include <utility>

#include "zncore/znmap.h"
#include "zncore/znstring.h"

struct znFile;
struct znSignal;
struct znSlotMap;
struct znSignalMap;
struct znPropertyMap;
struct znPropertyPtrArray;
struct znObject;

// Slot functions are stored untyped; the emission calls them with the
// receiver first and the signal's number of arguments.
typedef void (*znSlotFunc)(void);

// Property getters and setters are stored untyped too; the value type of the
// property calls them with their real signature.
typedef void (*znPropertyFunc)(void);

struct znObject : znBaseClass {
  znSignalMap *signalmap;
  znPropertyMap *dynpropmap;
  znObject *sender;
  uint32_t uid;
  char name[80];
};

struct znObject_VT : znBaseClass_VT {
  znPropertyMap *staticProps;  // data entry: the class's static property map
  void (*printConnections)(znClass *record, znObject *o, const char *filename);
  znSignal *(*addSignal)(znClass *record, znObject *o, const char *name, uint8_t nparams);
  int (*addSlot)(znClass *record, znSignal *signal, znObject *receiver, const char *slotname,
                 znSlotFunc function);
  int (*connect)(znClass *record, znObject *sender, const char *signal, znObject *receiver,
                 const char *slotname, znSlotFunc function, uint8_t nparams);
  int (*connectionExist)(znClass *record, znObject *o, const char *signal, znObject *receiver,
                         znSlotFunc function);
  void (*destroyed)(znObject *o, znObject *dead);
  void *sig_destroyed;
  int (*addProperty)(znClass *record, const char *name, const char *type, znPropertyFunc getter,
                     znPropertyFunc setter, void *spare, const char *signalname);
  int (*initProperties)(znClass *record);
  int (*setProperty)(znObject *o, const char *name, const char *type, const void *value);
  int (*getProperty)(znObject *o, const char *name, const char *type, void *result);
  void (*getProperties)(znObject *o, znPropertyPtrArray *array);
  void (*getStaticProperties)(znObject *o, znPropertyPtrArray *array);
  void (*getDynamicProperties)(znObject *o, znPropertyPtrArray *array);
  znObject *(*getSender)(znObject *o);
  void (*setName)(znObject *o, const char *name);
  char *(*getName)(znObject *o);
  void (*generateUid)(znObject *o);
  void (*setUid)(znObject *o, uint32_t uid);
  uint32_t (*getUid)(znObject *o);
};
static_assert(sizeof(znObject_VT) == 37 * sizeof(void *));
ZN_PLAIN_CT(znObject);
ZN_DECLARE_CLASS(znObject, znBaseClass)

// A signal: its name, its slots keyed by receiver, its parameter count.
struct znSignal : znBaseClass {
  znString *name;
  znSlotMap *slotmap;
  uint8_t nparams;
  int32_t disabled;
};
ZN_PLAIN_VT(znSignal, znBaseClass);
ZN_PLAIN_CT(znSignal);
ZN_DECLARE_CLASS(znSignal, znBaseClass)

// A slot: a receiver's function, with a descriptive name.
struct znSlot : znBaseClass {
  znString *name;
  znObject *receiver;
  znSlotFunc function;
};
ZN_PLAIN_VT(znSlot, znBaseClass);
ZN_PLAIN_CT(znSlot);
ZN_DECLARE_CLASS(znSlot, znBaseClass)

// Signal name -> signal (both objects); one signal per name.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znSignalMap, znMap, OBJECT, znString, OBJECT, znSignal)
// Receiver address -> slot; several slots per receiver, newest first.
ZN_DECLARE_TYPED_KEYVALUE_CONTAINER(znSlotMap, znMap, POINTER, void *, OBJECT, znSlot)

extern "C" {
// The emission walk: for each slot of the signal, in ascending receiver
// address, sets the receiver's sender, hands the slot to call (which calls
// it with the signal's parameter count) and clears the sender.
typedef void (*znSlotCaller)(void *context, znObject *receiver, znSlotFunc function, int nparams);
ZN_EXPORT void znObject_walkSlots(znObject *emitter, const char *signal, znSlotCaller call,
                                  void *context);
// Integer and pointer arguments: nargs values, cut or padded with zeros.
ZN_EXPORT void znObject_emit(znObject *emitter, const char *signal, int nargs,
                             const uintptr_t *args);
}

namespace zn {
namespace detail {

// Arguments travel with the default promotions: integers widened to 64 bits
// (so slots may take any integer or pointer), floats as doubles, small value
// types (a znVector3) by value.
template <class T>
inline auto promote(T v) {
  if constexpr (std::is_floating_point_v<T>) return (double)v;
  else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) return (const void *)v;
  else if constexpr (std::is_enum_v<T>) return (intptr_t)v;
  else if constexpr (std::is_class_v<T>) {
    static_assert(std::is_trivially_copyable_v<T>, "small value types travel by value");
    return v;
  } else {
    static_assert(std::is_integral_v<T>, "signal arguments are integers, pointers or floats");
    if constexpr (std::is_signed_v<T>) return (intptr_t)v;
    else return (uintptr_t)v;
  }
}

template <size_t I, class Tuple>
inline auto argAt(const Tuple &t) {
  if constexpr (I < std::tuple_size_v<Tuple>) return std::get<I>(t);
  else return (uintptr_t)0;
}

template <class Tuple, size_t... I>
inline void callSlot(znSlotFunc fn, znObject *r, const Tuple &t, std::index_sequence<I...>) {
  using F = void (*)(znObject *, decltype(argAt<I>(t))...);
  reinterpret_cast<F>(fn)(r, argAt<I>(t)...);
}

template <class Tuple>
inline void callWithCount(void *ctx, znObject *r, znSlotFunc fn, int n) {
  const Tuple &t = *static_cast<const Tuple *>(ctx);
  switch (n) {
    case 0: callSlot(fn, r, t, std::make_index_sequence<0>{}); break;
    case 1: callSlot(fn, r, t, std::make_index_sequence<1>{}); break;
    case 2: callSlot(fn, r, t, std::make_index_sequence<2>{}); break;
    case 3: callSlot(fn, r, t, std::make_index_sequence<3>{}); break;
    case 4: callSlot(fn, r, t, std::make_index_sequence<4>{}); break;
    default: break;  // more than four: not called
  }
}

}  // namespace detail

// Emits a signal: every slot runs with the receiver first and exactly the
// signal's parameter count of arguments, the given ones cut or padded with
// zeros. A float reaches the slots as a double.
template <class... A>
inline void emit(znObject *emitter, const char *signal, A... args) {
  static_assert(sizeof...(A) <= 4, "at most four signal arguments");
  auto t = std::make_tuple(detail::promote(args)...);
  znObject_walkSlots(emitter, signal, &detail::callWithCount<decltype(t)>, &t);
}

// Connects a receiver's function (any slot signature of pointers, integers
// or doubles) to a sender's signal.
template <class F>
inline int connect(znObject *sender, const char *signal, znObject *receiver, const char *slotname,
                   F function, uint8_t nparams) {
  static_assert(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>);
  return zn::vt(sender)->connect(sender->__class__, sender, signal, receiver, slotname,
                                 reinterpret_cast<znSlotFunc>(function), nparams);
}

template <class F>
inline int connectionExist(znObject *o, const char *signal, znObject *receiver, F function) {
  return zn::vt(o)->connectionExist(o->__class__, o, signal, receiver,
                                    reinterpret_cast<znSlotFunc>(function));
}

}  // namespace zn

// Emits signal `sig` of object o, checking at compile time that class K
// declares it (its placeholder entry sig_<sig> in K's method table).
#define ZN_EMIT(o, K, sig, ...)                                                                    \
  do {                                                                                             \
    static_assert(sizeof(K##_VT::sig_##sig) > 0, "signal not declared by " #K);                    \
    zn::emit(static_cast<znObject *>(o), #sig __VA_OPT__(, ) __VA_ARGS__);                         \
  } while (0)
