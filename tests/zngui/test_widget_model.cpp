// znWidget's data model: the slot order other libraries copy, the values at
// creation, setRect's move-then-size protocol, hit testing and absolute
// positions over nested content origins, sizes, refit and laziness, and the
// palette, decorator and font rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitest.h"
#include "testclasses.h"

using namespace zntest;

namespace {

constexpr size_t slotOf(size_t offset) { return offset / sizeof(void *); }
#define SLOT(entry) {#entry, slotOf(offsetof(znWidget_VT, entry))}

struct Slot {
  const char *name;
  size_t index;
};

}  // namespace

// Each operation and signal at its index: subclasses in other libraries copy
// the table by slot.
TEST(WidgetModel, MethodTableSlotOrder) {
  const Slot slots[] = {
      SLOT(dispatchPaint), SLOT(paintChildren), SLOT(paint), SLOT(paintBorder),
      SLOT(dispatchPulse), SLOT(pulseChildren), SLOT(pulse), SLOT(getRect),
      SLOT(getContentRect), SLOT(setContentRect), SLOT(setRect), SLOT(isVisible),
      SLOT(setVisible), SLOT(isOpaque), SLOT(setOpaque), SLOT(setOpacity), SLOT(getOpacity),
      SLOT(isEnabled), SLOT(setEnabled), SLOT(isFocusable), SLOT(setFocusable),
      SLOT(haveInputFocus), SLOT(haveMouseFocus), SLOT(isActive), SLOT(requestActivate),
      SLOT(acceptDrag), SLOT(setAcceptDrag), SLOT(getPalette), SLOT(setPalette),
      SLOT(getDecorator), SLOT(setDecorator), SLOT(getFont), SLOT(setFont), SLOT(refit),
      SLOT(setWidth), SLOT(getWidth), SLOT(setHeight), SLOT(getHeight), SLOT(getSize),
      SLOT(setSize), SLOT(getPreferredSize), SLOT(getPreferredMinimumSize),
      SLOT(setMinimumSize), SLOT(getMinimumSize), SLOT(setMaximumSize), SLOT(getMaximumSize),
      SLOT(getAbsolutePos), SLOT(setPos), SLOT(getPos), SLOT(setPosX), SLOT(getPosX),
      SLOT(setPosY), SLOT(getPosY), SLOT(getWidgetAt), SLOT(requestFocus), SLOT(releaseFocus),
      SLOT(clearFocus), SLOT(dispatchEvent), SLOT(processEvent), SLOT(processMouseEvent),
      SLOT(processFocusEvent), SLOT(processKeyEvent), SLOT(processWidgetEvent),
      SLOT(moveToTop), SLOT(moveToBottom), SLOT(setLayout), SLOT(getLayout), SLOT(validate),
      SLOT(invalidate), SLOT(needRefit), SLOT(addAction), SLOT(removeAction),
      SLOT(removeAllActions), SLOT(dispatchMouseEvent), SLOT(dispatchFocusEvent),
      SLOT(dispatchKeyEvent), SLOT(dispatchWidgetEvent), SLOT(pointIn), SLOT(setSizeFlagsX),
      SLOT(setSizeFlagsY), SLOT(getSizeFlagsX), SLOT(getSizeFlagsY), SLOT(setSizeFlags),
      SLOT(setOrientation), SLOT(getOrientation), SLOT(sig_mousePressed),
      SLOT(sig_mouseReleased), SLOT(sig_mouseClicked), SLOT(sig_mouseMoved),
      SLOT(sig_mouseDragged), SLOT(sig_mouseEntered), SLOT(sig_mouseLeaved), SLOT(sig_focusIn),
      SLOT(sig_focusOut), SLOT(sig_keyPress), SLOT(sig_keyRelease), SLOT(sig_resize),
      SLOT(sig_move), SLOT(sig_show), SLOT(sig_hide), SLOT(sig_activate), SLOT(sig_deactivate),
      SLOT(sig_actionAdded), SLOT(sig_actionRemoved), SLOT(sig_painted)};
  ASSERT_EQ(std::size(slots), 85u + 20u);
  for (size_t i = 0; i < std::size(slots); i++) EXPECT_EQ(slots[i].index, 48 + i) << slots[i].name;
  EXPECT_EQ(sizeof(znWidget_VT), (48 + 85 + 20) * sizeof(void *));
  // The class-operation extras follow the ten generic entries.
  EXPECT_EQ(offsetof(znWidget_CT, getInputFocusedWidget), 10 * sizeof(void *));
  EXPECT_EQ(offsetof(znWidget_CT, mapToAbsolutePos), 12 * sizeof(void *));
  // Fields in order after znRoot's.
  EXPECT_EQ(offsetof(znWidget, actions), sizeof(znRoot));
  EXPECT_LT(offsetof(znWidget, needrefit), offsetof(znWidget, visible));
  EXPECT_LT(offsetof(znWidget, acceptdrag), offsetof(znWidget, rect));
  EXPECT_LT(offsetof(znWidget, maxsize), offsetof(znWidget, palette));
  EXPECT_LT(offsetof(znWidget, layout), offsetof(znWidget, orientation));
  EXPECT_LT(offsetof(znWidget, opacity), offsetof(znWidget, sizeflagsy));
}

