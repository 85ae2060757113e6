/*
 * Implements the part of a bitmap font that does not depend on where its glyphs come from: the
 * lifetime of the two strings, the line height and the spacings. Measuring, loading and drawing
 * are left abstract for a derived class, which also has to fill the glyph rectangles and the
 * height, both zero after create.
 */
#include "zngraphics/znfont.h"

ZN_DEFINE_CLASS(znFont)

// The layout that other code relies on.
static_assert(offsetof(znFont_VT, calcTextWidth) == 16 * sizeof(void *));

static int create(znBaseClass *b) {
  // A failed base create returns before either string is made, so there is nothing to release.
  if (!ZN_SUPER(znBaseClass, create, b)) return 0;
  auto *o = static_cast<znFont *>(b);
  memset(o->rects, 0, sizeof o->rects);
  o->height = 0;
  o->glyphspacing = 0;
  o->rowspacing = 0;
  o->path = znString_ctor(nullptr, 1);
  o->name = znString_ctor(nullptr, 1);
  return 1;
}

// The copy owns copies of the two strings.
static znBaseClass *clone(znBaseClass *b, znBaseClass *dst) {
  if (!ZN_SUPER(znBaseClass, clone, b, dst)) return nullptr;
  auto *o = static_cast<znFont *>(b);
  auto *d = static_cast<znFont *>(dst);
  d->path = o->path ? zn::duplicate(o->path) : nullptr;
  d->name = o->name ? zn::duplicate(o->name) : nullptr;
  // The new font is the sole owner, so its copies start at one reference whatever count the source
  // strings had.
  if (d->path) d->path->refcnt = 1;
  if (d->name) d->name->refcnt = 1;
  return dst;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znFont *>(b);
  if (o->path) zn::unRef(o->path);
  if (o->name) zn::unRef(o->name);
  o->path = o->name = nullptr;
  ZN_SUPER(znBaseClass, destroy, b);
}

static int getHeight(znFont *o) { return o->height; }
static void setRowSpacing(znFont *o, int s) { o->rowspacing = s; }
static int getRowSpacing(znFont *o) { return o->rowspacing; }
// Stored without a range check, so negative spacing is accepted.
static void setGlyphSpacing(znFont *o, int s) { o->glyphspacing = s; }
static int getGlyphSpacing(znFont *o) { return o->glyphspacing; }

static void install(znFont_VT *vt, znFont_CT *) {
  vt->create = create;
  vt->clone = clone;
  vt->destroy = destroy;
  ZN_ABSTRACT(vt, calcTextWidth);
  vt->getHeight = getHeight;
  ZN_ABSTRACT(vt, drawText);
  ZN_ABSTRACT(vt, load);
  ZN_ABSTRACT(vt, loadChars);
  ZN_ABSTRACT(vt, drawGlyph);
  vt->setRowSpacing = setRowSpacing;
  vt->getRowSpacing = getRowSpacing;
  vt->setGlyphSpacing = setGlyphSpacing;
  vt->getGlyphSpacing = getGlyphSpacing;
  ZN_ABSTRACT(vt, getGlyphWidth);
}
