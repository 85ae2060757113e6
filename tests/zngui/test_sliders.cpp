// The range model, the slider and the scroll bar: slot orders, setValue's
// clamping and signals, knob and thumb geometry as tables computed in
// single precision, presses, drags and hover through the frame driver, the
// guarded divisions, sizes and painting read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controltest.h"

using namespace zntest;

namespace {

// 240 x 240: a vertical bar 200 high fits.
class SliderTest : public ControlPaintTest {
 protected:
  SliderTest() : ControlPaintTest(240, 240) {}

  template <class K>
  K *control(int x, int y, int w, int h, const std::string &label) {
    K *k = widget<K>(x, y, w, h, main);
    rec.name(k, label);
    rec.listen(k, "valueChanged", 1, intNote);
    return k;
  }
  std::vector<std::string> click(int x, int y) {
    return run([&] {
      press(x, y);
      release(x, y);
    });
  }
  using Lines = std::vector<std::string>;
};

void setUp(znBaseSlider *s, int32_t minimum, int32_t maximum, int32_t page, int32_t value) {
  ZN_CALL(s, setRange, minimum, maximum);
  ZN_CALL(s, setPageStep, page);
  s->value = value;
}

}  // namespace

TEST(Sliders, MethodTableSlotOrder) {
#define E(e) ZNT_ENTRY(znBaseSlider_VT, e)
  expectSlotsAfter(sizeof(znWidget_VT),
                   {E(setMaximum), E(getMaximum), E(setMinimum), E(getMinimum), E(setRange),
                    E(getValue), E(setValue), E(setLineStep), E(getLineStep), E(setPageStep),
                    E(getPageStep), E(sig_valueChanged)});
#undef E
  expectSlotsAfter(sizeof(znBaseSlider_VT), {ZNT_ENTRY(znSlider_VT, getSliderPos),
                                             ZNT_ENTRY(znSlider_VT, setSliderPos)});
  EXPECT_EQ(sizeof(znSlider_VT), sizeof(znBaseSlider_VT) + 2 * sizeof(void *));
  EXPECT_EQ(sizeof(znScrollBar_VT), sizeof(znBaseSlider_VT));
  EXPECT_EQ(offsetof(znBaseSlider, minimum), sizeof(znWidget));
  EXPECT_EQ(offsetof(znBaseSlider, pagestep), sizeof(znWidget) + 4 * sizeof(int32_t));
  EXPECT_EQ(offsetof(znSlider, dragx), offsetof(znBaseSlider, pagestep) + sizeof(int32_t));
  EXPECT_EQ(offsetof(znScrollBar, dragx), offsetof(znBaseSlider, pagestep) + sizeof(int32_t));
  EXPECT_LT(offsetof(znScrollBar, dragging), offsetof(znScrollBar, firstpressed));
  EXPECT_LT(offsetof(znScrollBar, secondpressed), offsetof(znScrollBar, thumbhovered));
  EXPECT_LT(offsetof(znScrollBar, thumbhovered), offsetof(znScrollBar, parthovered));
}

TEST(Sliders, ValuesAtCreation) {
  for (znBaseSlider *s : {znBaseSlider_ctor(nullptr, 1), (znBaseSlider *)znSlider_ctor(nullptr, 1),
                          (znBaseSlider *)znScrollBar_ctor(nullptr, 1)}) {
    SCOPED_TRACE(zn::className(s));
    EXPECT_EQ(ZN_CALL(s, getMinimum), 0);
    EXPECT_EQ(ZN_CALL(s, getMaximum), 100);
    EXPECT_EQ(ZN_CALL(s, getValue), 0);
    EXPECT_EQ(ZN_CALL(s, getLineStep), 1);
    EXPECT_EQ(ZN_CALL(s, getPageStep), 10);
    const bool bar = zn::isA(s, "znScrollBar"), slider = zn::isA(s, "znSlider");
    EXPECT_EQ(ZN_CALL(s, getOrientation), bar ? 1 : 0);
    EXPECT_EQ(ZN_CALL(s, acceptDrag), bar || slider ? 1 : 0);
    EXPECT_EQ(ZN_CALL(s, isFocusable), slider ? 1 : 0);
    zn::unRef(s);
  }
}