TEST(WidgetModel, ValuesAtCreation) {
  znWidget *w = znWidget_ctor(nullptr, 1);
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 0, 0)");
  EXPECT_EQ(str(ZN_CALL(w, getContentRect)), "(0, 0, 0, 0)");
  EXPECT_EQ(str(ZN_CALL(w, getMinimumSize)), "(1, 1)");
  EXPECT_EQ(str(ZN_CALL(w, getMaximumSize)), "(65535, 65535)");
  EXPECT_EQ(str(ZN_CALL(w, getPreferredSize)), "(65535, 65535)");
  EXPECT_EQ(str(ZN_CALL(w, getPreferredMinimumSize)), "(1, 1)");
  EXPECT_EQ(ZN_CALL(w, getOpacity), 255);
  EXPECT_EQ(ZN_CALL(w, isVisible), 1);
  EXPECT_EQ(ZN_CALL(w, isEnabled), 1);
  EXPECT_EQ(ZN_CALL(w, isOpaque), 0);
  EXPECT_EQ(ZN_CALL(w, isFocusable), 0);
  EXPECT_EQ(ZN_CALL(w, acceptDrag), 0);
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  EXPECT_EQ(ZN_CALL(w, getOrientation), 0);
  EXPECT_EQ(ZN_CALL(w, getSizeFlagsX), 5);
  EXPECT_EQ(ZN_CALL(w, getSizeFlagsY), 5);
  EXPECT_EQ(ZN_CALL(w, getLayout), nullptr);
  EXPECT_EQ(w->palette, nullptr);
  EXPECT_EQ(w->decorator, nullptr);
  EXPECT_EQ(w->font, nullptr);
  ASSERT_NE(w->actions, nullptr);
  EXPECT_EQ(w->actions->count, 0);
  EXPECT_STREQ(zn::className(w->actions), "znPtrList");
  // Stores take any value, with no clamping.
  ZN_CALL(w, setOpacity, 300);
  ZN_CALL(w, setMinimumSize, znSize{90, 90});
  ZN_CALL(w, setMaximumSize, znSize{10, -4});
  EXPECT_EQ(ZN_CALL(w, getOpacity), 300);
  EXPECT_EQ(str(ZN_CALL(w, getMinimumSize)), "(90, 90)");
  EXPECT_EQ(str(ZN_CALL(w, getPreferredSize)), "(10, -4)");
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  zn::unRef(w);
}

