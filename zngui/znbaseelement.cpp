/*
 * Keeps an item's text as a private copy and its image and font as shared references, all three
 * let go in destroy. The getters add no reference of their own.
 */
#include "zngui/znbaseelement.h"

#include "zngraphics/znfont.h"
#include "zngui/znguiapplication.h"
#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znBaseElement)

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  auto *o = static_cast<znBaseElement *>(b);
  o->text = znString_ctor(nullptr, 1);
  o->image = nullptr;
  o->font = nullptr;
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znBaseElement *>(b);
  zn::releaseField(o->text);
  zn::releaseField(o->image);
  zn::releaseField(o->font);
  ZN_SUPER(znObject, destroy, b);
}

static void setText(znBaseElement *o, znString *text) {
  znString *copy = text ? zn::duplicate(text) : nullptr;
  // The duplicate starts its own count at 1, the single reference this element later releases.
  // Copying before the release lets the caller pass the element's current text.
  if (copy) copy->refcnt = 1;
  zn::releaseField(o->text);
  o->text = copy;
}

static znString *getText(znBaseElement *o) { return o->text; }

// One rule for every referenced member: the object held changes nothing;
// another is referenced before the held one is released.
template <class K>
static void replace(K *&field, K *given) {
  if (field == given) return;
  if (given) zn::ref(given);
  zn::releaseField(field);
  field = given;
}

static void setImage(znBaseElement *o, znImage *image) { replace(o->image, image); }
static znImage *getImage(znBaseElement *o) { return o->image; }

static znFont *getFont(znBaseElement *o) {
  // The fallback is looked up on each call and not stored, so after setFont with null the item
  // follows the application font again.
  if (o->font) return o->font;
  return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getFont);
}

static void setFont(znBaseElement *o, znFont *font) { replace(o->font, font); }

static void install(znBaseElement_VT *vt, znBaseElement_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->setText = setText;
  vt->getText = getText;
  vt->setImage = setImage;
  vt->getImage = getImage;
  vt->getFont = getFont;
  vt->setFont = setFont;
}