// setValue clamps (raised to the minimum, then lowered to the maximum) and
// always reports a new value, also when clamping leaves it equal; the bounds
// are stored without clamping the value again.
TEST(Sliders, RangeModel) {
  znBaseSlider *s = znBaseSlider_ctor(nullptr, 1);
  SignalRecorder rec;
  rec.name(s, "s");
  rec.listen(s, "valueChanged", 1, intNote);
  struct Step {
    std::function<void()> op;
    int32_t value;
    std::vector<std::string> lines;
  } steps[] = {
      {[&] { ZN_CALL(s, setValue, 150); }, 100, {"s.valueChanged 100"}},
      {[&] { ZN_CALL(s, setValue, 150); }, 100, {"s.valueChanged 100"}},
      {[&] { ZN_CALL(s, setValue, 100); }, 100, {}},
      {[&] { ZN_CALL(s, setValue, -5); }, 0, {"s.valueChanged 0"}},
      {[&] { ZN_CALL(s, setValue, 42); }, 42, {"s.valueChanged 42"}},
      {[&] { ZN_CALL(s, setRange, 50, 60); }, 42, {}},
      {[&] { ZN_CALL(s, setValue, 43); }, 50, {"s.valueChanged 50"}},
      {[&] { ZN_CALL(s, setRange, 10, 5); }, 50, {}},
      {[&] { ZN_CALL(s, setValue, 7); }, 5, {"s.valueChanged 5"}},
      {[&] { ZN_CALL(s, setValue, 2); }, 5, {"s.valueChanged 5"}},
  };
  for (size_t i = 0; i < std::size(steps); i++) {
    rec.clear();
    steps[i].op();
    EXPECT_EQ(ZN_CALL(s, getValue), steps[i].value) << i;
    EXPECT_EQ(rec.lines(), steps[i].lines) << i;
  }
  EXPECT_EQ(ZN_CALL(s, getMinimum), 10);
  EXPECT_EQ(ZN_CALL(s, getMaximum), 5);
  ZN_CALL(s, setLineStep, 3);
  ZN_CALL(s, setPageStep, -7);
  EXPECT_EQ(ZN_CALL(s, getLineStep), 3);
  EXPECT_EQ(ZN_CALL(s, getPageStep), -7);
  zn::unRef(s);
}

// Knob positions in single precision, truncated; an empty range keeps the
// knob at the left (it divided by zero).
TEST(Sliders, KnobGeometry) {
  struct Case {
    int32_t w, h, minimum, maximum, value;
    znRect knob;
  } cases[] = {
      {110, 16, 0, 100, 0, {0, 0, 10, 16}},
      {110, 16, 0, 100, 37, {37, 0, 10, 16}},
      {110, 16, 0, 100, 100, {100, 0, 10, 16}},
      {22, 30, 0, 37, 37, {11, 7, 10, 16}},  // 12 in exact arithmetic
      {178, 31, 0, 120, 100, {140, 7, 10, 16}},
      {70, 16, -50, 50, 25, {45, 0, 10, 16}},
      {110, 10, 0, 100, 50, {50, -3, 10, 16}},
      {10, 16, 0, 100, 50, {0, 0, 10, 16}},
      {110, 16, 50, 50, 50, {0, 0, 10, 16}},
  };
  znSlider *s = znSlider_ctor(nullptr, 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " " + std::to_string(c.minimum) + ".." +
                 std::to_string(c.maximum) + " at " + std::to_string(c.value));
    ZN_CALL(s, setSize, znSize{c.w, c.h});
    setUp(s, c.minimum, c.maximum, 10, c.value);
    EXPECT_EQ(ZN_CALL(s, getSliderPos), c.knob.x);
    EXPECT_EQ(str(znSlider_getKnobRect(s)), str(c.knob));
  }
  zn::unRef(s);
}

TEST(SlidersDeathTest, SetSliderPosIsNotImplemented) {
  znSlider *s = znSlider_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(s, setSliderPos, 5), "znBaseSlider::setPos - Not implemented");
  zn::unRef(s);
}

