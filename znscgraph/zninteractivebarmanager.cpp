/*
 * Shows the tool bar that belongs to the running interactor or else to the selected shapes. Two
 * maps shared by the whole class lead from a class name to the name of a bar class, and the bar is
 * then made from that name. interactorStarted looks in the first map and shapeSelectionChanged in
 * the second, to which interactorFinished also turns. classInit makes the maps, so it must run
 * before a bar class is registered or looked up.
 */
#include "znscgraph/zninteractivebarmanager.h"

#include "zngui/znwidgetelement.h"
#include "znscgraph/zniamanager.h"
#include "znscgraph/znscenemanager.h"
#include "znscgraph/znshapemanager.h"
#include "znscgraph/znstringstringmap.h"

ZN_DEFINE_CLASS(znInteractiveBarManager)

static znInteractiveBarManager *_ibarmaninst_ = nullptr;
static znStringStringMap *_ibariamap = nullptr;   // interactor class -> bar class
static znStringStringMap *_ibarshpmap = nullptr;  // shape class -> bar class

static int create(znBaseClass *b) {
  // Checked before anything is built, as a second instance would take over the static pointer.
  ZN_ASSERT(!_ibarmaninst_, "znInteractiveBarManager::create - cannot instantiate more than one instance");
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znInteractiveBarManager *>(b);
  _ibarmaninst_ = o;
  o->shapeManager = nullptr;
  o->layout = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(o, setLayout, o->layout);
  ZN_CALL(o->layout, setMargin, 0);
  ZN_CALL(o->layout, setSpacing, 0);
  // Asks for a height of 40 whether or not a bar is shown; the 0 sets no lower limit on the width.
  ZN_CALL(o, setMinimumSize, znSize{0, 40});
  return 1;
}

static void destroy(znBaseClass *b) {
  // Clearing the pointer lets another manager be created later and makes getInstance assert until
  // then.
  if (_ibarmaninst_ == b) _ibarmaninst_ = nullptr;
  ZN_SUPER(znWidget, destroy, b);
}

static void setShapeManager(znInteractiveBarManager *o, znShapeManager *m) { o->shapeManager = m; }
static znShapeManager *getShapeManager(znInteractiveBarManager *o) { return o->shapeManager; }

// Removes element 0 until the layout returns none, so it empties the layout however many elements
// it holds. The reference to each removed element is given up here.
static void removeCurrentBar(znInteractiveBarManager *o) {
  while (znLayoutElement *e = ZN_CALL(o->layout, removeElementAt, 0)) zn::unRef(e);
}

static znWidget *getCurrentBar(znInteractiveBarManager *o) {
  auto *e = zn::as<znWidgetElement>(ZN_CALL(o->layout, getElementAt, 0));
  return e ? e->widget : nullptr;
}

static znString *key(const char *name) {
  return zn::ops<znString>()->newString(znStringClass_Instance(), name);
}

// The bar class registered for a class name, or none.
static const char *barClassOf(znStringStringMap *map, const char *name) {
  auto *v = static_cast<znString *>(ZN_CALL(static_cast<znMap *>(map), findValue, key(name)));
  return v ? ZN_CALL(v, get) : nullptr;
}

// A bar made by name is shown; a class that makes no widget shows none.
static void showBar(znInteractiveBarManager *o, const char *barClass) {
  znBaseClass *made = znNewFromName(barClass);
  if (!made) return;
  // The name was registered as plain text and can belong to any class, so the type is checked
  // before the cast to znWidget. An object of another type is released at once.
  if (!zn::isA(made, "znWidget")) {
    zn::unRef(made);
    return;
  }
  ZN_CALL(o->layout, addWidget, static_cast<znWidget *>(made));
}

static znSceneManager *scene(const char *message) {
  znSceneManager *s = zn::sceneManager();
  ZN_ASSERT(s, message);
  return s;
}

static void interactorStarted(znInteractiveBarManager *o) {
  znSceneManager *s = scene("znInteractiveBarManager::interactorStarted - scene manager is null");
  // Comes before the lookup, so an interactor with no registered bar leaves the space empty
  // instead of keeping the bar of the selected shape.
  ZN_CALL(o, removeCurrentBar);
  znInteractor *i = ZN_CALL(s->iaManager, getCurInteractor);
  if (!i) return;
  if (const char *bar = barClassOf(_ibariamap, zn::className(i))) showBar(o, bar);
}

