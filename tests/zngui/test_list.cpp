// The list widget and its rows: slot orders, row measures, the layout pass
// with its running maxima, insertion rules, ownership, the bars fed from
// the rows, hit rects with a horizontal offset, selection sequences (by
// hand and through the frame driver), painting read back (background in
// the list's palette, rows in the application's, only the rows in view)
// and lists without a font.
#include <gtest/gtest.h>

#include "scrolltest.h"
#include "windowtest.h"

using namespace zntest;

// A row that counts its paint calls.
struct tstCountedElement : znListWidgetElement {};
ZN_PLAIN_VT(tstCountedElement, znListWidgetElement);
ZN_PLAIN_CT(tstCountedElement);
ZN_DECLARE_CLASS(tstCountedElement, znListWidgetElement)
ZN_DEFINE_CLASS(tstCountedElement)

static std::vector<znListWidgetElement *> painted;
static void countedPaint(znListWidgetElement *o, znPainter *p) {
  painted.push_back(o);
  ZN_SUPER(znListWidgetElement, paint, o, p);
}
static void install(tstCountedElement_VT *vt, tstCountedElement_CT *) { vt->paint = countedPaint; }

namespace {

using Lines = std::vector<std::string>;

template <class K = znListWidgetElement>
K *row(const char *text, znImage *image = nullptr) {
  K *e = zn::Traits<K>::ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(e), setText, Text(text));
  if (image) ZN_CALL(static_cast<znBaseElement *>(e), setImage, image);
  return e;
}

znListWidgetElement *sized(int w, int h) {
  znListWidgetElement *e = znListWidgetElement_ctor(nullptr, 1);
  ZN_CALL(e, setPreferredSize, znSize{w, h});
  return e;
}

// A list of rows of those texts.
znListWidget *listOf(std::initializer_list<const char *> texts) {
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  for (const char *t : texts) ZN_CALL(l, addElement, row(t));
  return l;
}

std::string textAt(znListWidget *l, int i) {
  znListWidgetElement *e = ZN_CALL(l, getElementFromIndex, i);
  return e ? ZN_CALL(e->text, get) : "(none)";
}

std::string texts(znListWidget *l) {
  std::string s;
  for (int i = 0; i < static_cast<znList *>(l->elements)->count; i++)
    s += (i ? " " : "") + textAt(l, i);
  return s;
}

std::string selected(znListWidget *l) {
  zn::Local<znPtrList> out;
  ZN_CALL(static_cast<znList *>(out.get()), pushBack, l);  // emptied first
  ZN_CALL(l, getSelectedElements, out.get());
  std::string s;
  for (znListItem *it = static_cast<znList *>(out.get())->head; it; it = it->next)
    s += (s.empty() ? "" : " ") +
         std::string(ZN_CALL(static_cast<znListWidgetElement *>(it->data)->text, get));
  return s.empty() ? "-" : s;
}

void setSize(znWidget *w, int width, int height) {
  const znRect r{w->rect.x, w->rect.y, width, height};
  ZN_CALL(w, setRect, &r);
}

// The fixture font as the application's for a test; AppLook drops it.
class ListFont : public testing::Test {
 protected:
  AppLook look;
  void SetUp() override { useFixtureFont(freshDir("listfont")); }
};

}  // namespace

TEST(List, MethodTableSlotOrders) {
#define E(e) ZNT_ENTRY(znListWidgetElement_VT, e)
  expectSlotsAfter(sizeof(znBaseElement_VT), {E(setPreferredSize), E(getPreferredSize), E(paint),
                                              E(setSelected), E(isSelected)});
#undef E
#define E(e) ZNT_ENTRY(znListWidget_VT, e)
  expectSlotsAfter(
      sizeof(znBaseScrollable_VT),
      {E(paintViewPort), E(addElement), E(insertElement), E(updateViewPort), E(scrollView),
       E(getSelectedElements), E(getElementAt), E(clearSelection), E(getIndexFromElement),
       E(getElementFromIndex), E(clear), E(sig_selectionChanged)});
#undef E
}