// Preferred sizes: the slider's follows its maximum; the bars' are what the
// scrollable base lays out with (18 pixels across).
TEST(Sliders, PreferredSizes) {
  znSlider *s = znSlider_ctor(nullptr, 1);
  EXPECT_EQ(str(ZN_CALL(s, getPreferredSize)), "(110, 16)");
  ZN_CALL(s, setMaximum, 50);
  EXPECT_EQ(str(ZN_CALL(s, getPreferredSize)), "(60, 16)");
  EXPECT_EQ(str(ZN_CALL(s, getPreferredMinimumSize)), "(80, 16)");
  znScrollBar *b = znScrollBar_ctor(nullptr, 1);
  EXPECT_EQ(str(ZN_CALL(b, getPreferredSize)), "(18, 65535)");
  EXPECT_EQ(str(ZN_CALL(b, getPreferredMinimumSize)), "(18, 34)");
  ZN_CALL(b, setOrientation, 0);
  EXPECT_EQ(str(ZN_CALL(b, getPreferredSize)), "(65535, 18)");
  EXPECT_EQ(str(ZN_CALL(b, getPreferredMinimumSize)), "(34, 18)");
  ZN_CALL(b, setOrientation, 7);  // any other value is vertical
  EXPECT_EQ(str(ZN_CALL(b, getPreferredSize)), "(18, 65535)");
  zn::unRef(s);
  zn::unRef(b);
}

// Arrows, track and thumb in single precision, truncated. The thumb has
// length 0 when it would fill the track, and when the page step or the
// range plus the page step is 0 (it divided by zero).
TEST(Sliders, ScrollBarGeometry) {
  struct Case {
    const char *name;
    int32_t orientation, w, h, minimum, maximum, page, value;
    znRect first, second, track, thumb;
  } cases[] = {
      {"vertical at 0", 1, 18, 200, 0, 100, 20, 0, {1, 1, 16, 16}, {1, 184, 16, 16},
       {1, 17, 16, 168}, {1, 17, 16, 28}},
      {"vertical at 50", 1, 18, 200, 0, 100, 20, 50, {1, 1, 16, 16}, {1, 184, 16, 16},
       {1, 17, 16, 168}, {1, 87, 16, 28}},
      {"vertical at the maximum: the thumb ends at the track end", 1, 18, 200, 0, 100, 20, 100,
       {1, 1, 16, 16}, {1, 184, 16, 16}, {1, 17, 16, 168}, {1, 157, 16, 28}},
      {"start 143 in exact arithmetic", 1, 18, 200, 0, 15, 5, 15, {1, 1, 16, 16},
       {1, 184, 16, 16}, {1, 17, 16, 168}, {1, 142, 16, 42}},
      {"length 118 in double precision", 1, 18, 200, 0, 7, 17, 7, {1, 1, 16, 16},
       {1, 184, 16, 16}, {1, 17, 16, 168}, {1, 66, 16, 119}},
      {"wide vertical", 1, 30, 60, 0, 10, 10, 0, {1, 1, 28, 16}, {1, 44, 28, 16},
       {1, 17, 28, 28}, {1, 17, 28, 14}},
      {"horizontal at the maximum", 0, 200, 18, 0, 100, 20, 100, {1, 1, 16, 16},
       {184, 1, 16, 16}, {17, 1, 168, 16}, {157, 1, 28, 16}},
      {"minimum size: a track of 2, a thumb of 1", 0, 34, 18, 0, 100, 100, 100, {1, 1, 16, 16},
       {18, 1, 16, 16}, {17, 1, 2, 16}, {18, 1, 1, 16}},
      {"minimum size, a thumb below one pixel", 0, 34, 18, 0, 100, 10, 50, {1, 1, 16, 16},
       {18, 1, 16, 16}, {17, 1, 2, 16}, {17, 1, 0, 16}},
      {"empty range: the thumb would fill the track", 1, 18, 200, 50, 50, 10, 50,
       {1, 1, 16, 16}, {1, 184, 16, 16}, {1, 17, 16, 168}, {1, 17, 16, 0}},
      {"page step 0", 1, 18, 200, 0, 100, 0, 50, {1, 1, 16, 16}, {1, 184, 16, 16},
       {1, 17, 16, 168}, {1, 101, 16, 0}},
      {"range plus page step 0", 1, 18, 200, 10, 0, 10, 0, {1, 1, 16, 16}, {1, 184, 16, 16},
       {1, 17, 16, 168}, {1, 17, 16, 0}},
      {"empty range, page step 0", 0, 200, 18, 0, 0, 0, 0, {1, 1, 16, 16}, {184, 1, 16, 16},
       {17, 1, 168, 16}, {17, 1, 0, 16}},
  };
  znScrollBar *b = znScrollBar_ctor(nullptr, 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZN_CALL(b, setOrientation, c.orientation);
    ZN_CALL(b, setSize, znSize{c.w, c.h});
    setUp(b, c.minimum, c.maximum, c.page, c.value);
    EXPECT_EQ(str(znScrollBar_getArrowRect(b, 0)), str(c.first));
    EXPECT_EQ(str(znScrollBar_getArrowRect(b, 1)), str(c.second));
    EXPECT_EQ(str(znScrollBar_getScrollRect(b)), str(c.track));
    EXPECT_EQ(str(znScrollBar_getSliderRect(b)), str(c.thumb));
  }
  EXPECT_EQ(str(znScrollBar_getArrowRect(b, 2)), "(0, 0, 0, 0)");
  EXPECT_EQ(str(znScrollBar_getArrowRect(b, -1)), "(0, 0, 0, 0)");
  zn::unRef(b);
}