TEST(WidgetModel, SizeFlagsInvalidate) {
  znWidget *parent = widget(0, 0, 100, 100);
  znWidget *w = widget(0, 0, 10, 10, parent);
  ZN_CALL(parent, validate);
  ZN_CALL(w, setSizeFlagsX, 7);
  EXPECT_EQ(ZN_CALL(w, getSizeFlagsX), 7);
  EXPECT_EQ(ZN_CALL(w, getSizeFlagsY), 5);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  EXPECT_EQ(ZN_CALL(parent, needRefit), 1);
  ZN_CALL(parent, validate);
  ZN_CALL(w, setSizeFlagsY, 1);
  EXPECT_EQ(ZN_CALL(w, getSizeFlagsX), 7);
  EXPECT_EQ(ZN_CALL(w, getSizeFlagsY), 1);
  EXPECT_EQ(ZN_CALL(parent, needRefit), 1);
  zn::unRef(parent);
}

// setRect: a move event, then a size event, each with the values stored
// before it is processed; an unchanged rect does nothing.
TEST(WidgetModel, SetRectSendsMoveThenSize) {
  struct Case {
    znRect from, to;
    std::vector<std::string> lines;
  } cases[] = {
      {{10, 20, 30, 40}, {10, 20, 30, 40}, {}},
      {{10, 20, 30, 40}, {11, 20, 30, 40}, {"w.move 11 w 11,20"}},
      {{10, 20, 30, 40}, {10, 20, 50, 40}, {"w.resize 12 w 50x40"}},
      {{10, 20, 30, 40}, {1, 2, 3, 4}, {"w.move 11 w 1,2", "w.resize 12 w 3x4"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(str(c.to));
    znWidget *w = widget(c.from.x, c.from.y, c.from.w, c.from.h);
    ZN_CALL(w, validate);
    SignalRecorder rec;
    listenWidget(rec, w, "w");
    ZN_CALL(w, setRect, &c.to);
    EXPECT_EQ(rec.lines(), c.lines);
    EXPECT_EQ(str(rectOf(w)), str(c.to));
    EXPECT_EQ(ZN_CALL(w, needRefit), c.lines.empty() ? 0 : 1);
    zn::unRef(w);
  }
}

TEST(WidgetModel, SetRectStoresBeforeEachEventAndResetsContent) {
  znWidget *w = widget(10, 20, 30, 40);
  znRect narrowed{3, 3, 4, 4};
  ZN_CALL(w, setContentRect, &narrowed);
  tstLayout *l = tstLayout_ctor(nullptr, 1);
  ZN_CALL(w, setLayout, l);
  const znMargins m{1, 2, 3, 4};
  ZN_CALL(static_cast<znLayout *>(l), setContentMargin, &m);
  // What each handler sees when its event arrives.
  static std::vector<std::string> seen;
  seen.clear();
  struct Spy {
    static void onMove(znObject *r, znEvent *) {
      auto *o = static_cast<znWidget *>(r->sender);
      seen.push_back("move " + str(o->rect) + " content " + str(o->contentrect));
    }
    static void onResize(znObject *r, znEvent *) {
      auto *o = static_cast<znWidget *>(r->sender);
      znMargins cm = ZN_CALL(o->layout, getContentMargin);
      seen.push_back("resize " + str(o->rect) + " content " + str(o->contentrect) + " margins " +
                     std::to_string(cm.left + cm.top + cm.right + cm.bottom));
    }
  };
  znObject *spy = znObject_ctor(nullptr, 1);
  zn::connect(w, "move", spy, "onMove", Spy::onMove, 1);
  zn::connect(w, "resize", spy, "onResize", Spy::onResize, 1);
  znRect to{1, 2, 3, 4};
  ZN_CALL(w, setRect, &to);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "move (1, 2, 30, 40) content (3, 3, 4, 4)",
                      "resize (1, 2, 3, 4) content (0, 0, 3, 4) margins 0"}));
  // A move alone leaves the content rect and the margins as they are.
  ZN_CALL(static_cast<znLayout *>(l), setContentMargin, &m);
  ZN_CALL(w, setContentRect, &narrowed);
  ZN_CALL(w, setPosX, 9);
  EXPECT_EQ(str(ZN_CALL(w, getContentRect)), "(3, 3, 4, 4)");
  EXPECT_EQ(ZN_CALL(static_cast<znLayout *>(l), getContentMargin).bottom, 4);
  zn::unRef(spy);
  zn::unRef(w);
}