static void interactorFinished(znInteractiveBarManager *o) {
  // Removed here because shapeSelectionChanged can return without touching the bar, for instance
  // when the interactor has just ended and is still current.
  ZN_CALL(o, removeCurrentBar);
  ZN_CALL(o, shapeSelectionChanged);
}

// A running interactor keeps its bar: one that is not persistent and
// neither closed nor cancelled (also one that has just ended).
static void shapeSelectionChanged(znInteractiveBarManager *o) {
  znSceneManager *s = scene("znInteractiveBarManager::shapeSelectionChanged - scene manager is null");
  if (znInteractor *i = ZN_CALL(s->iaManager, getCurInteractor)) {
    const int32_t state = ZN_CALL(i, getState);
    if (!ZN_CALL(i, isPersistent) && state != ZN_IA_CLOSED && state != ZN_IA_CANCELLED) return;
  }
  znListItem *first = s->shapeManager->selection->head;
  if (!first) {
    ZN_CALL(o, removeCurrentBar);
    return;
  }
  const char *shapeClass = zn::className(static_cast<znBaseClass *>(first->data));
  // A shape bar needs a selection of a single class: two shapes of one class and a third of
  // another show none. Names are compared exactly, so a derived class counts as different.
  for (znListItem *it = first->next; it; it = it->next)
    if (strcmp(zn::className(static_cast<znBaseClass *>(it->data)), shapeClass) != 0) {
      ZN_CALL(o, removeCurrentBar);
      return;
    }
  const char *bar = barClassOf(_ibarshpmap, shapeClass);
  znWidget *shown = ZN_CALL(o, getCurrentBar);
  // The right bar is already there and is kept, so going from one shape to another of the same
  // class does not rebuild it. With no bar registered the test fails, and the old bar is removed
  // below.
  if (shown && bar && strcmp(zn::className(shown), bar) == 0) return;
  ZN_CALL(o, removeCurrentBar);
  if (bar) showBar(o, bar);
}

static int addBarClass(znStringStringMap *map, const char *name, const char *barClass) {
  znMap *m = map;
  znString *k = key(name);
  // The first registration wins: a second one for the same name returns 0 and leaves the map as it
  // was.
  if (ZN_CALL(m, find, k)) return 0;
  znString *value = znString_ctor(nullptr, 1);
  ZN_CALL(value, set, barClass);
  ZN_CALL(m, pushBack, k, value);
  zn::unRef(value);
  return 1;
}

static int addInteractoBarClass(znClass *, const char *interactorClassName, const char *barClassName) {
  return addBarClass(_ibariamap, interactorClassName, barClassName);
}

static int addShapeBarClass(znClass *, const char *shapeClassName, const char *barClassName) {
  return addBarClass(_ibarshpmap, shapeClassName, barClassName);
}

static znInteractiveBarManager *getInstance(znClass *) {
  // Does not create the manager; one must have been created before and still be alive.
  ZN_ASSERT(_ibarmaninst_, "znInteractiveBarManager::getInstance - null instance");
  return _ibarmaninst_;
}

static void classInit(znClass *) {
  _ibariamap = znStringStringMap_ctor(nullptr, 1);
  _ibarshpmap = znStringStringMap_ctor(nullptr, 1);
}

static void classDestroy(znBaseClass *) {
  // The maps belong to the class, so they are released here and not in destroy; registrations
  // outlive a single manager.
  zn::releaseField(_ibariamap);
  zn::releaseField(_ibarshpmap);
  _ibarmaninst_ = nullptr;
}

static void install(znInteractiveBarManager_VT *vt, znInteractiveBarManager_CT *ct) {
  vt->create = create;
  vt->destroy = destroy;
  vt->interactorStarted = interactorStarted;
  vt->interactorFinished = interactorFinished;
  vt->setShapeManager = setShapeManager;
  vt->getShapeManager = getShapeManager;
  vt->removeCurrentBar = removeCurrentBar;
  vt->getCurrentBar = getCurrentBar;
  vt->shapeSelectionChanged = shapeSelectionChanged;
  // These go into the class table, not the object's, so bar classes can be registered before a
  // manager exists.
  ct->classInit = classInit;
  ct->classDestroy = classDestroy;
  ct->getInstance = getInstance;
  ct->addInteractoBarClass = addInteractoBarClass;
  ct->addShapeBarClass = addShapeBarClass;
}