// A press on the knob starts a drag; elsewhere it pages once towards the
// pointer (nothing with a page step of 0) and takes the focus.
TEST_F(SliderTest, SliderPressPages) {
  znSlider *s = control<znSlider>(10, 10, 110, 30, "s");  // knob at y 7 to 22
  EXPECT_EQ(click(60, 25), (Lines{"s.valueChanged 10"}));
  EXPECT_EQ(ZN_CALL(s, haveInputFocus), 1);
  EXPECT_EQ(click(15, 25), (Lines{"s.valueChanged 0"}));
  s->value = 95;
  EXPECT_EQ(click(118, 12), (Lines{"s.valueChanged 100"}));
  // Right of the knob's left edge, above the knob: clamped from 110.
  EXPECT_EQ(click(115, 12), (Lines{"s.valueChanged 100"}));
  EXPECT_EQ(click(15, 12), (Lines{"s.valueChanged 90"}));
  EXPECT_EQ(s->dragging, 0);
  run([&] { press(105, 25); });  // on the knob
  EXPECT_EQ(s->dragging, 1);
  EXPECT_EQ(s->dragx, 90 - 95);
  EXPECT_EQ(s->dragy, 7 - 15);
  run([&] { release(105, 25); });
  EXPECT_EQ(s->dragging, 0);
  ZN_CALL(s, setPageStep, 0);
  EXPECT_EQ(click(15, 25), Lines{});
  EXPECT_EQ(ZN_CALL(s, getValue), 90);
}

// Drags move the value by the pointer's travel times the range over the
// knob's travel (width - 10), in single precision, rounded half away from
// zero, also outside the slider while the press lasts.
TEST_F(SliderTest, SliderDragRounds) {
  znSlider *s = control<znSlider>(10, 10, 70, 16, "s");  // travel 60
  run([&] { press(15, 18); });
  ASSERT_EQ(s->dragging, 1);
  struct Move {
    int x;
    int32_t value;
    Lines lines;
  } moves[] = {{16, 2, {"s.valueChanged 2"}},    {16, 2, {}},
               {46, 52, {"s.valueChanged 52"}},  {45, 50, {"s.valueChanged 50"}},
               {300, 100, {"s.valueChanged 100"}}, {-100, 0, {"s.valueChanged 0"}}};
  for (const Move &m : moves) {
    EXPECT_EQ(run([&] { move(m.x, 18); }), m.lines) << m.x;
    EXPECT_EQ(ZN_CALL(s, getValue), m.value) << m.x;
  }
  EXPECT_EQ(run([&] {
              release(200, 200);
              move(40, 18);
            }),
            Lines{});
  EXPECT_EQ(s->dragging, 0);
}