// Every geometry setter ends in setRect.
TEST(WidgetModel, SettersGoThroughSetRect) {
  znWidget *w = widget(10, 20, 30, 40);
  SignalRecorder rec;
  listenWidget(rec, w, "w");
  ZN_CALL(w, setWidth, 50);
  EXPECT_EQ(str(rectOf(w)), "(10, 20, 50, 40)");
  ZN_CALL(w, setHeight, 60);
  ZN_CALL(w, setSize, znSize{5, 6});
  ZN_CALL(w, setPos, znPoint{7, 8});
  ZN_CALL(w, setPosX, 9);
  ZN_CALL(w, setPosY, 10);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"w.resize 12 w 50x40", "w.resize 12 w 50x60",
                                                   "w.resize 12 w 5x6", "w.move 11 w 7,8",
                                                   "w.move 11 w 9,8", "w.move 11 w 9,10"}));
  EXPECT_EQ(str(ZN_CALL(w, getPos)), "(9, 10)");
  EXPECT_EQ(str(ZN_CALL(w, getSize)), "(5, 6)");
  EXPECT_EQ(ZN_CALL(w, getPosX) + ZN_CALL(w, getPosY) + ZN_CALL(w, getWidth) + ZN_CALL(w, getHeight),
            30);
  zn::unRef(w);
}

// A tree: root (0, 0, 300, 200) with content (5, 25, 290, 170); A at
// (10, 5, 100, 80) with content (3, 23, 94, 54); B inside A at (2, 2, 40, 20);
// C over A, later in root's list, at (60, 40, 100, 50); H hidden, topmost, with a
// visible child.
class WidgetTree : public testing::Test {
 protected:
  znWidget *root, *a, *b, *c, *h, *hc;
  void SetUp() override {
    root = widget(0, 0, 300, 200);
    setContent(root, 5, 25, 290, 170);
    a = widget(10, 5, 100, 80, root);
    setContent(a, 3, 23, 94, 54);
    b = widget(2, 2, 40, 20, a);
    c = widget(60, 40, 100, 50, root);
    h = widget(0, 0, 300, 200, root);
    hc = widget(0, 0, 300, 200, h);
    ZN_CALL(h, setVisible, 0);
  }
  void TearDown() override { zn::unRef(root); }
  static void setContent(znWidget *w, int x, int y, int cw, int ch) {
    znRect r{x, y, cw, ch};
    ZN_CALL(w, setContentRect, &r);
  }
};

TEST_F(WidgetTree, AbsolutePositionsAddContentOrigins) {
  EXPECT_EQ(str(ZN_CALL(root, getAbsolutePos)), "(0, 0)");
  EXPECT_EQ(str(ZN_CALL(a, getAbsolutePos)), "(15, 30)");
  EXPECT_EQ(str(ZN_CALL(b, getAbsolutePos)), "(20, 55)");
  EXPECT_EQ(str(ZN_CALL(c, getAbsolutePos)), "(65, 65)");
  // A window at (100, 50) with content from (3, 23): its child at (10, 5).
  znWidget *win = widget(100, 50, 200, 200);
  setContent(win, 3, 23, 194, 174);
  znWidget *child = widget(10, 5, 10, 10, win);
  EXPECT_EQ(str(ZN_CALL(child, getAbsolutePos)), "(113, 78)");
  zn::unRef(win);
}