TEST(List, Defaults) {
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  EXPECT_EQ(l->scrollx, 0);
  EXPECT_EQ(l->scrolly, 0);
  EXPECT_EQ(l->rowheight, 1);
  EXPECT_EQ(static_cast<znList *>(l->elements)->count, 0);
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(l), isFocusable), 1);
  EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(l), getPreferredSize)), "(0, 0)");
  znListWidgetElement *e = znListWidgetElement_ctor(nullptr, 1);
  EXPECT_EQ(e->listwidget, nullptr);
  EXPECT_EQ(str(e->rect), "(0, 0, 0, 0)");
  EXPECT_EQ(ZN_CALL(e, isSelected), 0);
  EXPECT_EQ(str(e->prefsize), "(0, 0)");
  zn::unRef(e);
  zn::unRef(l);
}

// Text width and font height, 4 higher, the image beside the text; a
// missing font or text measures 0; a stored size is answered as it is.
TEST_F(ListFont, RowMeasures) {
  znImage *tall = zn::ref(solidImage(12, 20, kRed));
  znImage *flat = zn::ref(solidImage(5, 3, kRed));
  znFont *font = app(&znGuiApplication_CT::getFont);
  struct Case {
    const char *name;
    const char *text;
    znImage *image;
    bool font;
    znSize want;
  } cases[] = {{"text", "abc", nullptr, true, {FixtureFont::width(3), 14}},
               {"tall image", "abc", tall, true, {FixtureFont::width(3) + 12, 24}},
               {"flat image", "abc", flat, true, {FixtureFont::width(3) + 5, 14}},
               {"empty text", "", nullptr, true, {0, 14}},
               {"no font", "abc", nullptr, false, {0, 4}},
               {"no font, image", "abc", tall, false, {12, 24}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    zn::ref(font);
    if (!c.font) app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
    znListWidgetElement *e = row(c.text, c.image);
    EXPECT_EQ(str(ZN_CALL(e, getPreferredSize)), str(c.want));
    zn::unRef(e);
    app(&znGuiApplication_CT::setFont, font);
    zn::unRef(font);
  }
  znListWidgetElement *none = row("abc");
  ZN_CALL(static_cast<znBaseElement *>(none), setText, nullptr);
  EXPECT_EQ(str(ZN_CALL(none, getPreferredSize)), "(0, 14)");
  ZN_CALL(none, setPreferredSize, znSize{7, 9});
  EXPECT_EQ(str(ZN_CALL(none, getPreferredSize)), "(7, 9)");
  zn::unRef(none);
  zn::unRef(tall);
  zn::unRef(flat);
}

// Rows stacked, each at least as wide and as tall as every row above it;
// the preferred size is the widest row and the sum of the heights.
TEST(List, LayoutPassKeepsRunningMaxima) {
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  for (znSize s : {znSize{30, 24}, znSize{50, 40}, znSize{20, 24}, znSize{60, 10}})
    ZN_CALL(l, addElement, sized(s.w, s.h));
  EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(l), getPreferredSize)), "(60, 144)");
  Lines rects;
  for (int i = 0; i < 4; i++) rects.push_back(str(ZN_CALL(l, getElementFromIndex, i)->rect));
  EXPECT_EQ(rects,
            (Lines{"(0, 0, 30, 24)", "(0, 24, 50, 40)", "(0, 64, 50, 40)", "(0, 104, 60, 40)"}));
  EXPECT_EQ(l->rowheight, 40);
  // Added since the pass: no rect, neither hit nor counted until the next.
  znListWidgetElement *late = sized(80, 80);
  ZN_CALL(l, addElement, late);
  EXPECT_EQ(str(late->rect), "(0, 0, 0, 0)");
  const znRect content{0, 0, 100, 100};
  ZN_CALL(static_cast<znWidget *>(l), setContentRect, &content);
  EXPECT_EQ(ZN_CALL(l, getElementAt, 0, 0), ZN_CALL(l, getElementFromIndex, 0));
  EXPECT_EQ(ZN_CALL(l, getElementAt, 0, 150), nullptr);
  zn::unRef(l);
}