// A 10-pixel slider gives its knob no travel: a drag leaves the value (it
// divided by zero and jumped to the maximum).
TEST_F(SliderTest, TenPixelSliderDoesNotDrag) {
  znSlider *s = control<znSlider>(10, 10, 10, 16, "s");
  run([&] { press(15, 18); });
  ASSERT_EQ(s->dragging, 1);
  EXPECT_EQ(run([&] { move(40, 18); }), Lines{});
  EXPECT_EQ(run([&] { move(-40, 18); }), Lines{});
  EXPECT_EQ(ZN_CALL(s, getValue), 0);
}

// Presses in order: thumb, first arrow, second arrow, else the track or the
// border, which pages towards the pointer. An arrow moves once per press,
// however long it is held; the release, wherever it lands, lets go.
TEST_F(SliderTest, ScrollBarPressOrder) {
  znScrollBar *b = control<znScrollBar>(10, 10, 18, 200, "b");
  ZN_CALL(b, setPageStep, 20);
  EXPECT_EQ(run([&] { press(18, 200); }), (Lines{"b.valueChanged 1"}));
  EXPECT_EQ(b->secondpressed, 1);
  frames(5);
  EXPECT_EQ(ZN_CALL(b, getValue), 1);
  run([&] { release(200, 5); });
  EXPECT_EQ(b->secondpressed, 0);
  EXPECT_EQ(click(18, 15), (Lines{"b.valueChanged 0"}));
  EXPECT_EQ(click(18, 15), (Lines{"b.valueChanged 0"}));  // clamped from -1
  EXPECT_EQ(b->firstpressed, 0);
  EXPECT_EQ(click(18, 110), (Lines{"b.valueChanged 20"}));  // below the thumb (17 to 44)
  EXPECT_EQ(click(18, 40), (Lines{"b.valueChanged 0"}));    // above it (45 to 72)
  EXPECT_EQ(click(10, 110), (Lines{"b.valueChanged 20"}));  // the border column
  run([&] { press(18, 60); });                              // on the thumb
  EXPECT_EQ(b->dragging, 1);
  EXPECT_EQ(b->dragy, 45 - 50);
  run([&] { release(200, 200); });
  EXPECT_EQ(b->dragging, 0);
  ZN_CALL(b, setPageStep, 0);  // no thumb: the track pages by nothing
  EXPECT_EQ(click(18, 110), Lines{});
  // With an empty range the thumb would fill the track: none; the track
  // pages by the page step, clamped back.
  ZN_CALL(b, setPageStep, 10);
  ZN_CALL(b, setRange, 20, 20);
  EXPECT_EQ(click(18, 110), (Lines{"b.valueChanged 20"}));
  EXPECT_EQ(click(18, 110), (Lines{"b.valueChanged 20"}));
}

// A thumb drag moves the value by the pointer's travel times the range
// over the bar's length less the thumb (200 - 28), rounded.
TEST_F(SliderTest, ScrollBarDrag) {
  znScrollBar *b = control<znScrollBar>(10, 10, 18, 200, "b");
  ZN_CALL(b, setPageStep, 20);
  run([&] { press(18, 30); });  // thumb (17 to 44): offset -3
  ASSERT_EQ(b->dragging, 1);
  struct Move {
    int y;
    int32_t value;
  } moves[] = {{44, 8}, {45, 10}, {130, 60}, {310, 100}, {311, 100}};
  for (const Move &m : moves) {
    EXPECT_EQ(run([&] { move(18, m.y); }),
              (Lines{"b.valueChanged " + std::to_string(m.value)}))
        << m.y;
  }
  run([&] { release(18, 311); });
  // Horizontal: along x, over the width less the thumb.
  znScrollBar *h = control<znScrollBar>(10, 220, 200, 18, "h");
  ZN_CALL(h, setOrientation, 0);
  ZN_CALL(h, setPageStep, 20);
  run([&] { press(30, 228); });
  EXPECT_EQ(h->dragx, -3);
  EXPECT_EQ(run([&] { move(44, 228); }), (Lines{"h.valueChanged 8"}));
}

