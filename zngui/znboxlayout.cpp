/*
 * Places a row or column of elements inside a rectangle. The three size methods total the
 * elements' own sizes through one shared helper, and setRect compares the room it is given with
 * those totals to choose which two sizes to blend between. It applies one blend factor to all the
 * elements while a running position moves along the axis. Springs go into the same list, so they
 * take part in the same arithmetic.
 */
#include "zngui/znboxlayout.h"

#include "zngui/znelementlist.h"
#include "zngui/znspringelement.h"

ZN_DEFINE_CLASS(znBoxLayout)

using List = zn::elements::Level<znBoxLayout, &znBoxLayout::elements>;

static int create(znBaseClass *b) {
  if (!List::create(b)) return 0;
  static_cast<znBoxLayout *>(b)->orientation = 0;
  return 1;
}

static bool horizontal(znBoxLayout *o) { return o->orientation == 0; }

// Orientation swaps the two roles: a size of 30 x 80 has main length 30 in a horizontal box and 80
// in a vertical one.
static int32_t mainOf(znBoxLayout *o, znSize s) { return horizontal(o) ? s.w : s.h; }
static int32_t crossOf(znBoxLayout *o, znSize s) { return horizontal(o) ? s.h : s.w; }

// kind 0 minimum, 1 preferred, 2 maximum; any other kind counts (0, 0).
static znSize sizeOf(znLayoutElement *e, int kind) {
  switch (kind) {
    case 0: return ZN_CALL(e, getMinimumSize);
    case 1: return ZN_CALL(e, getPreferredSize);
    case 2: return ZN_CALL(e, getMaximumSize);
    default: return znSize{0, 0};
  }
}

// The lengths summed along the main axis with the spacing between elements,
// the largest cross extent across it.
static znSize znBoxLayout_calcSize(znBoxLayout *o, int kind) {
  int32_t main = 0, cross = 0;
  zn::elements::each<znLayoutElement>(o->elements, [&](znLayoutElement *e) {
    znSize s = sizeOf(e, kind);
    // Spacing is added after every element, so one is taken back below: lengths 30 and 50 with
    // spacing 5 give 35 + 55 - 5 = 85. The count test keeps an empty box at 0 instead of -5.
    main += mainOf(o, s) + o->spacing;
    if (crossOf(o, s) > cross) cross = crossOf(o, s);
  });
  if (o->elements->count > 0) main -= o->spacing;
  return horizontal(o) ? znSize{main, cross} : znSize{cross, main};
}

static znSize getMinimumSize(znLayoutElement *o) {
  return znBoxLayout_calcSize(static_cast<znBoxLayout *>(o), 0);
}
static znSize getPreferredSize(znLayoutElement *o) {
  return znBoxLayout_calcSize(static_cast<znBoxLayout *>(o), 1);
}
static znSize getMaximumSize(znLayoutElement *o) {
  return znBoxLayout_calcSize(static_cast<znBoxLayout *>(o), 2);
}

// The interpolation step: (A - low) / (high - low), or A - low over 1 when
// both ends meet, in double precision rounded to single.
static float stepOf(int32_t a, int32_t low, int32_t high) {
  int32_t d = high - low;
  double num = (double)(float)(a - low);
  return (float)(num / (d != 0 ? (double)d : 1.0));
}

// from + (to - from) * t in single precision, truncated.
static int32_t lerpLength(int32_t from, int32_t to, float t) {
  float span = (float)(to - from) * t;
  return (int32_t)(span + (float)from);
}

