/*
 * Two classes for the tests, each made of static functions that an install overload puts into the
 * class's table. The functions receive a base pointer and cast it down to reach their own fields.
 * The layout keeps its elements in a pointer list and passes its rectangle on to them, while the
 * widget writes its hook calls to one log shared by the whole process. Both run the parent's
 * create before touching their own fields and the parent's destroy after their own work.
 */
#include "testclasses.h"

ZN_DEFINE_CLASS(tstLayout)

static znList *listOf(znPtrList *l) { return l; }

static int layoutCreate(znBaseClass *b) {
  if (!ZN_SUPER(znLayout, create, b)) return 0;
  auto *o = static_cast<tstLayout *>(b);
  o->elements = znPtrList_ctor(nullptr, 1);
  o->orientation = 0;
  o->pref = o->min = o->max = znSize{0, 0};
  o->placed = znRect{0, 0, 0, 0};
  o->placements = 0;
  return 1;
}

static void layoutDestroy(znBaseClass *b) {
  auto *o = static_cast<tstLayout *>(b);
  // Each round unlinks the head before dropping its reference, so the list never holds an element
  // that may already be gone.
  while (o->elements->head) {
    auto *e = static_cast<znLayoutElement *>(o->elements->head->data);
    ZN_CALL(listOf(o->elements), removeItem, o->elements->head);
    zn::unRef(e);
  }
  zn::releaseField(o->elements);
  ZN_SUPER(znLayout, destroy, b);
}

static tstLayout *self(znLayoutElement *e) { return static_cast<tstLayout *>(e); }
static znSize layoutPref(znLayoutElement *e) { return self(e)->pref; }
static znSize layoutMin(znLayoutElement *e) { return self(e)->min; }
static znSize layoutMax(znLayoutElement *e) { return self(e)->max; }

// With three elements, one call raises placements by 1 and makes three setRect calls, all with the
// same r.
static void layoutSetRect(znLayoutElement *e, const znRect *r) {
  tstLayout *o = self(e);
  o->placed = *r;
  o->placements++;
  for (znListItem *it = o->elements->head; it; it = it->next)
    ZN_CALL(static_cast<znLayoutElement *>(it->data), setRect, r);
}

static znRect layoutGetRect(znLayoutElement *e) { return self(e)->placed; }

// Takes no reference of its own: the caller's passes to the layout, and layoutDestroy drops it.
static void addElement(znLayout *l, znLayoutElement *e) {
  ZN_CALL(listOf(static_cast<tstLayout *>(l)->elements), pushBack, e);
}

static znLayoutElement *getElementAt(znLayout *l, uint32_t i) {
  return static_cast<znLayoutElement *>(
      ZN_CALL(listOf(static_cast<tstLayout *>(l)->elements), getAt, (int32_t)i));
}

// The data is read before removeItem, after which the item is not used. There is no unRef here, so
// the layout's reference goes to the caller; an index without an item gives null.
static znLayoutElement *removeElementAt(znLayout *l, uint32_t i) {
  znList *list = listOf(static_cast<tstLayout *>(l)->elements);
  znListItem *item = ZN_CALL(list, getItemAt, (int32_t)i);
  if (!item) return nullptr;
  auto *e = static_cast<znLayoutElement *>(item->data);
  ZN_CALL(list, removeItem, item);
  return e;
}

static uint32_t getCount(znLayout *l) { return (uint32_t)static_cast<tstLayout *>(l)->elements->count; }
static void setOrientation(znLayout *l, int32_t v) { static_cast<tstLayout *>(l)->orientation = v; }
static int32_t getOrientation(znLayout *l) { return static_cast<tstLayout *>(l)->orientation; }

static void install(tstLayout_VT *vt, tstLayout_CT *) {
  vt->create = layoutCreate;
  vt->destroy = layoutDestroy;
  vt->getPreferredSize = layoutPref;
  vt->getMinimumSize = layoutMin;
  vt->getMaximumSize = layoutMax;
  vt->setRect = layoutSetRect;
  vt->getRect = layoutGetRect;
  vt->addElement = addElement;
  vt->getElementAt = getElementAt;
  vt->removeElementAt = removeElementAt;
  vt->getCount = getCount;
  vt->setOrientation = setOrientation;
  vt->getOrientation = getOrientation;
}

ZN_DEFINE_CLASS(tstProbeWidget)

std::vector<std::string> &tstProbeWidget_log() {
  // Built on the first call and kept until the process ends, so entries from one test remain for
  // the next unless the log is cleared.
  static std::vector<std::string> log;
  return log;
}

static void note(znWidget *w, const char *hook) {
  tstProbeWidget_log().push_back(std::string(ZN_CALL(static_cast<znObject *>(w), getName)) + "." + hook);
}

static int probeCreate(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<tstProbeWidget *>(b);
  // With both flags at 0 the sizes come from znWidget; storing a size without raising its flag
  // changes nothing.
  o->ownPreferred = o->ownPreferredMinimum = 0;
  o->preferred = o->preferredMinimum = znSize{0, 0};
  return 1;
}

static void probeDestroy(znBaseClass *b) {
  // Logged first, because note asks the widget for its name and needs it still intact.
  note(static_cast<znWidget *>(b), "destroy");
  ZN_SUPER(znWidget, destroy, b);
}

// Neither this hook nor probePaintBorder calls the parent's version, so they only log.
static void probePulse(znWidget *w) { note(w, "pulse"); }
static void probePaintBorder(znWidget *w, znPainter *) { note(w, "paintBorder"); }

static znSize probePreferred(znWidget *w) {
  auto *o = static_cast<tstProbeWidget *>(w);
  return o->ownPreferred ? o->preferred : ZN_SUPER(znWidget, getPreferredSize, w);
}

static znSize probePreferredMinimum(znWidget *w) {
  auto *o = static_cast<tstProbeWidget *>(w);
  return o->ownPreferredMinimum ? o->preferredMinimum : ZN_SUPER(znWidget, getPreferredMinimumSize, w);
}

static void install(tstProbeWidget_VT *vt, tstProbeWidget_CT *) {
  vt->getPreferredMinimumSize = probePreferredMinimum;
  vt->create = probeCreate;
  vt->destroy = probeDestroy;
  vt->pulse = probePulse;
  vt->paintBorder = probePaintBorder;
  vt->getPreferredSize = probePreferred;
}
