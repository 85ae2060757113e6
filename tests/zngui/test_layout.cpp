// The layout framework (defaults, parent widget, margins, addWidget and
// ownership, abstract operations) and the layout elements: the widget
// element's size rules and widget handling, the spring element's axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitest.h"
#include "testclasses.h"

using namespace zntest;

namespace {

znLayout *asLayout(tstLayout *l) { return l; }
znLayoutElement *asElement(znWidgetElement *e) { return e; }
znLayoutElement *asElement(znSpringElement *e) { return e; }

tstProbeWidget *probe(const char *name) {
  tstProbeWidget *w = tstProbeWidget_ctor(nullptr, 1);
  ZN_CALL(static_cast<znObject *>(w), setName, name);
  return w;
}

}  // namespace

TEST(Layout, ValuesAtCreationAndTheParentWidgetSetOnce) {
  tstLayout *t = tstLayout_ctor(nullptr, 1);
  znLayout *l = t;
  EXPECT_EQ(ZN_CALL(l, getMargin), 0);
  EXPECT_EQ(ZN_CALL(l, getSpacing), 2);
  znMargins m = ZN_CALL(l, getContentMargin);
  EXPECT_EQ(m.left | m.top | m.right | m.bottom, 0);
  EXPECT_EQ(ZN_CALL(l, getParentWidget), nullptr);
  znWidget *a = widget(0, 0, 10, 10), *b = widget(0, 0, 10, 10);
  ZN_CALL(l, setParentWidget, a);
  ZN_CALL(l, setParentWidget, b);
  EXPECT_EQ(ZN_CALL(l, getParentWidget), a);
  const znMargins cm{1, 2, 3, 4};
  ZN_CALL(l, setContentMargin, &cm);
  m = ZN_CALL(l, getContentMargin);
  EXPECT_EQ(std::vector<int>({m.left, m.top, m.right, m.bottom}), std::vector<int>({1, 2, 3, 4}));
  zn::unRef(l);
  zn::unRef(a);
  zn::unRef(b);
}

// Margin and spacing mark the parent widget; content margins mark nothing.
TEST(Layout, MarginAndSpacingInvalidateTheParentWidget) {
  tstLayout *free = tstLayout_ctor(nullptr, 1);
  ZN_CALL(asLayout(free), setMargin, 4);
  EXPECT_EQ(ZN_CALL(asLayout(free), getMargin), 4);
  zn::unRef(free);
  znWidget *w = widget(0, 0, 10, 10);
  tstLayout *l = tstLayout_ctor(nullptr, 1);
  ZN_CALL(w, setLayout, l);
  ZN_CALL(w, validate);
  const znMargins cm{0, 5, 0, 0};
  ZN_CALL(asLayout(l), setContentMargin, &cm);
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  ZN_CALL(asLayout(l), setMargin, 3);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  ZN_CALL(w, validate);
  ZN_CALL(asLayout(l), setSpacing, 7);
  EXPECT_EQ(ZN_CALL(asLayout(l), getSpacing), 7);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  zn::unRef(w);
}

// addWidget before the layout has a parent widget leaves the widget outside
// the tree; after setLayout it becomes the widget's child and marks it.
TEST(Layout, AddWidgetParentsToTheParentWidget) {
  tstLayout *l = tstLayout_ctor(nullptr, 1);
  znWidget *early = widget(0, 0, 5, 5);
  ZN_CALL(asLayout(l), addWidget, early);
  EXPECT_EQ(early->parent, nullptr);
  znWidget *w = widget(0, 0, 10, 10);
  ZN_CALL(w, setLayout, l);
  ZN_CALL(w, validate);
  znWidget *late = widget(0, 0, 5, 5);
  ZN_CALL(asLayout(l), addWidget, late);
  EXPECT_EQ(late->parent, w);
  EXPECT_EQ(late->refcnt, 2);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  ASSERT_EQ(ZN_CALL(asLayout(l), getCount), 2u);
  auto *e = static_cast<znWidgetElement *>(ZN_CALL(asLayout(l), getElementAt, 1));
  EXPECT_STREQ(zn::className(e), "znWidgetElement");
  EXPECT_EQ(ZN_CALL(e, getWidget), late);
  EXPECT_EQ(ZN_CALL(asLayout(l), getElementAt, 2), nullptr);
  // removeElementAt hands the element back; its widget stays where it was.
  EXPECT_EQ(ZN_CALL(asLayout(l), removeElementAt, 5), nullptr);
  EXPECT_EQ(ZN_CALL(asLayout(l), removeElementAt, 1), asElement(e));
  EXPECT_EQ(ZN_CALL(asLayout(l), getCount), 1u);
  EXPECT_EQ(late->parent, w);
  zn::unRef(e);  // detaches and releases late
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(w), getChildCount), 0);
  zn::unRef(w);
}