// A bar with no length to drag over leaves the value (it divided by zero).
TEST_F(SliderTest, ScrollBarWithoutLengthDoesNotDrag) {
  znScrollBar *b = control<znScrollBar>(10, 10, 0, 0, "b");
  b->dragging = 1;
  znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
  ZN_CALL(e, mouseEvent, b, ZN_EVENT_MOUSE_DRAGGED, 0, ZN_BUTTON_LEFT, 5, 5);
  rec.clear();
  ZN_CALL(b, dispatchEvent, e);
  zn::unRef(e);
  EXPECT_EQ(rec.lines(), Lines{});
  EXPECT_EQ(ZN_CALL(b, getValue), 0);
}

// Hover flags follow pointer moves (arrows light the part, the thumb both)
// and leaving clears them, except during a drag, when they stay as they
// were until the next move after the release.
TEST_F(SliderTest, ScrollBarHover) {
  znScrollBar *b = control<znScrollBar>(10, 10, 18, 200, "b");
  ZN_CALL(b, setPageStep, 20);
  struct Step {
    const char *name;
    std::function<void(SliderTest &)> input;
    int part, thumb;
  } steps[] = {
      {"first arrow", [](SliderTest &t) { t.move(18, 15); }, 1, 0},
      {"second arrow", [](SliderTest &t) { t.move(18, 200); }, 1, 0},
      {"thumb", [](SliderTest &t) { t.move(18, 30); }, 1, 1},
      {"track", [](SliderTest &t) { t.move(18, 110); }, 0, 0},
      {"thumb again", [](SliderTest &t) { t.move(18, 30); }, 1, 1},
      {"left", [](SliderTest &t) { t.move(100, 100); }, 0, 0},
      {"thumb, pressed", [](SliderTest &t) {
         t.move(18, 30);
         t.press(18, 30);
       }, 1, 1},
      {"dragged out of the bar", [](SliderTest &t) { t.move(100, 30); }, 1, 1},
      {"dragged over the arrow", [](SliderTest &t) { t.move(18, 15); }, 1, 1},
      {"released", [](SliderTest &t) { t.release(18, 15); }, 1, 1},
      {"moved over the track", [](SliderTest &t) { t.move(18, 150); }, 0, 0},
  };
  for (const Step &s : steps) {
    s.input(*this);
    ZN_CALL(manager, peek);
    EXPECT_EQ(b->parthovered, s.part) << s.name;
    EXPECT_EQ(b->thumbhovered, s.thumb) << s.name;
  }
}

namespace {

class SliderPaint : public SliderTest {};

}  // namespace

// A slider at (10, 10, 110, 16): the groove from x 5 to w - 5 at h / 2, the
// knob's two halves, lighter 40 on top; brighter while hovered, Selection
// while dragged.
TEST_F(SliderPaint, Slider) {
  control<znSlider>(10, 10, 110, 16, "s");
  auto shade = [](const Pixel &c, int n) {
    const znIntColor k{c.r, c.g, c.b, c.a};
    return pix(znIntColor_lighter(&k, n));
  };
  struct Step {
    const char *name;
    std::function<void(SliderPaint &)> input;
    Pixel groove, knob;
  } steps[] = {
      {"idle", [](SliderPaint &) {}, darker(znPaletteColor_Selection, 50),
       lighter(znPaletteColor_Face, 10)},
      {"hovered", [](SliderPaint &t) { t.move(60, 12); }, role(znPaletteColor_Selection),
       lighter(znPaletteColor_Face, 40)},
      {"dragged", [](SliderPaint &t) { t.press(15, 12); }, role(znPaletteColor_Selection),
       role(znPaletteColor_Selection)},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.name);
    s.input(*this);
    frame();
    EXPECT_EQ(at(20, 18), s.groove);
    EXPECT_EQ(at(115, 18), s.groove);
    EXPECT_EQ(at(116, 18), kBlack);
    EXPECT_EQ(at(60, 17), kBlack);
    EXPECT_EQ(only(shade(s.knob, 40), 10, 10, 110, 16), box(10, 10, 10, 8));
    EXPECT_EQ(only(s.knob, 10, 10, 10, 16), box(10, 18, 10, 8));
  }
}