// Into an empty list whatever the index; else at 0 to count - 1 only.
TEST(List, InsertionRules) {
  struct Case {
    std::initializer_list<const char *> before;
    int32_t index;
    std::string after;
    bool adopted;
  } cases[] = {{{}, 7, "e", true},
               {{}, -1, "e", true},
               {{"a", "b", "c"}, 0, "e a b c", true},
               {{"a", "b", "c"}, 2, "a b e c", true},
               {{"a", "b", "c"}, 3, "a b c", false},
               {{"a", "b", "c"}, -1, "a b c", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.before.size() << " rows, index " << c.index);
    znListWidget *l = listOf(c.before);
    znListWidgetElement *e = row("e");
    ZN_CALL(l, insertElement, c.index, e);
    EXPECT_EQ(texts(l), c.after);
    EXPECT_EQ(e->listwidget, c.adopted ? l : nullptr);
    EXPECT_EQ(ZN_CALL(l, getIndexFromElement, e), c.adopted ? (int)c.after.find('e') / 2 : -1);
    if (!c.adopted) zn::unRef(e);
    zn::unRef(l);
  }
}

// The list takes over the caller's reference and releases each row once,
// at clear or with itself; a row held elsewhere survives, still naming
// the list after a clear and naming none once the list is gone.
TEST(List, RowsAreReleasedOnce) {
  znListWidget *l = listOf({"a", "b"});
  // A count dies at 1 or less: a row the list releases survives above 2.
  znListWidgetElement *kept = zn::ref(zn::ref(row("kept")));
  ZN_CALL(l, addElement, kept);
  SignalRecorder rec;
  rec.name(ZN_CALL(l, getElementFromIndex, 0), "a");
  rec.name(ZN_CALL(l, getElementFromIndex, 1), "b");
  for (int i = 0; i < 2; i++)
    rec.listen(ZN_CALL(l, getElementFromIndex, i), "destroyed", 1, namesOf);
  ZN_CALL(l, clear);
  EXPECT_EQ(rec.lines(), (Lines{"a.destroyed a", "b.destroyed b"}));
  EXPECT_EQ(static_cast<znList *>(l->elements)->count, 0);
  EXPECT_EQ(kept->refcnt, 2);
  EXPECT_EQ(kept->listwidget, l);
  zn::ref(kept);
  ZN_CALL(l, addElement, kept);
  zn::unRef(l);
  EXPECT_EQ(kept->refcnt, 2);
  EXPECT_EQ(kept->listwidget, nullptr);
  zn::unRef(kept);
}

TEST(List, IndexLookups) {
  znListWidget *l = listOf({"a", "b", "c"});
  znListWidgetElement *stranger = row("x");
  EXPECT_EQ(ZN_CALL(l, getIndexFromElement, ZN_CALL(l, getElementFromIndex, 2)), 2);
  EXPECT_EQ(ZN_CALL(l, getIndexFromElement, stranger), -1);
  EXPECT_EQ(ZN_CALL(l, getElementFromIndex, 3), nullptr);
  EXPECT_EQ(ZN_CALL(l, getElementFromIndex, -1), nullptr);
  zn::unRef(stranger);
  zn::unRef(l);
}

// The bars get the rows' extent as page steps and the overflow as ranges
// (0 for rows that fit), the tallest row as the vertical line step.
TEST(List, BarsFedFromTheRows) {
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  znBaseScrollable *s = l;
  setSize(l, 120, 60);
  EXPECT_EQ(ZN_CALL(s->hbar, getPageStep), 0);
  EXPECT_EQ(ZN_CALL(s->vbar, getPageStep), 0);
  EXPECT_EQ(ZN_CALL(s->hbar, getMaximum), 0);
  EXPECT_EQ(ZN_CALL(s->vbar, getMaximum), 0);
  EXPECT_EQ(ZN_CALL(s->vbar, getLineStep), 1);
  EXPECT_EQ(placementOf(s), (Placement{"(0, 0, 120, 60)", "hidden", "hidden"}));
  for (int i = 0; i < 10; i++) ZN_CALL(l, addElement, sized(40, i == 3 ? 20 : 14));
  setSize(l, 120, 61);
  EXPECT_EQ(placementOf(s), (Placement{"(0, 0, 102, 61)", "hidden", "(102, 0, 18, 61)"}));
  EXPECT_EQ(ZN_CALL(s->vbar, getPageStep), 3 * 14 + 7 * 20);
  EXPECT_EQ(ZN_CALL(s->vbar, getMaximum), 182 - 61);
  EXPECT_EQ(ZN_CALL(s->hbar, getMaximum), 0);
  EXPECT_EQ(ZN_CALL(s->vbar, getLineStep), 20);
  // The bar moves the rows.
  ZN_CALL(s->vbar, setValue, 30);
  EXPECT_EQ(l->scrolly, -30);
  EXPECT_EQ(ZN_CALL(l, getElementAt, 5, 0), ZN_CALL(l, getElementFromIndex, 2));
  zn::unRef(l);
}