TEST_F(WidgetTree, WidgetAtFindsTheDeepestVisibleWidget) {
  struct Case {
    int x, y;
    znWidget *want;
  } cases[] = {
      {0, 0, root},     // outside the content rect
      {4, 30, root},    // left of the content
      {15, 30, a},      // A's top edge, outside A's content
      {20, 55, b},      // B's corner
      {59, 74, b},      // B's last pixel
      {60, 75, a},      // just past B
      {65, 65, c},      // C over A
      {110, 80, c},     // inside both: the later child wins
      {200, 150, root},
      {299, 199, root},
      {300, 100, nullptr},  // right edge excluded
      {-1, 0, nullptr},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    EXPECT_EQ(ZN_CALL(root, getWidgetAt, k.x, k.y), k.want);
  }
  // A hidden widget answers none everywhere, its children included.
  EXPECT_EQ(ZN_CALL(h, getWidgetAt, 10, 10), nullptr);
  ZN_CALL(root, setVisible, 0);
  EXPECT_EQ(ZN_CALL(root, getWidgetAt, 20, 55), nullptr);
}

TEST_F(WidgetTree, PointInIsInOwnCoordinates) {
  EXPECT_EQ(ZN_CALL(a, pointIn, 0, 0), 1);
  EXPECT_EQ(ZN_CALL(a, pointIn, 99, 79), 1);
  EXPECT_EQ(ZN_CALL(a, pointIn, 100, 0), 0);
  EXPECT_EQ(ZN_CALL(a, pointIn, 0, -1), 0);
}

TEST_F(WidgetTree, InvalidateMarksAncestorsAndValidateRunsTopDown) {
  ZN_CALL(root, validate);
  for (znWidget *w : {root, a, b, c}) EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  ZN_CALL(b, invalidate);
  EXPECT_EQ(ZN_CALL(b, needRefit), 1);
  EXPECT_EQ(ZN_CALL(a, needRefit), 1);
  EXPECT_EQ(ZN_CALL(root, needRefit), 1);
  EXPECT_EQ(ZN_CALL(c, needRefit), 0);
  ZN_CALL(root, validate);
  for (znWidget *w : {root, a, b}) EXPECT_EQ(ZN_CALL(w, needRefit), 0);
}

// refit hands the layout the content rect less the margin and the content
// margins, in content coordinates.
TEST(WidgetModel, RefitRectangle) {
  struct Case {
    znRect content;
    int margin;
    znMargins cm;
    const char *want;
  } cases[] = {
      {{3, 23, 194, 174}, 2, {0, 20, 0, 0}, "(2, 22, 190, 150)"},
      {{0, 0, 200, 100}, 5, {0, 20, 0, 0}, "(5, 25, 190, 70)"},
      {{0, 0, 200, 100}, 0, {1, 2, 3, 4}, "(1, 2, 196, 94)"},
  };
  for (const Case &k : cases) {
    znWidget *w = widget(0, 0, 500, 500);
    tstLayout *l = tstLayout_ctor(nullptr, 1);
    ZN_CALL(w, setLayout, l);
    ZN_CALL(w, setContentRect, &k.content);
    ZN_CALL(static_cast<znLayout *>(l), setMargin, k.margin);
    ZN_CALL(static_cast<znLayout *>(l), setContentMargin, &k.cm);
    ZN_CALL(w, refit);
    EXPECT_EQ(str(l->placed), k.want);
    EXPECT_EQ(l->placements, 1);
    zn::unRef(w);
  }
  znWidget *bare = widget(0, 0, 10, 10);
  ZN_CALL(bare, refit);  // nothing without a layout
  zn::unRef(bare);
}

