/*
 * Gives objects a name, a uid and a map of signals, each signal holding slots keyed by receiver.
 * Connecting two different objects also links each to the other's "destroyed" signal, so the death
 * of one removes its slots from the other. Emission finds a signal by name, copies its slots and
 * calls them under a frame on a global stack. Destruction emits "destroyed" while the maps still
 * exist, then crosses the object out of running frames, then releases the maps.
 */
#include "zncore/znobject.h"

#include "zncore/znfile.h"
#include "zncore/znobjectprops.h"
#include "zncore/znproperty.h"
#include "zncore/zntextfile.h"

ZN_DEFINE_CLASS(znObject)

// The layout that other code relies on.
static_assert(offsetof(znObject_VT, staticProps) == 16 * sizeof(void *));
static_assert(offsetof(znObject_VT, sig_destroyed) == 23 * sizeof(void *));
static_assert(offsetof(znObject_VT, getSender) == 31 * sizeof(void *));

// Default names: one counter shared by every class.
static int32_t instanceCounter = 0;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znObject *>(b);
  memset(o->name, 0, sizeof o->name);
  // The number advances for each object of whatever class: a first znObject gets znObject_0, and
  // an object of another class created next gets the suffix _1. Both calls below go through the
  // method table before the maps exist, so an override must not use the maps.
  int32_t n = instanceCounter++;
  ZN_CALL(o, setName, znCu_fmtMsg("%s_%d", zn::className(o), n));
  ZN_CALL(o, generateUid);
  o->signalmap = znSignalMap_ctor(nullptr, 1);
  o->dynpropmap = znPropertyMap_ctor(nullptr, 1);
  o->sender = nullptr;
  return 1;
}

static void crossOut(znObject *dead);

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znObject *>(b);
  // Slots run first, while the name and maps are intact. Crossing out follows, so that an emission
  // in progress further up the call stack neither calls this object again nor writes to its sender
  // field.
  ZN_EMIT(o, znObject, destroyed, o);
  crossOut(o);
  memset(o->name, 0, sizeof o->name);
  if (o->signalmap) zn::unRef(o->signalmap);
  if (o->dynpropmap) zn::unRef(o->dynpropmap);
  // With a null map, findSignal finds nothing and destroyed returns early.
  o->signalmap = nullptr;
  o->dynpropmap = nullptr;
  ZN_SUPER(znBaseClass, destroy, b);
}

// Connections are not copied; dynamic properties are.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *src = static_cast<znObject *>(b);
  auto *d = static_cast<znObject *>(dst);
  // The base clone copies bytes, so these fields start as the source's pointers. They are
  // overwritten without unRef because those references belong to the source; keeping them would
  // make both objects release the same maps.
  d->sender = nullptr;
  d->signalmap = znSignalMap_ctor(nullptr, 1);
  d->dynpropmap = src->dynpropmap ? zn::duplicate(src->dynpropmap) : nullptr;
  return dst;
}

static int write(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, write, b, f)) return 0;
  auto *o = static_cast<znObject *>(b);
  // Stream order is base data, uid, then the full 80-byte name buffer; read must follow the same
  // order. A uid of 4294967295 travels as -1 and is cast back on reading.
  if (!ZN_CALL(f, writeInt, (int32_t)o->uid)) return 0;
  return ZN_CALL(f, writeBuf, (int32_t)sizeof o->name, o->name) == (int32_t)sizeof o->name;
}

static int read(znBaseClass *b, znFile *f) {
  if (!ZN_SUPER(znBaseClass, read, b, f)) return 0;
  auto *o = static_cast<znObject *>(b);
  int32_t uid;
  if (!ZN_CALL(f, readInt, &uid)) return 0;
  o->uid = (uint32_t)uid;
  int ok = ZN_CALL(f, readBuf, (int32_t)sizeof o->name, o->name) == (int32_t)sizeof o->name;
  // The stream may supply 80 non-zero bytes, so the last one is forced to be a terminator, even
  // after a short read.
  o->name[sizeof o->name - 1] = 0;
  return ok;
}