// Hit rects start at the offset row position and span the content width
// plus the horizontal offset.
TEST(List, HitRectsWithAnOffset) {
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  for (int i = 0; i < 3; i++) ZN_CALL(l, addElement, sized(40, 10));
  ZN_CALL(static_cast<znWidget *>(l), getPreferredSize);
  setSize(l, 120, 200);
  ZN_CALL(l, scrollView, -30, -5);
  znListWidgetElement *first = ZN_CALL(l, getElementFromIndex, 0),
                      *second = ZN_CALL(l, getElementFromIndex, 1);
  struct Case {
    int x, y;
    znListWidgetElement *want;
  } cases[] = {{-30, -5, first}, {119, -5, first}, {120, -5, nullptr}, {-31, -5, nullptr},
               {0, 4, first},    {0, 5, second},   {0, 25, nullptr},   {0, -6, nullptr}};
  for (const Case &c : cases)
    EXPECT_EQ(ZN_CALL(l, getElementAt, c.x, c.y), c.want) << c.x << "," << c.y;
  zn::unRef(l);
}

// A left press on a row selects it alone and emits "selectionChanged", also
// for the row already selected; a press elsewhere or with other buttons
// selects nothing; every press is consumed and focuses the list.
TEST(List, SelectionSequence) {
  znListWidget *l = znListWidget_ctor(nullptr, 1);
  for (int i = 0; i < 3; i++) {
    znListWidgetElement *e = sized(40, 10);
    ZN_CALL(static_cast<znBaseElement *>(e), setText,
            Text(std::string(1, (char)('a' + i)).c_str()));
    ZN_CALL(l, addElement, e);
  }
  setSize(l, 100, 100);
  SignalRecorder rec;
  rec.name(l, "l");
  rec.listen(l, "selectionChanged", 0);
  rec.listen(l, "mousePressed", 1, eventNote);
  struct Step {
    int y;
    int32_t buttons;
    const char *selected;
    Lines lines;
  } steps[] = {
      {15, 8, "b", {"l.selectionChanged", "l.mousePressed 5 l 5,15"}},
      {15, 8, "b", {"l.selectionChanged", "l.mousePressed 5 l 5,15"}},
      {25, 8, "c", {"l.selectionChanged", "l.mousePressed 5 l 5,25"}},
      {35, 8, "c", {"l.mousePressed 5 l 5,35"}},
      {5, 24, "c", {"l.mousePressed 5 l 5,5"}},
      {5, 16, "c", {"l.mousePressed 5 l 5,5"}},
      {5, 8, "a", {"l.selectionChanged", "l.mousePressed 5 l 5,5"}},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(testing::Message() << "y " << s.y << " buttons " << s.buttons);
    rec.clear();
    ZN_CALL(static_cast<znWidget *>(l), releaseFocus);
    EXPECT_EQ(mouseTo(l, ZN_EVENT_MOUSE_PRESSED, 5, s.y, s.buttons), 1);
    EXPECT_EQ(selected(l), s.selected);
    EXPECT_EQ(rec.lines(), s.lines);
    EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(l), haveInputFocus), 1);
  }
  // Releases, moves and drags change nothing and pass on unconsumed.
  for (int32_t t : {ZN_EVENT_MOUSE_RELEASED, ZN_EVENT_MOUSE_MOVED, ZN_EVENT_MOUSE_DRAGGED})
    EXPECT_EQ(mouseTo(l, t, 5, 15), 0);
  EXPECT_EQ(selected(l), "a");
  ZN_CALL(l, clearSelection);
  EXPECT_EQ(selected(l), "-");
  ZN_CALL(ZN_CALL(l, getElementFromIndex, 0), setSelected, 1);
  ZN_CALL(ZN_CALL(l, getElementFromIndex, 2), setSelected, 1);
  EXPECT_EQ(selected(l), "a c");
  zn::unRef(l);
}