// The widget owns its layout, the layout its elements, each widget element
// its widget: destroying the widget detaches and ends the laid-out widgets.
TEST(Layout, OwnershipEndsWithTheWidget) {
  tstProbeWidget_log().clear();
  znWidget *w = widget(0, 0, 10, 10);
  tstLayout *l = tstLayout_ctor(nullptr, 1);
  ZN_CALL(w, setLayout, l);
  tstProbeWidget *kept = probe("kept");
  zn::ref(kept);  // the test keeps this one
  ZN_CALL(asLayout(l), addWidget, kept);
  ZN_CALL(asLayout(l), addWidget, probe("gone"));
  tstLayout *nested = tstLayout_ctor(nullptr, 1);
  ZN_CALL(asLayout(nested), setParentWidget, w);
  ZN_CALL(asLayout(nested), addWidget, probe("nested"));
  ZN_CALL(asLayout(l), addElement, nested);
  zn::unRef(w);
  EXPECT_EQ(tstProbeWidget_log(), (std::vector<std::string>{"gone.destroy", "nested.destroy"}));
  EXPECT_EQ(kept->parent, nullptr);
  EXPECT_EQ(kept->refcnt, 2);
  zn::unRef(kept);
  EXPECT_EQ(tstProbeWidget_log().back(), "kept.destroy");
}

TEST(LayoutDeathTest, AbstractOperationsStop) {
  znLayout *l = znLayout_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(l, getCount),
               "znOOP -> Error: Trying to call a virtual function member for class: znLayout");
  EXPECT_DEATH(ZN_CALL(static_cast<znLayoutElement *>(l), getPreferredSize),
               "virtual function member for class: znLayout");
  znLayoutElement *e = znLayoutElement_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(e, getRect), "virtual function member for class: znLayoutElement");
  zn::unRef(e);
  zn::unRef(l);
}

