// The class registry, engine start and clean-up, and the module hooks.
#include <cstdio>
#include <cstdlib>

#include "zncore/znbaseclass.h"
#include "zncore/znrandom.h"

// Singly linked with the newest class at the head. An entry accepted here takes over its
// prototype, and the two are freed together.
static znClassEntry *classlist = nullptr;
static int inited = 0;
// Set while znOOP_CleanUp runs, so a class hook that ends up calling it again returns at once
// instead of freeing the list twice.
static int cleaning = 0;
// Number of run-time unloads in progress. Zero during an unload hook means the process is exiting.
static int runtimeUnloads = 0;

znClassEntry *znOOP_isClassRegistered(const char *name) {
  for (znClassEntry *e = classlist; e; e = e->next)
    if (strcmp(e->name, name) == 0) return e;
  return nullptr;
}

// A name longer than the entry's field is refused rather than cut.
int znAddNewClass(znBaseClass *prototype, const char *name, znCtorFunc ctor,
                  znClassDestroyFunc classDestroy) {
  // The field size counts the terminator, so the longest accepted name is one character shorter,
  // and the strcpy below always fits.
  if (strlen(name) >= sizeof(znClassEntry::name)) {
    znLc_log("znOOP::znAddNewClass - Class name too long: %.103s...\n", name);
    return 0;
  }
  // On a refusal the prototype still belongs to the caller, which has to free it.
  if (znOOP_isClassRegistered(name)) return 0;
  auto *e = static_cast<znClassEntry *>(znm_alloc(sizeof(znClassEntry)));
  ZN_ASSERT(e, "znAddNewClass - out of memory");
  memset(e, 0, sizeof *e);
  strcpy(e->name, name);
  e->ctor = ctor;
  e->classDestroy = classDestroy;
  e->prototype = prototype;
  e->next = classlist;
  classlist = e;
  // Runs after the entry is linked, so the hook can already find its own class by name.
  zn::vt(prototype)->classInstanceCreate(prototype->__class__);
  ZN_DEBUG("OOP: Registered new class: %s\n", name);
  return 1;
}

znBaseClass *znNewFromName(const char *name) {
  znClassEntry *e = znOOP_isClassRegistered(name);
  if (!e) {
    znLc_log("znOOP::znNewFromName - Error, class '%s' not installed\n", name);
    return nullptr;
  }
  return e->ctor(nullptr, 1);
}

znClass *znOOP_findClass(const char *name) {
  // Compares the name held in the prototype's class record, not the name stored in the entry.
  for (znClassEntry *e = classlist; e; e = e->next)
    if (strcmp(zn::className(e->prototype), name) == 0) return e->prototype->__class__;
  return nullptr;
}

void znFreeClass(const char *name) {
  znClassEntry *e = znOOP_isClassRegistered(name);
  if (!e) return;
  znBaseClass *proto = e->prototype;
  // Both hooks need a live prototype, so they run before its memory is released.
  zn::vt(proto)->classInstanceDestroy(proto->__class__);
  if (e->classDestroy) e->classDestroy(proto);
  znm_free(proto);
  // The hook may have changed the list: unlink wherever the entry is now.
  for (znClassEntry **p = &classlist; *p; p = &(*p)->next)
    if (*p == e) {
      *p = e->next;
      break;
    }
  znm_free(e);
}

int znOOP_Init(const char *appname) {
  // Makes repeated calls harmless, since every module load calls this.
  if (inited) return 1;
  znRand_init();
  // If an unload hook has already cleaned up, inited is 0 by the time this handler runs and it
  // does nothing.
  atexit(znOOP_CleanUp);
  inited = 1;
  znLc_openLogFile(znCu_fmtMsg("%s.log", appname));
  znLc_log("# Zenthra OOP Engine started - Version %s\n", ZN_ENGINE_VERSION);
  znLc_log("# Running Debug Version\n\n");
  return 1;
}

void znOOP_CleanUp(void) {
  if (!inited || cleaning) return;
  cleaning = 1;
  znLc_log("Cleaning up the system...\n");
  // A separate first pass, so every class gets this call while all prototypes and entries still
  // exist. Freeing starts only in the second loop.
  for (znClassEntry *e = classlist; e; e = e->next)
    zn::vt(e->prototype)->classInstanceDestroy(e->prototype->__class__);
  while (classlist) {
    znClassEntry *e = classlist;
    // The entry is detached before its hook runs, so a hook that searches or changes the list does
    // not meet a half-freed entry.
    classlist = e->next;
    if (e->classDestroy) e->classDestroy(e->prototype);
    znm_free(e->prototype);
    znm_free(e);
  }
  znLc_log("Cleaning done\n");
  znLc_closeLogFile();
  // Clearing this lets a later znOOP_Init start the engine again.
  inited = 0;
  cleaning = 0;
}

int znOOP_isStarted(void) { return inited; }

void znOOP_registerClassList(const znClassListEntry *list) {
  for (; list->name; list++) {
    if (znOOP_isClassRegistered(list->name)) continue;
    znBaseClass *proto = list->ctor(nullptr, 0);
    auto *ct = static_cast<znClassOps *>(proto->__class__->__ctable__);
    // The class is filed under its prototype's own class name. If registration is refused, nothing
    // else holds the prototype, so it is freed here.
    if (!znAddNewClass(proto, zn::className(proto), ct->ctor, ct->classDestroy)) znm_free(proto);
  }
}

void znOOP_freeClassList(const znClassListEntry *list) {
  // Names no longer registered are skipped by znFreeClass, so this does no harm after a full
  // clean-up has emptied the list.
  for (; list->name; list++) znFreeClass(list->name);
}

void znOOP_loadModule(const char *shortname, const znClassListEntry *list) {
  znLc_log("Zenthra - Loading library: %s\n", shortname);
  // Has to come before registration, because znOOP_Init sets up the random generator, the log and
  // the exit handler. Only the first load does the work.
  znOOP_Init(ZN_APPLICATION_NAME);
  znOOP_registerClassList(list);
}

// At process exit a library's terminator runs before the exit handlers that
// its initialiser registered, so the first unload hook runs the engine
// clean-up while every library is still mapped. A library closed while the
// process runs only frees its own classes.
void znOOP_unloadModule(const char *shortname, const znClassListEntry *list) {
  if (runtimeUnloads == 0) znOOP_CleanUp();
  znLc_log("Zenthra - Freeing library: %s\n", shortname);
  znOOP_freeClassList(list);
}

// A counter rather than a flag, so unloads may nest. Each call needs a matching
// znOOP_endRuntimeUnload, or the exit-time clean-up in znOOP_unloadModule is skipped.
void znOOP_beginRuntimeUnload(void) { runtimeUnloads++; }
void znOOP_endRuntimeUnload(void) { runtimeUnloads--; }

void znOOP_znVirtualFuncHandler(znBaseClass *object) {
  const char *msg = znCu_fmtMsg(
      "znOOP -> Error: Trying to call a virtual function member for class: %s\n",
      zn::className(object));
  zn_assert(0, msg);
  zn_abort(msg);
}

// Only logs and returns 0, so the caller carries on with 0 as the method's result, unlike the
// virtual function handler, which aborts.
int znOOP_HandleNullFuncPtr(znBaseClass *object, const char *method) {
  znLc_log("znOOP -> Error: Trying to call an uninitialized (NULL) function member: [%s] for "
           "class: [%s]\n",
           method, zn::className(object));
  znLc_log("znOOP -> Hint: Probably a missed ZN_OVERRIDE_METHOD in the classInit function\n");
  return 0;
}