TEST(ListDeathTest, RowPaintNeedsItsList) {
  znListWidgetElement *e = row("a");
  EXPECT_DEATH(ZN_CALL(e, paint, nullptr), "znListWidgetElement::paint - List widget is null");
  zn::unRef(e);
}

// ---- Through the frame driver

namespace {

// A list at (10, 10, 120, 60) in a 160 x 120 view over black.
class ListPaint : public ControlPaintTest {
 protected:
  znListWidget *list = nullptr;
  void SetUp() override {
    ControlPaintTest::SetUp();
    useFixtureFont(freshDir("listpaint"));
    painted.clear();
  }
  znListWidget *place(std::initializer_list<const char *> rows, int w = 120, int h = 60) {
    list = widget<znListWidget>(10, 10, w, h, main);
    for (const char *t : rows) ZN_CALL(list, addElement, row<tstCountedElement>(t));
    setSize(list, w, h + 1);  // lays the rows out
    setSize(list, w, h);
    return list;
  }
  PixelSet glyphs(int n, int x, int y) const { return glyphsAt(*this, n, x, y); }
};

}  // namespace

// The route of a press: the view port under the pointer hands it to the
// list, which selects the row and keeps the press from its parent.
TEST_F(ListPaint, PressThroughTheManager) {
  place({"a", "bb", "ccc"});
  SignalRecorder rec;
  rec.name(main, "main");
  rec.listen(main, "mousePressed", 1, eventNote);
  rec.name(list, "l");
  rec.listen(list, "selectionChanged", 0);
  press(15, 10 + 14 + 3);
  release(15, 10 + 14 + 3);
  frame();
  EXPECT_EQ(selected(list), "bb");
  EXPECT_EQ(rec.lines(), (Lines{"l.selectionChanged"}));
  EXPECT_EQ(ZN_CALL(static_cast<znWidget *>(list), haveInputFocus), 1);
}

// Rows 14 high with the pen at (1, 2); the selected row filled across the
// view port in Selection with its text in SelectionText; the rest of the
// view port in Base.
TEST_F(ListPaint, SelectionAndTextRows) {
  place({"a", "bb", "ccc"});
  ZN_CALL(ZN_CALL(list, getElementFromIndex, 1), setSelected, 1);
  frame();
  const PixelSet text0 = glyphs(1, 11, 12), text1 = glyphs(2, 11, 26), text2 = glyphs(3, 11, 40);
  const PixelSet band = box(10, 24, 120, 14);
  EXPECT_EQ(only(role(znPaletteColor_Selection), 10, 10, 120, 60), minus(band, text1));
  EXPECT_EQ(only(role(znPaletteColor_SelectionText), 10, 10, 120, 60), text1);
  EXPECT_EQ(only(role(znPaletteColor_BaseText), 10, 10, 120, 60), unite(text0, text2));
  EXPECT_EQ(only(role(znPaletteColor_Base), 10, 10, 120, 60),
            minus(minus(box(10, 10, 120, 60), band), unite(text0, text2)));
  EXPECT_EQ(lit(), minus(box(10, 10, 120, 60), text1));  // SelectionText is black
  EXPECT_EQ(painted.size(), 3u);
}