// Names are zero-filled so that streams never carry stale bytes.
static void setName(znObject *o, const char *name) {
  // Building the name in a temporary lets the argument point into o->name itself, such as a
  // getName result. Null gives an empty name, and text beyond 79 characters is cut.
  char tmp[sizeof o->name] = {0};
  if (name) strncpy(tmp, name, sizeof tmp - 1);
  memcpy(o->name, tmp, sizeof o->name);
}
static char *getName(znObject *o) { return o->name; }
static void generateUid(znObject *o) { o->uid = znCu_genUniqueId(); }
static void setUid(znObject *o, uint32_t uid) { o->uid = uid; }
static uint32_t getUid(znObject *o) { return o->uid; }
static znObject *getSender(znObject *o) { return o->sender; }

// Connections.

static znSignal *addSignal(znClass *, znObject *o, const char *name, uint8_t nparams) {
  zn::Local<znSignal> tmp;
  ZN_CALL(tmp->name, set, name);
  ZN_ASSERT(nparams <= 4, "Maximum numbers of arguments exceeded");
  znSignal *signal = nullptr;
  // No item from pushBack means the name is already present, and the existing signal is looked up
  // instead. It keeps its first parameter count: adding a signal with 1 and later with 2 leaves
  // nparams at 1.
  if (znMapItem *item = ZN_CALL(static_cast<znMap *>(o->signalmap), pushBack, tmp->name, tmp.get())) {
    signal = static_cast<znSignal *>(item->value);
    signal->nparams = nparams;
    signal->slotmap = znSlotMap_ctor(nullptr, 1);
    // The key is the receiver, so a receiver with two functions on one signal needs two entries
    // under the same key.
    ZN_CALL(static_cast<znContainer *>(signal->slotmap), setAllowDuplicate, 1);
  } else {
    signal = static_cast<znSignal *>(ZN_CALL(static_cast<znMap *>(o->signalmap), findValue, tmp->name));
  }
  ZN_ASSERT(signal, "znObject::connect - NULL signal");
  return signal;
}

// Whether the receiver already has a slot with that function on the signal
// (the receiver's slots are visited in place, without a scratch map).
static bool hasSlot(znSignal *signal, znObject *receiver, znSlotFunc function) {
  bool there = false;
  zn::avl::forEachEqual(static_cast<znMap *>(signal->slotmap)->map, receiver, [&](znAvlTreeItem *it) {
    auto *slot = static_cast<znSlot *>(static_cast<znMapItem *>(it)->value);
    if (slot->function == function && slot->receiver == receiver) there = true;
  });
  return there;
}

static int addSlot(znClass *, znSignal *signal, znObject *receiver, const char *slotname,
                   znSlotFunc function) {
  // Only receiver and function identify a slot; repeating the pair under another slot name adds
  // nothing and returns 0.
  if (hasSlot(signal, receiver, function)) return 0;
  zn::Local<znSlot> tmp;
  ZN_CALL(tmp->name, set, slotname);
  tmp->function = function;
  tmp->receiver = receiver;
  ZN_CALL(static_cast<znMap *>(signal->slotmap), pushBack, receiver, tmp.get());
  return 1;
}

// When watched dies, the watcher's own destroyed method receives it as the argument and drops its
// slots. Repeated connections leave a single link, since addSlot refuses duplicates.
static void linkDestroyed(znObject *watched, znObject *watcher) {
  znSignal *s = zn::vt(watched)->addSignal(watched->__class__, watched, "destroyed", 1);
  zn::vt(watcher)->addSlot(watcher->__class__, s, watcher, "destroyed",
                           reinterpret_cast<znSlotFunc>(zn::vt(watcher)->destroyed));
}

