/*
 * Manages what a tab owns, its text copy and image reference, through create, init, clone and
 * destroy, and orders tabs by id alone. A clone therefore equals its source, so a list of copies
 * can still be searched with either.
 */
#include "zngui/zntabbaritem.h"

#include "zncore/znutility.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znTabBarItem)

// A copy of its own, with one reference.
static znString *copyOf(znString *text) {
  znString *copy = text ? zn::duplicate(text) : nullptr;
  // One release has to free the copy, whatever count the duplicate came with.
  if (copy) copy->refcnt = 1;
  return copy;
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znTabBarItem *>(b);
  o->id = znCu_genUniqueId();
  o->text = nullptr;
  o->image = nullptr;
  o->rect = znRect{0, 0, 0, 0};
  return 1;
}

// The copy keeps the id; it owns its own text and a reference on the image.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *d = static_cast<znTabBarItem *>(dst);
  // The base clone leaves the source's text pointer here; without a copy both items would release
  // one string.
  d->text = copyOf(d->text);
  if (d->image) zn::ref(d->image);
  return dst;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znTabBarItem *>(b);
  zn::releaseField(o->text);
  zn::releaseField(o->image);
  ZN_SUPER(znBaseClass, destroy, b);
}

static uint32_t idOf(znBaseClass *b) { return static_cast<znTabBarItem *>(b)->id; }
static int isEqual(znBaseClass *a, znBaseClass *b) { return idOf(a) == idOf(b) ? 1 : 0; }
static int isLess(znBaseClass *a, znBaseClass *b) { return idOf(a) < idOf(b) ? 1 : 0; }
static int isMajor(znBaseClass *a, znBaseClass *b) { return idOf(a) > idOf(b) ? 1 : 0; }

static int init(znTabBarItem *o, znString *text, znImage *image) {
  // This is the base class's create, not this one's, so the id given at creation stays.
  ZN_SUPER(znBaseClass, create, o);
  // The new text is copied and the new image referenced before the old ones are released, so the
  // item's own may be passed in.
  znString *copy = copyOf(text);
  zn::releaseField(o->text);
  o->text = copy;
  if (image) zn::ref(image);
  zn::releaseField(o->image);
  o->image = image;
  return 1;
}

static void install(znTabBarItem_VT *vt, znTabBarItem_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->isEqual = isEqual;
  vt->isLess = isLess;
  vt->isMajor = isMajor;
  vt->destroy = destroy;
  vt->init = init;
}