// A vertical bar at (10, 10, 18, 100) with page step 20: Base under
// everything, the arrows' faces (brighter together while the pointer is
// over a part), the thumb's left and right bands; a horizontal one splits
// its thumb top and bottom.
TEST_F(SliderPaint, ScrollBar) {
  znScrollBar *b = control<znScrollBar>(10, 10, 18, 100, "b");
  ZN_CALL(b, setPageStep, 20);  // thumb (1, 17, 16, 11)
  frame();
  const Pixel base = role(znPaletteColor_Base);
  for (auto [x, y] : {std::pair{0, 50}, {17, 50}, {8, 60}, {8, 28}, {0, 0}})
    EXPECT_EQ(at(10 + x, 10 + y), base) << x << "," << y;
  EXPECT_EQ(at(15, 15), lighter(znPaletteColor_Face, 10));  // first arrow
  EXPECT_EQ(at(15, 98), lighter(znPaletteColor_Face, 10));  // second arrow
  EXPECT_EQ(at(11, 11), lighter(znPaletteColor_Face, 80));  // its bevel
  EXPECT_EQ(at(14, 32), lighter(znPaletteColor_Face, 50));  // thumb, left band
  EXPECT_EQ(at(23, 32), lighter(znPaletteColor_Face, 10));  // right band
  move(18, 30);  // over the thumb
  frame();
  EXPECT_EQ(at(14, 32), lighter(znPaletteColor_Face, 80));
  EXPECT_EQ(at(23, 32), lighter(znPaletteColor_Face, 40));
  EXPECT_EQ(at(15, 15), lighter(znPaletteColor_Face, 40));
  EXPECT_EQ(at(15, 98), lighter(znPaletteColor_Face, 40));
  move(18, 15);  // over the first arrow, then pressed there
  press(18, 15);
  frame();
  EXPECT_EQ(at(15, 15), lighter(znPaletteColor_Face, 80));
  EXPECT_EQ(at(11, 11), darker(znPaletteColor_Face, 20));   // sunken
  EXPECT_EQ(at(15, 98), lighter(znPaletteColor_Face, 40));  // hovered, not pressed
  EXPECT_EQ(at(14, 32), lighter(znPaletteColor_Face, 50));  // the thumb is not hovered
  release(18, 15);
  znScrollBar *h = control<znScrollBar>(10, 150, 100, 18, "h");
  ZN_CALL(h, setOrientation, 0);
  ZN_CALL(h, setPageStep, 20);  // thumb (17, 1, 11, 16)
  frame();
  EXPECT_EQ(at(32, 155), lighter(znPaletteColor_Face, 50));
  EXPECT_EQ(at(32, 163), lighter(znPaletteColor_Face, 10));
}

// paintBorder in the widget's own palette: the slider's knob edges (its
// right and bottom lines fall outside the knob's clip), the bar sunken.
TEST_F(SliderPaint, Borders) {
  znPalette *own = znPalette_ctor(nullptr, 1);
  const znIntColor grey{100, 100, 100, 255};
  ZN_CALL(own, setColor, znPaletteColor_Face, &grey);
  const Pixel light = pix(znIntColor_lighter(&grey, 80)), dark = pix(znIntColor_darker(&grey, 20));
  znSlider *s = control<znSlider>(10, 10, 110, 16, "s");
  znScrollBar *b = control<znScrollBar>(150, 10, 18, 100, "b");
  ZN_CALL(s, setPalette, own);
  ZN_CALL(b, setPalette, own);
  zn::unRef(own);
  paintBordersOf({s, b});
  frame();
  EXPECT_EQ(only(light, 10, 10, 10, 16), unite(box(10, 10, 10, 1), box(10, 10, 1, 16)));
  EXPECT_TRUE(only(dark, 0, 0, 130, 40).empty());
  EXPECT_EQ(at(160, 10), dark);
  EXPECT_EQ(at(150, 50), dark);
  EXPECT_EQ(at(167, 50), light);
  EXPECT_EQ(at(160, 109), light);
}