static int connect(znClass *, znObject *sender, const char *signal, znObject *receiver,
                   const char *slotname, znSlotFunc function, uint8_t nparams) {
  ZN_ASSERT(function, "znObject::connect - Invalid slot address");
  // An object connected to itself needs no link, because its slots go away with its own signal
  // map.
  if (sender != receiver) {
    linkDestroyed(receiver, sender);
    linkDestroyed(sender, receiver);
  }
  znSignal *s = zn::vt(sender)->addSignal(sender->__class__, sender, signal, nparams);
  return zn::vt(sender)->addSlot(sender->__class__, s, receiver, slotname, function);
}

// The signal of that name: a descent of the signal map by text order (the
// order of its string keys), with no temporary string.
static znSignal *findSignal(znObject *o, const char *name) {
  if (!o->signalmap) return nullptr;
  znAvlTreeItem *p = static_cast<znMap *>(o->signalmap)->map->root;
  while (p) {
    int c = strcmp(name, ZN_CALL(static_cast<znString *>(p->data), get));
    if (c == 0) return static_cast<znSignal *>(static_cast<znMapItem *>(p)->value);
    // Link 0 leads to smaller names and link 1 to greater ones: searching for "renamed" at
    // "destroyed" gives c > 0 and follows link 1.
    p = p->link[c > 0];
  }
  return nullptr;
}

static int connectionExist(znClass *, znObject *o, const char *signal, znObject *receiver,
                           znSlotFunc function) {
  znSignal *s = findSignal(o, signal);
  return s && hasSlot(s, receiver, function) ? 1 : 0;
}

// Drops every slot of the dead object from every signal.
static void destroyed(znObject *o, znObject *dead) {
  if (dead == o) {
    ZN_DEBUG("znObject::destroyed - Calling destroyed for self, ignoring\n");
    return;
  }
  if (!o->signalmap) return;
  zn::avl::forEachAscending(static_cast<znMap *>(o->signalmap)->map, [&](znAvlTreeItem *it) {
    auto *s = static_cast<znSignal *>(static_cast<znMapItem *>(it)->value);
    auto *slots = static_cast<znMap *>(s->slotmap);
    znSlotMap *found = znSlotMap_ctor(nullptr, 1);
    // The entries are counted first, then popped one by one by key: a dead receiver with three
    // slots here takes three pops. Signals stay in the map even when left without slots.
    int32_t n = ZN_CALL(slots, findAll, dead, found);
    for (int32_t i = 0; i < n; i++) ZN_CALL(slots, pop, dead);
    zn::unRef(found);
  });
}

static void printConnections(znClass *record, znObject *o, const char *filename) {
  znTextFile *f = znTextFile_ctor(nullptr, 1);
  // ZN_CALL picks the table type from the pointer's static type, hence the base-class pointer for
  // the file calls.
  znFile *file = f;
  if (ZN_CALL(file, open, filename, "w")) {
    ZN_CALL(file, writeString,
            znCu_fmtMsg("# Connections for class '%s'\n", record->_rtti_.__classname__));
    zn::avl::forEachAscending(static_cast<znMap *>(o->signalmap)->map, [&](znAvlTreeItem *it) {
      auto *s = static_cast<znSignal *>(static_cast<znMapItem *>(it)->value);
      ZN_CALL(file, writeString, znCu_fmtMsg("- Slots for signal '%s'\n", ZN_CALL(s->name, get)));
      zn::avl::forEachAscending(static_cast<znMap *>(s->slotmap)->map, [&](znAvlTreeItem *si) {
        auto *slot = static_cast<znSlot *>(static_cast<znMapItem *>(si)->value);
        ZN_CALL(file, writeString,
                znCu_fmtMsg("\tSlot '%s' - Receiver: 0x%x (Class: %s)\n", ZN_CALL(slot->name, get),
                            (unsigned)(uintptr_t)slot->receiver, zn::className(slot->receiver)));
      });
    });
  }
  zn::unRef(f);
}

