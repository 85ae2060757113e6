// The scrollable base and the scroll widget: slot orders, the defaults,
// bar placement over content rects and content sizes with the counts of
// "viewPortSizeChanged", the policies, "scrollView" from the bars, ranges
// that never go negative and values pulled back when the view grows, and
// the scroll widget's scrolled widget.
#include <gtest/gtest.h>

#include "scrolltest.h"

using namespace zntest;

namespace {

using Lines = std::vector<std::string>;

// A scrollable's signals, and apart from them (slots run in receiver
// address order) both bars' "valueChanged".
struct Recorded {
  znBaseScrollable *s;
  SignalRecorder rec, values;
  explicit Recorded(znBaseScrollable *scrollable) : s(scrollable) {
    rec.name(s, "s");
    values.name(s->hbar, "h");
    values.name(s->vbar, "v");
    rec.listen(s, "viewPortSizeChanged", 0);
    rec.listen(s, "scrollView", 2, pairNote);
    values.listen(s->hbar, "valueChanged", 1, intNote);
    values.listen(s->vbar, "valueChanged", 1, intNote);
  }
  // The "scrollView" lines (the feeder's slot and the recorder's run in
  // address order on "viewPortSizeChanged").
  Lines scrolls() const {
    Lines out;
    for (const std::string &l : rec.lines())
      if (l.rfind("s.scrollView", 0) == 0) out.push_back(l);
    return out;
  }
  int count(const std::string &line) const {
    int n = 0;
    for (const std::string &l : rec.lines()) n += l == line;
    return n;
  }
};

znBaseScrollable *scrollable() { return znBaseScrollable_ctor(nullptr, 1); }

int32_t range(znScrollBar *b) { return ZN_CALL(b, getMaximum); }

}  // namespace

TEST(Scrollable, MethodTableSlotOrder) {
#define E(e) ZNT_ENTRY(znBaseScrollable_VT, e)
  expectSlotsAfter(sizeof(znWidget_VT), {E(getViewPort), E(scrollValueChanged),
                                         E(sig_viewPortSizeChanged), E(sig_scrollView)});
#undef E
}

// Bars hidden with range 0 to 0, both policies as needed, the children in
// the order horizontal bar, vertical bar, view port.
TEST(Scrollable, Defaults) {
  znBaseScrollable *s = scrollable();
  EXPECT_EQ(ZN_CALL(s, getViewPort), s->viewport);
  EXPECT_EQ(s->hpolicy, ZN_SCROLLBAR_AS_NEEDED);
  EXPECT_EQ(s->vpolicy, ZN_SCROLLBAR_AS_NEEDED);
  znRoot *r = s;
  ASSERT_EQ(ZN_CALL(r, getChildCount), 3);
  EXPECT_EQ(ZN_CALL(r, getChildAt, 0), static_cast<znRoot *>(s->hbar));
  EXPECT_EQ(ZN_CALL(r, getChildAt, 1), static_cast<znRoot *>(s->vbar));
  EXPECT_EQ(ZN_CALL(r, getChildAt, 2), static_cast<znRoot *>(s->viewport));
  EXPECT_STREQ(zn::className(s->viewport), "znWidget");
  EXPECT_EQ(s->hbar->orientation, 0);
  EXPECT_EQ(s->vbar->orientation, 1);
  for (znScrollBar *b : {s->hbar, s->vbar}) {
    EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(b), isVisible), 0);
    EXPECT_EQ(ZN_CALL(b, getMinimum), 0);
    EXPECT_EQ(ZN_CALL(b, getMaximum), 0);
  }
  zn::unRef(s);
}

// The scrollable connects the bars' "valueChanged" with its one argument,
// so a program's slot connected later still gets the value.
TEST(Scrollable, BarValueKeepsItsArgument) {
  znBaseScrollable *s = scrollable();
  ZN_CALL(s->hbar, setRange, 0, 100);
  Recorded r(s);
  ZN_CALL(s->hbar, setValue, 30);
  EXPECT_EQ(r.values.lines(), (Lines{"h.valueChanged 30"}));
  EXPECT_EQ(r.rec.lines(), (Lines{"s.scrollView (-30, 0)"}));
  znSignal *sig = zn::vt(s->hbar)->addSignal(s->hbar->__class__, s->hbar, "valueChanged", 0);
  EXPECT_EQ(sig->nparams, 1);
  zn::unRef(s);
}