// No layout runs until the widget is validated; validation runs each marked
// layout once, top down, children included.
TEST(WidgetModel, LayoutIsLazy) {
  znWidget *w = widget(0, 0, 100, 50);
  tstLayout *l = tstLayout_ctor(nullptr, 1);
  ZN_CALL(w, setLayout, l);
  znWidget *child = widget(0, 0, 1, 1);
  tstLayout *inner = tstLayout_ctor(nullptr, 1);
  ZN_CALL(child, setLayout, inner);
  ZN_CALL(static_cast<znLayout *>(l), addWidget, child);
  ZN_CALL(static_cast<znLayout *>(l), setMargin, 1);
  ZN_CALL(w, setSize, znSize{120, 60});
  EXPECT_EQ(l->placements, 0);
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  ZN_CALL(w, validate);
  EXPECT_EQ(l->placements, 1);
  EXPECT_EQ(str(l->placed), "(1, 1, 118, 58)");
  // The child was placed and laid out in the same pass.
  EXPECT_EQ(str(rectOf(child)), "(1, 1, 118, 58)");
  EXPECT_EQ(inner->placements, 1);
  EXPECT_EQ(str(inner->placed), "(0, 0, 118, 58)");
  // Placing the child marked the ancestors again; the next pass moves nothing.
  EXPECT_EQ(ZN_CALL(w, needRefit), 1);
  ZN_CALL(w, validate);
  EXPECT_EQ(l->placements, 2);
  EXPECT_EQ(inner->placements, 1);
  EXPECT_EQ(ZN_CALL(w, needRefit), 0);
  zn::unRef(w);
}

TEST(WidgetModel, SetLayoutKeepsTheFirstLayout) {
  znWidget *w = widget(0, 0, 10, 10);
  tstLayout *first = tstLayout_ctor(nullptr, 1);
  tstLayout *second = tstLayout_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(w, setLayout, first), first);
  EXPECT_EQ(first->parentwidget, w);
  EXPECT_EQ(ZN_CALL(w, setLayout, second), first);
  EXPECT_EQ(ZN_CALL(w, getLayout), first);
  EXPECT_EQ(second->parentwidget, nullptr);
  EXPECT_EQ(second->refcnt, 1);
  zn::unRef(second);  // still the caller's
  // A widget with a layout prefers the layout's preferred size.
  first->pref = znSize{33, 44};
  EXPECT_EQ(str(ZN_CALL(w, getPreferredSize)), "(33, 44)");
  zn::unRef(w);
}

// Own palette and decorator, else the application's; the font also comes
// from the nearest ancestor that has one.
TEST(WidgetModel, LookFallsBackAsTheRulesSay) {
  AppLook look;
  znWidget *grand = widget(0, 0, 10, 10);
  znWidget *parent = widget(0, 0, 10, 10, grand);
  znWidget *w = widget(0, 0, 10, 10, parent);
  znPalette *appPalette = app(&znGuiApplication_CT::getPalette);
  znDecorator *appDecorator = app(&znGuiApplication_CT::getDecorator);
  EXPECT_EQ(ZN_CALL(w, getPalette), appPalette);
  EXPECT_EQ(ZN_CALL(w, getDecorator), appDecorator);
  EXPECT_EQ(ZN_CALL(w, getFont), nullptr);

  znImageFont *appFont = znImageFont_ctor(nullptr, 1);
  znImageFont *grandFont = znImageFont_ctor(nullptr, 1);
  app(&znGuiApplication_CT::setFont, static_cast<znFont *>(appFont));
  EXPECT_EQ(ZN_CALL(w, getFont), appFont);
  ZN_CALL(grand, setFont, grandFont);
  EXPECT_EQ(ZN_CALL(w, getFont), grandFont);

  // Palettes and decorators of ancestors are not consulted.
  znPalette *own = znPalette_ctor(nullptr, 1);
  ZN_CALL(grand, setPalette, own);
  znDecorator *deco = znFlatDecorator_ctor(nullptr, 1);
  ZN_CALL(grand, setDecorator, deco);
  EXPECT_EQ(ZN_CALL(w, getPalette), appPalette);
  EXPECT_EQ(ZN_CALL(w, getDecorator), appDecorator);
  // The own palette is a copy: later changes to the given one stay out.
  ZN_CALL(w, setPalette, own);
  znPalette *copy = ZN_CALL(w, getPalette);
  EXPECT_NE(copy, own);
  EXPECT_EQ(copy->refcnt, 1);
  const znIntColor red{255, 0, 0, 255};
  ZN_CALL(own, setColor, 0, &red);
  EXPECT_EQ(ZN_CALL(copy, getColor, 0)->r, 17);
  ZN_CALL(w, setPalette, nullptr);
  EXPECT_EQ(ZN_CALL(w, getPalette), appPalette);
  zn::unRef(own);
  // The new objects were handed over: grand takes its font and decorator
  // along, the application keeps its font until the look is put back.
  zn::unRef(grand);
  EXPECT_EQ(app(&znGuiApplication_CT::getFont), appFont);
  EXPECT_EQ(appFont->refcnt, 2);
}