// Emission. The receivers and functions are taken before any slot runs
// (ascending receiver address, one receiver's newest first). Each running
// emission is a frame on a stack; an object destroyed meanwhile is crossed
// out of every frame, so its remaining slots are skipped, its sender field is
// never touched again, and a frame whose emitter dies stops.
namespace {
struct SlotRef {
  znObject *receiver;
  znSlotFunc function;
};
// A frame lives in the walk's own stack memory and points at its slot copies, so it must be
// unlinked before that walk returns.
struct EmitFrame {
  znObject *emitter;
  SlotRef *refs;
  int32_t count;
  EmitFrame *outer;
};
EmitFrame *frames = nullptr;
}  // namespace

static void crossOut(znObject *dead) {
  for (EmitFrame *f = frames; f; f = f->outer) {
    if (f->emitter == dead) f->emitter = nullptr;
    // Entries are nulled, not removed, so the indexes of a running walk stay valid. The scan goes
    // on after a match because a receiver appears once per connected function.
    for (int32_t i = 0; i < f->count; i++)
      if (f->refs[i].receiver == dead) f->refs[i].receiver = nullptr;
  }
}

void znObject_walkSlots(znObject *emitter, const char *signal, znSlotCaller call, void *context) {
  znSignal *s = findSignal(emitter, signal);
  if (!s || s->disabled || !s->slotmap) return;
  auto *slots = static_cast<znMap *>(s->slotmap);
  int32_t n = ZN_CALL(slots, getSize);
  if (n == 0) return;
  SlotRef local[32];
  // Up to 32 slots need no allocation; 33 take 528 bytes from the heap with 8-byte pointers.
  // Because the walk uses copies, slots added by a running slot wait for the next emission.
  SlotRef *refs = n <= 32 ? local : static_cast<SlotRef *>(znm_alloc(n * (int32_t)sizeof(SlotRef)));
  int32_t k = 0;
  zn::avl::forEachAscending(slots->map, [&](znAvlTreeItem *it) {
    auto *slot = static_cast<znSlot *>(static_cast<znMapItem *>(it)->value);
    refs[k++] = {static_cast<znObject *>(it->data), slot->function};
  });
  // Read before any slot runs, since a slot may destroy the emitter and its signals with it.
  int nparams = s->nparams;
  EmitFrame frame{emitter, refs, k, frames};
  frames = &frame;
  for (int32_t i = 0; i < k && frame.emitter; i++) {
    znObject *r = refs[i].receiver;
    if (!r) continue;
    r->sender = emitter;
    call(context, r, refs[i].function, nparams);
    // The entry is read again because the call may have destroyed the receiver. The sender is
    // cleared, not restored, so a slot should call getSender before starting an emission that can
    // reach the same receiver.
    if (refs[i].receiver) r->sender = nullptr;
  }
  frames = frame.outer;
  if (refs != local) znm_free(refs);
}

void znObject_emit(znObject *emitter, const char *signal, int nargs, const uintptr_t *args) {
  uintptr_t a[4] = {0, 0, 0, 0};
  // With nargs 2, the last two values stay 0; with nargs 6, the last two are dropped. The signal's
  // nparams then decides how many of the four reach a slot.
  for (int i = 0; i < nargs && i < 4; i++) a[i] = args[i];
  zn::emit(emitter, signal, a[0], a[1], a[2], a[3]);
}

// Parent levels fill the same table first, so these entries replace inherited ones, and a derived
// class's install can replace them in turn.
static void install(znObject_VT *vt, znObject_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->clone = clone;
  vt->read = read;
  vt->write = write;
  vt->printConnections = printConnections;
  vt->addSignal = addSignal;
  vt->addSlot = addSlot;
  vt->connect = connect;
  vt->connectionExist = connectionExist;
  vt->destroyed = destroyed;
  vt->getSender = getSender;
  vt->setName = setName;
  vt->getName = getName;
  vt->generateUid = generateUid;
  vt->setUid = setUid;
  vt->getUid = getUid;
  znObject_installProperties(vt, ct);
}