// Each case: the content rect, the content's size (maybe depending on the
// view port's), what the resize leaves and how often the view port was set.
// The content rect's origin does not move the children: they sit in
// content coordinates.
TEST(Scrollable, BarPlacementTable) {
  struct Case {
    const char *name;
    znRect cr;
    Feeder::Content content;
    Placement want;
    int resized;
  };
  auto fixed = [](int w, int h) { return [=](znSize) { return znSize{w, h}; }; };
  const Case cases[] = {
      {"no bar", {0, 0, 200, 100}, fixed(100, 50), {"(0, 0, 200, 100)", "hidden", "hidden"}, 1},
      {"exact fit", {0, 0, 200, 100}, fixed(200, 100), {"(0, 0, 200, 100)", "hidden", "hidden"}, 1},
      {"vertical",
       {0, 0, 200, 100},
       fixed(150, 300),
       {"(0, 0, 182, 100)", "hidden", "(182, 0, 18, 100)"},
       2},
      {"horizontal",
       {0, 0, 200, 100},
       fixed(400, 60),
       {"(0, 0, 200, 82)", "(0, 82, 200, 18)", "hidden"},
       2},
      {"both",
       {0, 0, 200, 100},
       fixed(300, 300),
       {"(0, 0, 182, 82)", "(0, 82, 182, 18)", "(182, 0, 18, 82)"},
       2},
      // The vertical bar narrows the view so much that the horizontal one
      // is needed in the second pass: a third view port.
      {"second pass adds a bar",
       {0, 0, 200, 100},
       fixed(190, 300),
       {"(0, 0, 182, 82)", "(0, 82, 182, 18)", "(182, 0, 18, 82)"},
       3},
      // Wrapping content: shorter once narrower; the hidden bar keeps the
      // narrower view port.
      {"shown then hidden",
       {0, 0, 200, 100},
       [](znSize v) {
         return znSize{v.w, v.w >= 200 ? 150 : 80};
       },
       {"(0, 0, 182, 100)", "hidden", "hidden"},
       2},
      {"offset content rect",
       {5, 7, 200, 100},
       fixed(300, 300),
       {"(0, 0, 182, 82)", "(0, 82, 182, 18)", "(182, 0, 18, 82)"},
       2},
      {"offset, vertical only",
       {3, 3, 120, 90},
       fixed(100, 200),
       {"(0, 0, 102, 90)", "hidden", "(102, 0, 18, 90)"},
       2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    znBaseScrollable *s = scrollable();
    Feeder feed(s, c.content);
    Recorded r(s);
    resizeWith(s, c.cr);
    EXPECT_EQ(placementOf(s), c.want);
    EXPECT_EQ(r.count("s.viewPortSizeChanged"), c.resized);
    // Feeding moved no value: nothing scrolled.
    EXPECT_EQ(r.count("s.scrollView (0, 0)"), 0) << ::testing::PrintToString(r.rec.lines());
    zn::unRef(s);
  }
}

// Bit 1 hides, else bit 2 shows, else bit 4 decides by need; a policy with
// none of them leaves the bar as it was.
TEST(Scrollable, Policies) {
  struct Case {
    int32_t policy;
    int before;
    bool needed;
    int after;
  } cases[] = {{1, 1, true, 0}, {2, 0, false, 1}, {3, 0, true, 0},  {6, 0, false, 1},
               {4, 0, true, 1}, {4, 1, false, 0}, {0, 1, false, 1}, {8, 0, true, 0},
               {0, 0, true, 0}, {16, 1, false, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "policy " << c.policy << " needed " << c.needed);
    znBaseScrollable *s = scrollable();
    s->hpolicy = s->vpolicy = c.policy;
    Feeder feed(s, [&](znSize) { return c.needed ? znSize{500, 500} : znSize{10, 10}; });
    for (znScrollBar *b : {s->hbar, s->vbar})
      ZN_CALL(static_cast<znWidget *>(b), setVisible, c.before);
    resizeWith(s, {0, 0, 200, 100});
    EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(s->hbar), isVisible), c.after);
    EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(s->vbar), isVisible), c.after);
    zn::unRef(s);
  }
}