// The widget element's sizes: preferred raised to the layout's, a negative
// component answered by the preferred minimum size, then clamped; minimum
// raised to the widget's minimum; maximum the layout's or the widget's.
TEST(WidgetElement, SizeRules) {
  struct Case {
    const char *name;
    znSize min, max;
    int ownPref;
    znSize pref;
    int ownPrefMin;
    znSize prefMin;
    bool layout;
    znSize lmin, lpref, lmax;
    const char *wantMin, *wantPref, *wantMax;
  } cases[] = {
      {"plain", {1, 1}, {65535, 65535}, 0, {}, 0, {}, false, {}, {}, {}, "(1, 1)", "(65535, 65535)",
       "(65535, 65535)"},
      {"maximum", {1, 1}, {200, 30}, 0, {}, 0, {}, false, {}, {}, {}, "(1, 1)", "(200, 30)", "(200, 30)"},
      {"invalid preferred", {7, 7}, {100, 100}, 1, {-1, 10}, 0, {}, false, {}, {}, {}, "(7, 7)",
       "(7, 7)", "(100, 100)"},
      {"invalid: preferred minimum", {7, 7}, {100, 100}, 1, {5, -3}, 1, {2, 90}, false, {}, {}, {},
       "(7, 90)", "(2, 90)", "(100, 100)"},
      {"minimum over preferred minimum", {50, 50}, {100, 100}, 0, {}, 1, {10, 10}, false, {}, {}, {},
       "(50, 50)", "(100, 100)", "(100, 100)"},
      {"clamped", {10, 10}, {200, 200}, 1, {300, 5}, 0, {}, false, {}, {}, {}, "(10, 10)",
       "(200, 10)", "(200, 200)"},
      {"minimum above maximum", {80, 80}, {40, 40}, 1, {60, 60}, 0, {}, false, {}, {}, {}, "(80, 80)",
       "(40, 40)", "(40, 40)"},
      {"layout raises", {1, 1}, {500, 500}, 1, {5, 50}, 0, {}, true, {3, 30}, {40, 2}, {90, 80},
       "(3, 30)", "(40, 50)", "(90, 80)"},
      {"layout minimum raised", {20, 1}, {500, 500}, 0, {}, 0, {}, true, {3, 30}, {40, 2}, {90, 80},
       "(20, 30)", "(40, 2)", "(90, 80)"},
      {"negative layout preferred", {9, 9}, {500, 500}, 1, {-5, -5}, 0, {}, true, {0, 0}, {-1, 4},
       {90, 80}, "(9, 9)", "(9, 9)", "(90, 80)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    tstProbeWidget *w = probe("w");
    znWidget *base = w;
    ZN_CALL(base, setMinimumSize, c.min);
    ZN_CALL(base, setMaximumSize, c.max);
    w->ownPreferred = c.ownPref;
    w->preferred = c.pref;
    w->ownPreferredMinimum = c.ownPrefMin;
    w->preferredMinimum = c.prefMin;
    if (c.layout) {
      tstLayout *l = tstLayout_ctor(nullptr, 1);
      l->min = c.lmin;
      l->pref = c.lpref;
      l->max = c.lmax;
      ZN_CALL(base, setLayout, l);
    }
    znWidgetElement *e = znWidgetElement_ctor(nullptr, 1);
    ZN_CALL(e, setWidget, base);
    EXPECT_EQ(str(ZN_CALL(asElement(e), getMinimumSize)), c.wantMin);
    EXPECT_EQ(str(ZN_CALL(asElement(e), getPreferredSize)), c.wantPref);
    EXPECT_EQ(str(ZN_CALL(asElement(e), getMaximumSize)), c.wantMax);
    zn::unRef(e);  // takes the widget along
  }
}

TEST(WidgetElement, WithoutAWidget) {
  znWidgetElement *e = znWidgetElement_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(e, getWidget), nullptr);
  for (znSize s : {ZN_CALL(asElement(e), getPreferredSize), ZN_CALL(asElement(e), getMinimumSize),
                   ZN_CALL(asElement(e), getMaximumSize)})
    EXPECT_EQ(str(s), "(0, 0)");
  znRect r{1, 2, 3, 4};
  ZN_CALL(asElement(e), setRect, &r);
  EXPECT_EQ(str(ZN_CALL(asElement(e), getRect)), "(0, 0, 0, 0)");
  zn::unRef(e);
}

// setRect goes to the widget unclamped; getRect answers the widget's rect.
TEST(WidgetElement, PlacesItsWidget) {
  znWidget *w = widget(0, 0, 10, 10);
  ZN_CALL(w, setMaximumSize, znSize{20, 20});
  znWidgetElement *e = znWidgetElement_ctor(nullptr, 1);
  ZN_CALL(e, setWidget, w);
  SignalRecorder rec;
  listenWidget(rec, w, "w");
  znRect r{5, 6, 300, 400};
  ZN_CALL(asElement(e), setRect, &r);
  EXPECT_EQ(str(ZN_CALL(asElement(e), getRect)), "(5, 6, 300, 400)");
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"w.move 11 w 5,6", "w.resize 12 w 300x400"}));
  zn::unRef(e);
}