// The background comes from the list's own palette, the rows from the
// application's.
TEST_F(ListPaint, BackgroundInTheListsPalette) {
  place({"a"});
  znPalette *own = zn::duplicate(app(&znGuiApplication_CT::getPalette));
  own->refcnt = 1;
  const znIntColor green{0, 200, 0, 255}, blue{0, 0, 200, 255};
  ZN_CALL(own, setColor, znPaletteColor_Base, &green);
  ZN_CALL(own, setColor, znPaletteColor_Selection, &blue);
  ZN_CALL(static_cast<znWidget *>(list), setPalette, own);
  zn::unRef(own);
  ZN_CALL(ZN_CALL(list, getElementFromIndex, 0), setSelected, 1);
  frame();
  EXPECT_EQ(at(60, 50), pix(green));
  EXPECT_EQ(at(60, 15), role(znPaletteColor_Selection));
}

// A row taller than its own preferred height (a taller row above it) still
// centres its text on its own height.
TEST_F(ListPaint, TextCentredOnTheRowsOwnHeight) {
  list = widget<znListWidget>(10, 10, 120, 60, main);
  znImage *im = solidImage(5, 20, kRed);
  ZN_CALL(list, addElement, row("a", im));
  ZN_CALL(list, addElement, row("b"));
  setSize(list, 120, 61);
  EXPECT_EQ(ZN_CALL(list, getElementFromIndex, 1)->rect.h, 24);
  frame();
  // Row 0: 24 high, pen at (1 + 5, 12 - 5); row 1 at y 24, pen y 7 - 5.
  EXPECT_EQ(only(role(znPaletteColor_BaseText), 10, 10, 120, 61),
            unite(glyphs(1, 16, 17), glyphs(1, 11, 36)));
  EXPECT_EQ(only(kRed, 10, 10, 120, 61), box(10, 10, 5, 20));
}

// Only the rows that meet the view port are painted, at their scrolled
// places.
TEST_F(ListPaint, PaintsOnlyTheRowsInView) {
  list = widget<znListWidget>(10, 10, 120, 60, main);
  for (int i = 0; i < 100; i++) ZN_CALL(list, addElement, row<tstCountedElement>("x"));
  setSize(list, 120, 61);
  setSize(list, 120, 60);
  frame();
  ASSERT_EQ(painted.size(), 5u);
  EXPECT_EQ(painted[0], ZN_CALL(list, getElementFromIndex, 0));
  EXPECT_EQ(painted[4], ZN_CALL(list, getElementFromIndex, 4));
  painted.clear();
  ZN_CALL(list->vbar, setValue, 145);
  frame();
  ASSERT_EQ(painted.size(), 5u);
  EXPECT_EQ(painted[0], ZN_CALL(list, getElementFromIndex, 10));
  EXPECT_EQ(painted[4], ZN_CALL(list, getElementFromIndex, 14));
  // Row 10 starts 5 pixels above the view port: its glyph shows from y 0.
  EXPECT_EQ(only(role(znPaletteColor_BaseText), 10, 10, 102, 9), box(11, 10, 6, 5));
}

// Without any font the rows measure 4 high and show no text; a row of
// width 0 (no text width, no image) meets no view and is not painted.
TEST_F(ListPaint, NoFont) {
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
  list = widget<znListWidget>(10, 10, 120, 60, main);
  ZN_CALL(list, addElement, row<tstCountedElement>("a"));
  ZN_CALL(list, addElement, row<tstCountedElement>("bb", solidImage(5, 3, kRed)));
  ZN_CALL(ZN_CALL(list, getElementFromIndex, 0), setSelected, 1);
  ZN_CALL(ZN_CALL(list, getElementFromIndex, 1), setSelected, 1);
  EXPECT_EQ(str(ZN_CALL(static_cast<znWidget *>(list), getPreferredSize)), "(5, 11)");
  frame();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], ZN_CALL(list, getElementFromIndex, 1));
  EXPECT_EQ(only(kRed, 10, 10, 120, 60), box(10, 14, 5, 3));
  EXPECT_EQ(only(role(znPaletteColor_Selection), 10, 10, 120, 60),
            minus(box(10, 14, 120, 7), box(10, 14, 5, 3)));
  EXPECT_EQ(lit(), box(10, 10, 120, 60));
  EXPECT_EQ(only(role(znPaletteColor_BaseText), 10, 10, 120, 60), PixelSet{});
}