// "scrollView" carries the view port's position minus both values,
// whichever bar moved.
TEST(Scrollable, ScrollViewFromEitherBar) {
  znBaseScrollable *s = scrollable();
  Feeder feed(s, [](znSize) { return znSize{400, 400}; });
  resizeWith(s, {0, 0, 200, 100});
  Recorded r(s);
  ZN_CALL(s->hbar, setValue, 30);
  ZN_CALL(s->vbar, setValue, 40);
  ZN_CALL(s->hbar, setValue, 30);
  const znPoint moved{10, 5};
  ZN_CALL(s->viewport, setPos, moved);
  ZN_CALL(s->vbar, setValue, 41);
  EXPECT_EQ(r.values.lines(),
            (Lines{"h.valueChanged 30", "v.valueChanged 40", "v.valueChanged 41"}));
  EXPECT_EQ(r.rec.lines(),
            (Lines{"s.scrollView (-30, 0)", "s.scrollView (-30, -40)", "s.scrollView (-20, -36)"}));
  zn::unRef(s);
}

// Every widget event reaches the widget's signals; a resize is consumed.
TEST(Scrollable, WidgetEventsReachTheSignals) {
  znBaseScrollable *s = scrollable();
  SignalRecorder rec;
  listenWidget(rec, s, "s");
  znRect r{4, 6, 50, 40};
  ZN_CALL(static_cast<znWidget *>(s), setRect, &r);
  ZN_CALL(static_cast<znWidget *>(s), setVisible, 0);
  ZN_CALL(static_cast<znWidget *>(s), setVisible, 1);
  EXPECT_EQ(rec.lines(),
            (Lines{"s.move 11 s 4,6", "s.resize 12 s 50x40", "s.hide 16 s", "s.show 15 s"}));
  EXPECT_EQ(str(rectOf(s->viewport)), "(0, 0, 50, 40)");
  zn::unRef(s);
}

// Content never smaller than 0 past the view: the ranges end at 0 when the
// content fits, so the bars stay hidden and no value can stay past it.
TEST(Scrollable, RangesNeverGoNegative) {
  znBaseScrollable *s = scrollable();
  Feeder feed(s, [](znSize) { return znSize{50, 30}; });
  resizeWith(s, {0, 0, 200, 100});
  EXPECT_EQ(range(s->hbar), 0);
  EXPECT_EQ(range(s->vbar), 0);
  EXPECT_EQ(ZN_CALL(s->hbar, getPageStep), 50);
  EXPECT_EQ(ZN_CALL(s->vbar, getPageStep), 30);
  zn::unRef(s);
}

// Scrolled to the end in a small view, the view grows until the content
// fits: the values come back to 0 with "scrollView", the bars hide, and
// shrinking again starts from the top.
TEST(Scrollable, ResizeCycleLeavesNoStaleOffset) {
  znBaseScrollable *s = scrollable();
  Feeder feed(s, [](znSize) { return znSize{300, 600}; });
  resizeWith(s, {0, 0, 200, 100});
  ZN_CALL(s->hbar, setValue, 1000);
  ZN_CALL(s->vbar, setValue, 1000);
  EXPECT_EQ(ZN_CALL(s->hbar, getValue), 118);
  EXPECT_EQ(ZN_CALL(s->vbar, getValue), 518);
  Recorded r(s);
  resizeWith(s, {0, 0, 400, 700});
  EXPECT_EQ(placementOf(s), (Placement{"(0, 0, 400, 700)", "hidden", "hidden"}));
  EXPECT_EQ(ZN_CALL(s->hbar, getValue), 0);
  EXPECT_EQ(ZN_CALL(s->vbar, getValue), 0);
  EXPECT_EQ(r.values.lines(), (Lines{"h.valueChanged 0", "v.valueChanged 0"}));
  EXPECT_EQ(r.count("s.viewPortSizeChanged"), 1);
  EXPECT_EQ(r.scrolls(), (Lines{"s.scrollView (0, -518)", "s.scrollView (0, 0)"}));
  r.rec.clear();
  r.values.clear();
  resizeWith(s, {0, 0, 200, 100});
  EXPECT_EQ(ZN_CALL(s->hbar, getValue), 0);
  EXPECT_EQ(ZN_CALL(s->vbar, getValue), 0);
  EXPECT_EQ(r.count("s.viewPortSizeChanged"), 2);
  EXPECT_TRUE(r.values.lines().empty());
  zn::unRef(s);
}

// ---- Scroll widget

namespace {

struct ScrollWidgetTest : testing::Test {
  znScrollWidget *sw = znScrollWidget_ctor(nullptr, 1);
  znBaseScrollable *base = sw;
  ~ScrollWidgetTest() override { zn::unRef(sw); }