static void setRect(znLayoutElement *b, const znRect *rect) {
  auto *o = static_cast<znBoxLayout *>(b);
  bool hor = horizontal(o);
  int32_t a = hor ? rect->w : rect->h;
  int32_t p = hor ? rect->x : rect->y;
  int32_t crossorigin = hor ? rect->y : rect->x;
  int32_t crossextent = hor ? rect->h : rect->w;
  int32_t mn = mainOf(o, ZN_CALL(b, getMinimumSize));
  int32_t pref = mainOf(o, ZN_CALL(b, getPreferredSize));
  int32_t mx = mainOf(o, ZN_CALL(b, getMaximumSize));
  // Both totals contain the same spacing, so it cancels out of the factor. With totals 100 and
  // 200, a room of 150 gives t = 0.5, and an element of minimum 40 and preferred 90 gets 65. At or
  // below the minimum total, elements keep their minimum lengths even if they run past the
  // rectangle.
  int regime = a <= mn ? 1 : (a <= pref ? 2 : 3);
  float t = regime == 2 ? stepOf(a, mn, pref) : regime == 3 ? stepOf(a, pref, mx) : 0.0f;
  zn::elements::each<znLayoutElement>(o->elements, [&](znLayoutElement *e) {
    int32_t len;
    if (regime == 1) {
      len = mainOf(o, ZN_CALL(e, getMinimumSize));
    } else if (regime == 2) {
      len = lerpLength(mainOf(o, ZN_CALL(e, getMinimumSize)),
                       mainOf(o, ZN_CALL(e, getPreferredSize)), t);
    } else {
      len = lerpLength(mainOf(o, ZN_CALL(e, getPreferredSize)),
                       mainOf(o, ZN_CALL(e, getMaximumSize)), t);
    }
    znRect r = hor ? znRect{p, crossorigin, len, crossextent}
                   : znRect{crossorigin, p, crossextent, len};
    ZN_CALL(e, setRect, &r);
    // The lambda captures p by reference, so each element starts where the previous one ended plus
    // the spacing.
    p += len + o->spacing;
  });
}

static void setOrientation(znBoxLayout *o, int32_t orientation) { o->orientation = orientation; }
static int32_t getOrientation(znBoxLayout *o) { return o->orientation; }

static void insertSpring(znBoxLayout *o, int32_t minimum, int32_t maximum, int32_t index) {
  znSpringElement *spring = znSpringElement_ctor(nullptr, 1);
  int32_t n = (int32_t)ZN_CALL(o, getCount);
  ZN_CALL(spring, setParentLayout, o);
  ZN_CALL(spring, setMinSize, minimum);
  ZN_CALL(spring, setMaxSize, maximum);
  // The order of the tests matters: with no elements even -2 appends, because there is no item to
  // insert before. With three elements, 3 appends, 2 goes before the last and -2 is refused.
  if (index == -1 || n == 0 || index > n - 1) {
    ZN_CALL(o, addElement, spring);
  } else if (index < 0) {
    // No list has taken the spring on this path, so its reference is dropped here.
    zn::unRef(spring);
  } else {
    ZN_CALL(o->elements, insertPrev, ZN_CALL(o->elements, getItemAt, index), spring);
  }
}

static void insertSpacing(znBoxLayout *o, int32_t size, int32_t index) {
  ZN_CALL(o, insertSpring, size, size, index);
}

static void insertStretch(znBoxLayout *o, int32_t minimum, int32_t index) {
  // Above the preferred total, an element whose preferred and maximum lengths are equal does not
  // grow, which leaves the extra room to the wide-ranging spring.
  ZN_CALL(o, insertSpring, minimum, 65535, index);
}

static void install(znBoxLayout_VT *vt, znBoxLayout_CT *) {
  // Runs first so that the assignments below replace any entry it has also set.
  List::install(vt);
  vt->create = create;
  vt->getMinimumSize = getMinimumSize;
  vt->getPreferredSize = getPreferredSize;
  vt->getMaximumSize = getMaximumSize;
  vt->setRect = setRect;
  vt->setOrientation = setOrientation;
  vt->getOrientation = getOrientation;
  vt->insertSpring = insertSpring;
  vt->insertSpacing = insertSpacing;
  vt->insertStretch = insertStretch;
}