// setWidget references the widget and watches its "destroyed": a widget
// ended elsewhere is forgotten, not released again.
TEST(WidgetElement, WatchesASetWidget) {
  znWidget *parent = widget(0, 0, 50, 50);
  znWidget *w = widget(0, 0, 10, 10, parent);
  znWidgetElement *e = znWidgetElement_ctor(nullptr, 1);
  zn::ref(e);
  ZN_CALL(e, setWidget, w);
  EXPECT_EQ(w->refcnt, 3);
  ZN_CALL(static_cast<znRoot *>(parent), deleteChild, w);
  EXPECT_EQ(w->refcnt, 2);
  zn::unRef(w);  // the element's reference was the last one
  EXPECT_EQ(ZN_CALL(e, getWidget), nullptr);
  EXPECT_EQ(e->refcnt, 2);
  zn::unRef(e);
  zn::unRef(parent);
}

TEST(WidgetElementDeathTest, ProgrammingErrors) {
  znWidgetElement *e = znWidgetElement_ctor(nullptr, 1);
  znWidget *w = znWidget_ctor(nullptr, 1), *other = znWidget_ctor(nullptr, 1);
  ZN_CALL(e, setWidget, w);
  EXPECT_DEATH(ZN_CALL(e, setWidget, other),
               "znWidgetElement::setWidget - Try to replace an existent widget");
  EXPECT_DEATH(ZN_CALL(e, widgetDestroyed, other),
               "znWidgetElement::widgetDestroyed - Destroyed widget differ from owned widget");
  zn::unRef(other);
  zn::unRef(e);
}

// A spring's sizes lie along its layout's axis, read at every query.
TEST(SpringElement, SizesFollowTheLayoutAxis) {
  tstLayout *l = tstLayout_ctor(nullptr, 1);
  znSpringElement *s = znSpringElement_ctor(nullptr, 1);
  EXPECT_EQ(s->parentlayout, nullptr);
  EXPECT_EQ(s->minsize, 65535);
  EXPECT_EQ(s->maxsize, 65535);
  ZN_CALL(s, setParentLayout, reinterpret_cast<znBoxLayout *>(l));
  struct Case {
    int orientation, min, max;
    const char *pref, *minimum;
  } cases[] = {
      {1, 8, 8, "(0, 8)", "(0, 8)"},               // a spacing in a vertical layout
      {0, 0, 65535, "(65535, 0)", "(0, 0)"},       // a stretch in a horizontal one
      {0, 1, 65535, "(65535, 0)", "(1, 0)"},
      {2, 3, 4, "(0, 4)", "(0, 3)"},               // any other value is vertical
  };
  for (const Case &c : cases) {
    l->orientation = c.orientation;
    ZN_CALL(s, setMinSize, c.min);
    ZN_CALL(s, setMaxSize, c.max);
    EXPECT_EQ(str(ZN_CALL(asElement(s), getPreferredSize)), c.pref);
    EXPECT_EQ(str(ZN_CALL(asElement(s), getMinimumSize)), c.minimum);
    EXPECT_EQ(str(ZN_CALL(asElement(s), getMaximumSize)), c.pref);
  }
  znRect r{1, 2, 3, 4};
  ZN_CALL(asElement(s), setRect, &r);
  EXPECT_EQ(str(ZN_CALL(asElement(s), getRect)), "(0, 0, 0, 0)");
  ZN_CALL(asLayout(l), addElement, asElement(s));  // the layout takes it over
  zn::unRef(l);
}

// A spring without a parent layout stops with a message instead of reading
// through none.
TEST(SpringElementDeathTest, SizesNeedAParentLayout) {
  znSpringElement *s = znSpringElement_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(asElement(s), getPreferredSize),
               "znSpringElement::getPreferredSize - No parent layout");
  EXPECT_DEATH(ZN_CALL(asElement(s), getMinimumSize),
               "znSpringElement::getMinimumSize - No parent layout");
  EXPECT_DEATH(ZN_CALL(asElement(s), getMaximumSize),
               "znSpringElement::getPreferredSize - No parent layout");
  zn::unRef(s);
}