  void setSize(int w, int h) {
    const znRect r{0, 0, w, h};
    ZN_CALL(static_cast<znWidget *>(sw), setRect, &r);
  }
  // A plain widget preferring (w, h), set as the scrolled widget.
  znWidget *scrolledOf(int w, int h) {
    znWidget *c = znWidget_ctor(nullptr, 1);
    ZN_CALL(c, setMaximumSize, znSize{w, h});
    ZN_CALL(sw, setWidget, c);
    return c;
  }
  znWidget *child0() {
    return static_cast<znWidget *>(ZN_CALL(static_cast<znRoot *>(sw->viewport), getChildAt, 0));
  }
  // "max/page" of a bar.
  static std::string bar(znScrollBar *b) {
    return std::to_string(ZN_CALL(b, getMaximum)) + "/" + std::to_string(ZN_CALL(b, getPageStep));
  }
  std::string bars() { return "h " + bar(sw->hbar) + " v " + bar(sw->vbar); }
};

}  // namespace

TEST(ScrollWidget, MethodTableSlotOrder) {
#define E(e) ZNT_ENTRY(znScrollWidget_VT, e)
  expectSlotsAfter(sizeof(znBaseScrollable_VT),
                   {E(setWidget), E(scrollWidget), E(updateViewPort), E(viewPortChildChanged)});
#undef E
}

// Set before it is connected: the ranges follow at the next resize. The
// first pass shows both bars with the ranges of the whole view port, the
// second recomputes them for the view port less both bars.
TEST_F(ScrollWidgetTest, RangesFollowTheOverflow) {
  setSize(200, 400);
  znWidget *c = scrolledOf(300, 1000);
  EXPECT_EQ(str(rectOf(c)), "(0, 0, 300, 1000)");
  EXPECT_EQ(bars(), "h 0/10 v 0/10");
  SignalRecorder rec;
  rec.name(sw, "sw");
  rec.name(sw->hbar, "h");
  rec.listen(sw->hbar, "show", 1,
             [&](const SignalRecorder &, const std::vector<uintptr_t> &) { return bars(); });
  resizeWith(sw, {0, 0, 200, 400});
  EXPECT_EQ(rec.lines(), (Lines{"h.show h 100/300 v 600/1000"}));
  EXPECT_EQ(placementOf(base),
            (Placement{"(0, 0, 182, 382)", "(0, 382, 182, 18)", "(182, 0, 18, 382)"}));
  EXPECT_EQ(bars(), "h 118/300 v 618/1000");
}

// A scrolled widget smaller than the view port: no bars, ranges ending at 0.
TEST_F(ScrollWidgetTest, SmallWidgetNeedsNoBars) {
  scrolledOf(120, 60);
  setSize(200, 100);
  EXPECT_EQ(placementOf(base), (Placement{"(0, 0, 200, 100)", "hidden", "hidden"}));
  EXPECT_EQ(bars(), "h 0/120 v 0/60");
}