// Setting what is already set keeps it alive; replacing releases the old
// object once, and counts come back to where they started.
TEST(WidgetModel, ReplacingLookKeepsCounts) {
  znWidget *w = widget(0, 0, 10, 10);
  znImageFont *f1 = znImageFont_ctor(nullptr, 1), *f2 = znImageFont_ctor(nullptr, 1);
  zn::ref(f1);
  zn::ref(f2);  // the test holds both: counts 2
  znDecorator *d1 = znDecorator_ctor(nullptr, 1), *d2 = znDecorator_ctor(nullptr, 1);
  zn::ref(d1);
  zn::ref(d2);
  ZN_CALL(w, setFont, f1);
  ZN_CALL(w, setFont, f1);
  EXPECT_EQ(f1->refcnt, 3);
  ZN_CALL(w, setFont, f2);
  EXPECT_EQ(f1->refcnt, 2);
  EXPECT_EQ(f2->refcnt, 3);
  ZN_CALL(w, setDecorator, d1);
  ZN_CALL(w, setDecorator, d1);
  EXPECT_EQ(d1->refcnt, 3);
  ZN_CALL(w, setDecorator, d2);
  EXPECT_EQ(d1->refcnt, 2);
  // The own palette handed back in.
  znPalette *p = znPalette_ctor(nullptr, 1);
  const znIntColor green{0, 255, 0, 255};
  ZN_CALL(p, setColor, 3, &green);
  ZN_CALL(w, setPalette, p);
  zn::unRef(p);
  ZN_CALL(w, setPalette, ZN_CALL(w, getPalette));
  EXPECT_EQ(ZN_CALL(ZN_CALL(w, getPalette), getColor, 3)->g, 255);
  zn::unRef(w);
  EXPECT_EQ(f2->refcnt, 2);
  EXPECT_EQ(d2->refcnt, 2);
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{f1, f2, d1, d2}) zn::unRef(o);
}

TEST(WidgetModelDeathTest, CloneAndMapToAbsolutePosStop) {
  znWidget *w = znWidget_ctor(nullptr, 1);
  EXPECT_DEATH(zn::duplicate(w), "znWidget::clone - Widgets Cannot be Cloned");
  znPoint p{0, 0};
  EXPECT_DEATH(zn::classCall<znWidget>(&znWidget_CT::mapToAbsolutePos, w, &p),
               "znWidget::mapToAbsolutePos - Not Implemented");
  zn::unRef(w);
}

TEST(WidgetModel, ClassInitRegistersTheFocusManager) {
  EXPECT_NE(znOOP_isClassRegistered("znFocusManager"), nullptr);
  EXPECT_EQ(zn::classCall<znWidget>(&znWidget_CT::getInputFocusedWidget), nullptr);
  EXPECT_EQ(zn::classCall<znWidget>(&znWidget_CT::getMouseFocusedWidget), nullptr);
}
