/*
 * Answers a box layout's size queries for a gap that has length along the layout's axis and no
 * thickness across it. Preferred and maximum size come from maxsize, the minimum from minsize, and
 * along turns the length to the parent's orientation. setParentLayout has to be called before a
 * size is asked for.
 */
#include "zngui/znspringelement.h"

#include "zngui/znlayout.h"

ZN_DEFINE_CLASS(znSpringElement)

// The box layout's first entries after znLayout's: the spring reads the
// orientation through them.
struct znSpringBoxAxis_VT : znLayout_VT {
  // Entry order matters: these two must match the box layout's table, or getOrientation would call
  // another function.
  void (*setOrientation)(znLayout *o, int32_t orientation);
  int32_t (*getOrientation)(znLayout *o);
};

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znLayoutElement, create, b)) return 0;
  auto *o = static_cast<znSpringElement *>(b);
  o->parentlayout = nullptr;
  o->minsize = 65535;
  o->maxsize = 65535;
  return 1;
}

// (length, 0) along a horizontal layout, (0, length) along a vertical one.
static znSize along(znSpringElement *o, int32_t length, const char *missing) {
  ZN_ASSERT(o->parentlayout, missing);
  // The cast keeps the address, so the box layout has to begin with its znLayout part.
  auto *l = reinterpret_cast<znLayout *>(o->parentlayout);
  int32_t orientation = static_cast<znSpringBoxAxis_VT *>(zn::vt(l))->getOrientation(l);
  return orientation == 0 ? znSize{length, 0} : znSize{0, length};
}

static znSize getPreferredSize(znLayoutElement *b) {
  auto *o = static_cast<znSpringElement *>(b);
  return along(o, o->maxsize, "znSpringElement::getPreferredSize - No parent layout");
}

static znSize getMinimumSize(znLayoutElement *b) {
  auto *o = static_cast<znSpringElement *>(b);
  return along(o, o->minsize, "znSpringElement::getMinimumSize - No parent layout");
}

// Goes through the table, so a replaced getPreferredSize changes the maximum as well.
static znSize getMaximumSize(znLayoutElement *b) { return ZN_CALL(b, getPreferredSize); }
// The place a layout gives is dropped, and getRect stays empty.
static void setRect(znLayoutElement *, const znRect *) {}
static znRect getRect(znLayoutElement *) { return znRect{0, 0, 0, 0}; }

static void setParentLayout(znSpringElement *o, znBoxLayout *layout) { o->parentlayout = layout; }
static void setMinSize(znSpringElement *o, int32_t length) { o->minsize = length; }
static void setMaxSize(znSpringElement *o, int32_t length) { o->maxsize = length; }

static void install(znSpringElement_VT *vt, znSpringElement_CT *) {
  vt->create = create;
  vt->getPreferredSize = getPreferredSize;
  vt->getMinimumSize = getMinimumSize;
  vt->getMaximumSize = getMaximumSize;
  vt->setRect = setRect;
  vt->getRect = getRect;
  vt->setParentLayout = setParentLayout;
  vt->setMinSize = setMinSize;
  vt->setMaxSize = setMaxSize;
}