// Without a scrolled widget the bars keep range 0 to 0 and page step 10:
// hidden unless the view port is under 10 pixels along them.
TEST_F(ScrollWidgetTest, EmptyHidesItsBarsDownToTenPixels) {
  struct Case {
    int w, h;
    Placement want;
  } cases[] = {{200, 100, {"(0, 0, 200, 100)", "hidden", "hidden"}},
               {200, 10, {"(0, 0, 200, 10)", "hidden", "hidden"}},
               {200, 9, {"(0, 0, 182, 9)", "hidden", "(182, 0, 18, 9)"}},
               {9, 100, {"(0, 0, 9, 82)", "(0, 82, 9, 18)", "hidden"}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(str(znSize{c.w, c.h}));
    setSize(c.w, c.h);
    EXPECT_EQ(placementOf(base), c.want);
    EXPECT_EQ(bars(), "h 0/10 v 0/10");
    setSize(1, 1);
  }
}

// The bars move the scrolled widget; a new scrolled widget replaces the old
// one, which the view port releases, and starts at (0, 0) until the bars
// move again.
TEST_F(ScrollWidgetTest, ScrollingAndReplacing) {
  setSize(200, 400);
  znWidget *first = scrolledOf(300, 1000);
  resizeWith(sw, {0, 0, 200, 400});
  ZN_CALL(sw->vbar, setValue, 150);
  EXPECT_EQ(str(rectOf(first)), "(0, -150, 300, 1000)");
  ZN_CALL(sw->hbar, setValue, 20);
  EXPECT_EQ(str(rectOf(first)), "(-20, -150, 300, 1000)");
  SignalRecorder rec;
  rec.name(first, "first");
  rec.listen(first, "destroyed", 1, namesOf);
  znWidget *second = scrolledOf(250, 800);
  EXPECT_EQ(rec.lines(), (Lines{"first.destroyed first"}));
  EXPECT_EQ(child0(), second);
  EXPECT_EQ(ZN_CALL(static_cast<znRoot *>(sw->viewport), getChildCount), 1);
  EXPECT_EQ(str(rectOf(second)), "(0, 0, 250, 800)");
  ZN_CALL(sw->vbar, setValue, 151);
  EXPECT_EQ(str(rectOf(second)), "(-20, -151, 250, 800)");
}

// A new size of the scrolled widget updates the ranges at once, pulling a
// value past the new end back to it.
TEST_F(ScrollWidgetTest, ScrolledWidgetResizeUpdatesTheBars) {
  setSize(200, 400);
  znWidget *c = scrolledOf(300, 1000);
  resizeWith(sw, {0, 0, 200, 400});
  ZN_CALL(sw->vbar, setValue, 600);
  ZN_CALL(c, setSize, znSize{300, 500});
  EXPECT_EQ(bars(), "h 118/300 v 118/500");
  EXPECT_EQ(ZN_CALL(sw->vbar, getValue), 118);
  EXPECT_EQ(str(rectOf(c)), "(0, -118, 300, 500)");
}

// Scrolled to the end, the view grows past the scrolled widget: it comes
// back to (0, 0) and stays there when the view shrinks again.
TEST_F(ScrollWidgetTest, ResizeCycleLeavesNoStaleOffset) {
  znWidget *c = scrolledOf(300, 600);
  setSize(200, 100);
  ZN_CALL(sw->hbar, setValue, 1000);
  ZN_CALL(sw->vbar, setValue, 1000);
  EXPECT_EQ(str(rectOf(c)), "(-118, -518, 300, 600)");
  setSize(400, 700);
  EXPECT_EQ(placementOf(base), (Placement{"(0, 0, 400, 700)", "hidden", "hidden"}));
  EXPECT_EQ(str(rectOf(c)), "(0, 0, 300, 600)");
  setSize(200, 100);
  EXPECT_EQ(str(rectOf(c)), "(0, 0, 300, 600)");
  EXPECT_EQ(placementOf(base),
            (Placement{"(0, 0, 182, 82)", "(0, 82, 182, 18)", "(182, 0, 18, 82)"}));
}

// Setting the scrolled widget again keeps it, at its preferred size.
TEST_F(ScrollWidgetTest, SettingTheSameWidgetKeepsIt) {
  znWidget *c = scrolledOf(300, 600);
  ZN_CALL(c, setPos, znPoint{5, 5});
  SignalRecorder rec;
  rec.listen(c, "destroyed", 1);
  ZN_CALL(sw, setWidget, c);
  EXPECT_TRUE(rec.lines().empty());
  EXPECT_EQ(child0(), c);
  EXPECT_EQ(str(rectOf(c)), "(0, 0, 300, 600)");
  EXPECT_EQ(c->refcnt, 2);
}

// The scrolled widget's "resize" keeps its event for a program's slot.
TEST_F(ScrollWidgetTest, ScrolledWidgetResizeKeepsItsEvent) {
  znWidget *c = scrolledOf(300, 600);
  SignalRecorder rec;
  rec.name(c, "c");
  rec.listen(c, "resize", 1, eventNote);
  ZN_CALL(c, setSize, znSize{40, 30});
  EXPECT_EQ(rec.lines(), (Lines{"c.resize 12 c 40x30"}));
}

TEST_F(ScrollWidgetTest, SetWidgetNeedsAViewPort) {
  znWidget *c = znWidget_ctor(nullptr, 1);
  znWidget *vp = sw->viewport;
  sw->viewport = nullptr;
  EXPECT_DEATH(ZN_CALL(sw, setWidget, c), "znScrollWidget::setWidget - viewport is null");
  sw->viewport = vp;
  zn::unRef(c);
}

// Registered while the library loads, and made by name.
TEST(Scrollable, ClassesOnTheRegistrationList) {
  for (const char *k : {"znBaseScrollable", "znComboBox", "znHeader", "znLabel", "znListWidget",
                        "znListWidgetElement", "znScrollWidget"}) {
    SCOPED_TRACE(k);
    ASSERT_NE(znOOP_isClassRegistered(k), nullptr);
    znBaseClass *o = znNewFromName(k);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(zn::className(o), k);
    zn::unRef(o);
  }
}
