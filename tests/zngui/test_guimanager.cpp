// The GUI manager through the frame driver: which widget receives each event
// of an input sequence, in order, with the signals on the way; capture,
// motion, buttons and modifiers, the per-frame order, resize, the queue and
// the programming errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framedriver.h"
#include "testclasses.h"
#include "zntest.h"

using namespace zntest;

namespace {

constexpr size_t slotOf(size_t offset) { return offset / sizeof(void *); }

// Mouse and activation signals and the key and focus signals of a widget.
void listenInput(SignalRecorder &r, znWidget *w, const std::string &label) {
  r.name(w, label);
  for (const char *sig : {"mousePressed", "mouseReleased", "mouseClicked", "mouseMoved",
                          "mouseDragged", "mouseEntered", "mouseLeaved", "activate", "keyPress",
                          "keyRelease", "focusIn", "focusOut"})
    r.listen(w, sig, 1, eventNote);
}

// "type buttons/modifiers wx,wy dx,dy" of a mouse event.
std::string inputNote(const SignalRecorder &, const std::vector<uintptr_t> &args) {
  auto *m = zn::as<znMouseEvent>(reinterpret_cast<znEvent *>(args[0]));
  if (!m) return "-";
  return std::to_string(m->type) + " " + std::to_string(m->buttons) + "/" +
         std::to_string(m->modifiers) + " " + std::to_string(m->wx) + "," + std::to_string(m->wy) +
         " " + std::to_string(m->dx) + "," + std::to_string(m->dy);
}

// main (160 x 120) holds a (10, 10, 50, 40) whose content rect starts at
// (3, 4) and holds c (5, 5, 20, 20), at (18, 19) in the view; b (80, 10, 50,
// 40) accepts drags.
class Routing : public FrameDriverTest {
 public:
  znWidget *a = nullptr, *b = nullptr, *c = nullptr;
  SignalRecorder rec;

 protected:
  void SetUp() override {
    FrameDriverTest::SetUp();
    build();
  }
  void build() {
    a = widget(10, 10, 50, 40, main);
    znRect content{3, 4, 44, 32};
    ZN_CALL(a, setContentRect, &content);
    c = widget(5, 5, 20, 20, a);
    b = widget(80, 10, 50, 40, main);
    ZN_CALL(b, setAcceptDrag, 1);
    listenManager(rec);
    for (auto [w, name] : {std::pair{main, "main"}, {a, "a"}, {b, "b"}, {c, "c"}})
      listenInput(rec, w, name);
  }
  // Runs the input on a fresh tree; the lines of that frame.
  std::vector<std::string> run(const std::function<void(Routing &)> &input) {
    rec.clear();
    input(*this);
    ZN_CALL(manager, peek);
    return rec.lines();
  }
};

struct Sequence {
  const char *name;
  std::function<void(Routing &)> input;
  std::vector<std::string> want;
};

}  // namespace

TEST_F(Routing, TableOfInputSequences) {
  const Sequence cases[] = {
      {"motion with the button up: moved to the new widget, left, entered; the first motion's "
       "previous widget is the one at (0, 0)",
       [](Routing &t) {
         t.move(20, 25);
         t.move(90, 20);
       },
       {"gm.dispatchEvent 1 c 2,6", "c.mouseMoved 1 c 2,6", "a.mouseMoved 1 a 10,15",
        "main.mouseMoved 1 main 20,25", "gm.dispatchEvent 3 main 20,25",
        "main.mouseLeaved 3 main 20,25", "gm.dispatchEvent 2 c 2,6", "c.mouseEntered 2 c 2,6",
        "gm.dispatchEvent 1 b 10,10", "b.mouseMoved 1 b 10,10", "main.mouseMoved 1 main 90,20",
        "gm.dispatchEvent 3 c 72,1", "c.mouseLeaved 3 c 72,1", "gm.dispatchEvent 2 b 10,10",
        "b.mouseEntered 2 b 10,10"}},
      {"press and release on a widget without drags: activation first, two dispatchEvent per "
       "press, no capture",
       [](Routing &t) {
         t.press(20, 25);
         t.release(20, 25);
       },
       {"gm.dispatchEvent 17 c", "c.activate 17 c", "a.activate 17 c", "main.activate 17 c",
        "gm.dispatchEvent 5 c 2,6", "c.mousePressed 5 c 2,6", "a.mousePressed 5 a 10,15",
        "main.mousePressed 5 main 20,25", "gm.dispatchEvent 6 c 2,6", "c.mouseReleased 6 c 2,6",
        "a.mouseReleased 6 a 10,15", "main.mouseReleased 6 main 20,25"}},
      {"a drag: motion goes to the capture widget as type 4 in its coordinates, left and "
       "entered to the widgets under the pointer; the release goes to the capture widget; the "
       "next motion to the widget under the pointer",
       [](Routing &t) {
         t.press(90, 20);
         t.move(20, 25);
         t.release(20, 25);
         t.move(22, 25);
       },
       {"gm.dispatchEvent 17 b", "b.activate 17 b", "main.activate 17 b",
        "gm.dispatchEvent 5 b 10,10", "b.mousePressed 5 b 10,10", "main.mousePressed 5 main 90,20",
        "gm.dispatchEvent 4 b -60,15", "b.mouseDragged 4 b -60,15",
        "main.mouseDragged 4 main 20,25", "gm.dispatchEvent 3 main 20,25",
        "main.mouseLeaved 3 main 20,25", "gm.dispatchEvent 2 c 2,6", "c.mouseEntered 2 c 2,6",
        "gm.dispatchEvent 6 b -60,15", "b.mouseReleased 6 b -60,15",
        "main.mouseReleased 6 main 20,25", "gm.dispatchEvent 1 c 4,6", "c.mouseMoved 1 c 4,6",
        "a.mouseMoved 1 a 12,15", "main.mouseMoved 1 main 22,25"}},
      {"a second press during a capture goes, with its activation, to the capture widget",
       [](Routing &t) {
         t.press(90, 20);
         t.press(20, 25);
       },
       {"gm.dispatchEvent 17 b", "b.activate 17 b", "main.activate 17 b",
        "gm.dispatchEvent 5 b 10,10", "b.mousePressed 5 b 10,10", "main.mousePressed 5 main 90,20",
        "gm.dispatchEvent 17 b", "b.activate 17 b", "main.activate 17 b",
        "gm.dispatchEvent 5 b -60,15", "b.mousePressed 5 b -60,15",
        "main.mousePressed 5 main 20,25"}},
      {"a press outside every widget: no activation, no capture; only the signal sees it",
       [](Routing &t) {
         t.press(-5, 200);
         t.move(20, 25);
       },
       {"gm.dispatchEvent 5 none -5,200", "gm.dispatchEvent 1 c 2,6", "c.mouseMoved 1 c 2,6",
        "a.mouseMoved 1 a 10,15", "main.mouseMoved 1 main 20,25", "gm.dispatchEvent 3 main 20,25",
        "main.mouseLeaved 3 main 20,25", "gm.dispatchEvent 2 c 2,6", "c.mouseEntered 2 c 2,6"}},
      {"motion outside every widget: to no receiver, then left from the widget at the last "
       "position and entered to none",
       [](Routing &t) { t.move(-1, 5); },
       {"gm.dispatchEvent 1 none -1,5", "gm.dispatchEvent 3 main -1,5", "main.mouseLeaved 3 main -1,5",
        "gm.dispatchEvent 2 none -1,5"}},
      {"a click (type 7) has no activation",
       [](Routing &t) { t.mouse(ZN_EVENT_MOUSE_CLICKED, 20, 25, ZN_BUTTON_LEFT); },
       {"gm.dispatchEvent 7 c 2,6", "c.mouseClicked 7 c 2,6", "a.mouseClicked 7 a 10,15",
        "main.mouseClicked 7 main 20,25"}},
      {"keys without a focus widget reach only the signal",
       [](Routing &t) {
         t.key(ZN_EVENT_KEY_PRESS, 1);
         t.key(ZN_EVENT_KEY_RELEASE, 1);
       },
       {"gm.dispatchEvent 9 none", "gm.dispatchEvent 10 none"}},
      {"a press gives a focusable widget the focus; keys then go to it and climb",
       [](Routing &t) {
         ZN_CALL(t.c, setFocusable, 1);
         t.press(20, 25);
         t.key(ZN_EVENT_KEY_PRESS, 1);
       },
       {"gm.dispatchEvent 17 c", "c.activate 17 c", "a.activate 17 c", "main.activate 17 c",
        "gm.dispatchEvent 5 c 2,6", "c.mousePressed 5 c 2,6", "c.focusIn 13 c",
        "a.mousePressed 5 a 10,15", "main.mousePressed 5 main 20,25", "gm.dispatchEvent 9 c",
        "c.keyPress 9 c", "a.keyPress 9 a", "main.keyPress 9 main"}},
      {"an acceleration event is sent to no receiver",
       [](Routing &t) { t.push(znAccelerateEvent_ctor(nullptr, 1)); },
       {"gm.dispatchEvent 19 none"}},
      {"types the table does not route, and events of the wrong class, are released unseen",
       [](Routing &t) {
         for (int32_t type : {0, 8, 11, 13, 15, 17, 18, 20}) {
           znEvent *e = znEvent_ctor(nullptr, 1);
           ZN_CALL(e, setType, type);
           t.push(e);
         }
         for (int32_t type : {1, 5, 9, 12}) {
           znEvent *e = znEvent_ctor(nullptr, 1);
           ZN_CALL(e, setType, type);
           t.push(e);
         }
       },
       {}},
  };
  for (const Sequence &s : cases) {
    close();
    ASSERT_TRUE(open(160, 120));
    build();
    EXPECT_EQ(run(s.input), s.want) << s.name;
  }
}

// The capture begins with a press on a widget that accepts drags and ends
// with the next release, wherever the pointer is.
TEST_F(Routing, CaptureLastsFromPressToRelease) {
  press(20, 25);
  frame();
  EXPECT_EQ(manager->captureWidget, nullptr);  // c does not accept drags
  press(90, 20);
  frame();
  EXPECT_EQ(manager->captureWidget, b);
  move(-40, -40);
  frame();
  EXPECT_EQ(manager->captureWidget, b);
  release(-40, -40);
  frame();
  EXPECT_EQ(manager->captureWidget, nullptr);
  // A press on the main widget's own background captures it once it accepts
  // drags.
  ZN_CALL(main, setAcceptDrag, 1);
  press(150, 100);
  frame();
  EXPECT_EQ(manager->captureWidget, main);
}

// The manager holds its capture widget without a reference: a widget
// destroyed while it holds the capture gives it up, and the next motion
// goes to the widget under the pointer.
TEST_F(Routing, DestroyedCaptureWidgetGivesUpTheCapture) {
  press(90, 20);
  frame();
  ASSERT_EQ(manager->captureWidget, b);
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, b);  // the last reference
  b = nullptr;
  EXPECT_EQ(manager->captureWidget, nullptr);
  rec.clear();
  move(20, 25);
  frame();
  EXPECT_EQ(rec.lines(),
            (std::vector<std::string>{"gm.dispatchEvent 1 c 2,6", "c.mouseMoved 1 c 2,6",
                                      "a.mouseMoved 1 a 10,15", "main.mouseMoved 1 main 20,25",
                                      "gm.dispatchEvent 3 main 20,25", "main.mouseLeaved 3 main 20,25",
                                      "gm.dispatchEvent 2 c 2,6", "c.mouseEntered 2 c 2,6"}));
  // A capture widget destroyed with its parent.
  ZN_CALL(c, setAcceptDrag, 1);
  press(20, 25);
  frame();
  ASSERT_EQ(manager->captureWidget, c);
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, a);
  a = c = nullptr;
  EXPECT_EQ(manager->captureWidget, nullptr);
  rec.clear();
  move(21, 25);
  release(21, 25);
  frame();
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"gm.dispatchEvent 1 main 21,25",
                                                   "main.mouseMoved 1 main 21,25",
                                                   "gm.dispatchEvent 6 main 21,25",
                                                   "main.mouseReleased 6 main 21,25"}));
}

// The clone's source is its receiver when "dispatchEvent" runs, so a
// listener tells where the event goes (the queued event has none).
TEST_F(Routing, SendEventSetsTheSourceBeforeTheSignal) {
  znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
  ZN_CALL(e, mouseEvent, nullptr, ZN_EVENT_MOUSE_PRESSED, 0, 0, 1, 2);
  rec.clear();
  EXPECT_EQ(ZN_CALL(manager, sendEvent, c, e), 0);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"gm.dispatchEvent 5 c 1,2", "c.mousePressed 5 c 1,2",
                                                   "a.mousePressed 5 a 9,11",
                                                   "main.mousePressed 5 main 19,21"}));
  // The event climbed: its source is the last widget that processed it.
  EXPECT_EQ(e->source, main);
  rec.clear();
  ZN_CALL(e, consume);
  EXPECT_EQ(ZN_CALL(manager, sendEvent, nullptr, e), 1);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"gm.dispatchEvent 5 none 19,21"}));
  zn::unRef(e);
}

namespace {
void consumeEvent(znObject *, znEvent *e) { ZN_CALL(e, consume); }
}  // namespace

// A delivery that consumes the clone consumes the queued event; the clone
// climbs no further.
TEST_F(Routing, ConsumedCopyConsumesTheQueuedEvent) {
  zn::connect(c, "mousePressed", c, "consume", &consumeEvent, 1);
  znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
  ZN_CALL(e, mouseEvent, nullptr, ZN_EVENT_MOUSE_PRESSED, 0, ZN_BUTTON_LEFT, 20, 25);
  zn::ref(zn::ref(e));  // kept past the frame: a count dies at 1
  push(e);
  rec.clear();
  frame();
  EXPECT_EQ(e->consumed, 1);
  EXPECT_EQ(e->refcnt, 2);  // the queue released its reference and nothing else
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"gm.dispatchEvent 17 c", "c.activate 17 c",
                                                   "a.activate 17 c", "main.activate 17 c",
                                                   "gm.dispatchEvent 5 c 2,6",
                                                   "c.mousePressed 5 c 2,6"}));
  // Motion and acceleration: a listener of the signal consuming the copy.
  zn::connect(manager, "dispatchEvent", c, "consume", &consumeEvent, 1);
  znMouseEvent *m = znMouseEvent_ctor(nullptr, 1);
  ZN_CALL(m, mouseEvent, nullptr, ZN_EVENT_MOUSE_MOVED, 0, 0, -1, -1);
  znAccelerateEvent *acc = znAccelerateEvent_ctor(nullptr, 1);
  for (znEvent *q : {static_cast<znEvent *>(m), static_cast<znEvent *>(acc)}) {
    zn::ref(zn::ref(q));
    push(q);
  }
  frame();
  EXPECT_EQ(m->consumed, 1);
  EXPECT_EQ(acc->consumed, 1);
  for (znEvent *q : {static_cast<znEvent *>(e), static_cast<znEvent *>(m), static_cast<znEvent *>(acc)})
    zn::unRef(q);
}

// Motion is measured from the previous motion, the first one from (0, 0);
// button events move nothing; every mouse event gets its window position.
TEST_F(Routing, MotionAndWindowPositions) {
  SignalRecorder r;
  listenManager(r, inputNote);
  move(30, 40);
  press(35, 45);
  move(33, 38);
  release(90, 20);
  frame();
  EXPECT_EQ(r.lines(),
            (std::vector<std::string>{
                "gm.dispatchEvent 1 0/0 30,40 30,40", "gm.dispatchEvent 3 0/0 30,40 30,40",
                "gm.dispatchEvent 2 0/0 30,40 30,40", "gm.dispatchEvent -",
                "gm.dispatchEvent 5 8/8 35,45 0,0", "gm.dispatchEvent 1 0/0 33,38 3,-2",
                "gm.dispatchEvent 3 0/0 33,38 3,-2", "gm.dispatchEvent 2 0/0 33,38 3,-2",
                "gm.dispatchEvent 6 8/0 90,20 0,0"}));
  EXPECT_EQ(str(manager->mousePos), "(33, 38)");
  EXPECT_EQ(str(manager->lastMousePos), "(33, 38)");
}

// Far-apart positions (a program may queue any) give the distance cut to
// the 32-bit range, never a wrapped one.
TEST_F(Routing, MotionDeltasSaturate) {
  const int32_t max = INT32_MAX, min = INT32_MIN;
  struct Case {
    int32_t x, y;
    const char *want;  // dx,dy from the previous position
  } cases[] = {
      {max, -5, "2147483647,-5"},           // from (0, 0)
      {min, max, "-2147483648,2147483647"},  // both beyond the range
      {max, min, "2147483647,-2147483648"},
      {-1, -1, "-2147483648,2147483647"},  // just within it
      {10, 20, "11,21"},
  };
  SignalRecorder r;
  listenManager(r, inputNote);
  for (const Case &c : cases) {
    r.clear();
    mouse(ZN_EVENT_MOUSE_MOVED, c.x, c.y, 0);
    ZN_CALL(manager, peek);
    ASSERT_FALSE(r.lines().empty());
    const std::string pos = std::to_string(c.x) + "," + std::to_string(c.y);
    EXPECT_EQ(r.lines()[0], "gm.dispatchEvent 1 0/0 " + pos + " " + c.want) << pos;
  }
  EXPECT_EQ(str(manager->mousePos), "(10, 20)");
}

namespace {
struct Step {
  int32_t type, code;  // a key event, or a mouse event's buttons word
};
struct ModifierCase {
  const char *name;
  std::vector<Step> steps;
  uint32_t modifiers, buttons;  // the manager's words afterwards
  int32_t lastModifiers, lastButtons;  // the last event's words after dispatch
};
}  // namespace

TEST_F(Routing, ModifierAndButtonBits) {
  const ModifierCase cases[] = {
      {"codes 4 and 5 share bit 4", {{9, 5}, {10, 4}}, 0, 0, 0, 0},
      {"codes 6 and 7 bit 1, 8 and 9 bit 2", {{9, 8}, {9, 6}, {10, 9}}, 1, 0, 1, 0},
      {"a press holds its bit", {{9, 7}}, 1, 0, 1, 0},
      {"other codes change nothing", {{9, 4}, {9, 3}, {9, 10}, {9, -1}, {10, 0}}, 4, 0, 4, 0},
      {"a left press is recorded in both words", {{9, 6}, {5, 8}}, 9, 8, 9, 8},
      {"two buttons, one released", {{5, 16}, {5, 32}, {6, 16}}, 32, 32, 32, 48},
      {"a release clears the bit, the event keeps its own", {{5, 8}, {6, 8}}, 0, 0, 0, 8},
      {"two bits at once change nothing but get the held ones", {{5, 8}, {5, 24}}, 8, 8, 8, 24},
      {"other buttons and a click change nothing", {{5, 1}, {5, 64}, {7, 8}}, 0, 0, 0, 8},
      {"a release of a button not held", {{6, 32}}, 0, 0, 0, 32},
  };
  for (const ModifierCase &m : cases) {
    close();
    ASSERT_TRUE(open(160, 120));
    build();
    znInputEvent *last = nullptr;
    for (const Step &s : m.steps) {
      if (last) zn::unRef(last);
      if (s.type == 9 || s.type == 10) {
        znKeyEvent *k = znKeyEvent_ctor(nullptr, 1);
        ZN_CALL(k, keyEvent, s.type, 0, s.code, ZN_CHAR_NONE);
        last = k;
      } else {
        znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
        ZN_CALL(e, mouseEvent, nullptr, s.type, 0, s.code, 150, 100);
        last = e;
      }
      ZN_CALL(manager, dispatchEvent, last);
    }
    EXPECT_EQ(ZN_CALL(manager, getModifiers), m.modifiers) << m.name;
    EXPECT_EQ(ZN_CALL(manager, getMouseButtons), m.buttons) << m.name;
    EXPECT_EQ(last->modifiers, m.lastModifiers) << m.name;
    if (auto *e = zn::as<znMouseEvent>(last)) {
      EXPECT_EQ(e->buttons, m.lastButtons) << m.name;
    }
    zn::unRef(last);
  }
}

// Motion while the left button is held carries the manager's buttons, as
// the window glue reads them.
TEST_F(Routing, MotionCarriesTheHeldButtons) {
  SignalRecorder r;
  listenManager(r, inputNote);
  press(90, 20);
  frame();
  move(91, 20);  // queued after the press was dispatched
  frame();
  ASSERT_EQ(r.lines().size(), 5u);
  EXPECT_EQ(r.lines()[2], "gm.dispatchEvent 4 8/8 91,20 91,20");
}

// A queued resize event resizes the painter and the main widget.
TEST_F(Routing, ResizeReachesPainterAndMainWidget) {
  SignalRecorder r;
  r.name(main, "main");
  r.listen(main, "resize", 1, eventNote);
  listenManager(r);
  resize(100, 80);
  frame();
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"main.resize 12 main 100x80"}));
  EXPECT_EQ(painter->width, 100);
  EXPECT_EQ(painter->height, 80);
  EXPECT_EQ(str(rectOf(main)), "(0, 0, 100, 80)");
  EXPECT_EQ(str(manager->windowRect), "(0, 0, 160, 120)");
}

// An application whose per-frame hook logs "app.peek".
struct tstFrameApp : znGuiApplication {};
ZN_PLAIN_VT(tstFrameApp, znGuiApplication);
ZN_PLAIN_CT(tstFrameApp);
ZN_DECLARE_CLASS(tstFrameApp, znGuiApplication)
ZN_DEFINE_CLASS(tstFrameApp)

static void frameAppPeek(znApplication *) { tstProbeWidget_log().push_back("app.peek"); }
static void install(tstFrameApp_VT *vt, tstFrameApp_CT *) { vt->peek = frameAppPeek; }

namespace {

// Probe widgets log their pulses; the log also gets every dispatch and
// paint.
class FrameOrder : public FrameDriverTest {
 protected:
  znApplication *makeApplication() override { return tstFrameApp_ctor(nullptr, 1); }
  znWidget *makeMainWidget() override {
    tstProbeWidget *w = tstProbeWidget_ctor(nullptr, 1);
    ZN_CALL(static_cast<znObject *>(w), setName, "main");
    return w;
  }
  static void logDispatch(znObject *, znEvent *e) {
    tstProbeWidget_log().push_back("dispatch " + std::to_string(e->type));
  }
  static void logPainted(znObject *, znWidget *w, znPainter *) {
    tstProbeWidget_log().push_back(std::string(w->name) + ".painted");
  }
  // The first press queues a click: it is dispatched in the same frame.
  static void pushClick(znObject *, znMouseEvent *) {
    if (!current) return;
    znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
    ZN_CALL(e, mouseEvent, nullptr, ZN_EVENT_MOUSE_CLICKED, 0, ZN_BUTTON_LEFT, 20, 20);
    ZN_CALL(current, pushEvent, e);
    current = nullptr;
  }
  static inline znGuiManager *current = nullptr;
};

}  // namespace

TEST_F(FrameOrder, HookEventsPulseThenPaint) {
  tstProbeWidget *child = widget<tstProbeWidget>(10, 10, 30, 30, main);
  ZN_CALL(static_cast<znObject *>(child), setName, "child");
  current = manager;
  zn::connect(manager, "dispatchEvent", main, "log", &logDispatch, 1);
  for (znWidget *w : {main, static_cast<znWidget *>(child)})
    zn::connect(w, "painted", main, "log", &logPainted, 2);
  zn::connect(child, "mousePressed", main, "push", &pushClick, 1);
  press(20, 20);
  release(20, 20);
  tstProbeWidget_log().clear();
  frame();
  EXPECT_EQ(tstProbeWidget_log(),
            (std::vector<std::string>{"app.peek", "dispatch 17", "dispatch 5", "dispatch 6",
                                      "dispatch 7", "main.pulse", "child.pulse", "main.painted",
                                      "child.painted"}));
  EXPECT_TRUE(ZN_CALL(manager->eventQueue, isEmpty));
  // A hidden child is neither pulsed nor painted; the hook still runs.
  ZN_CALL(static_cast<znWidget *>(child), setVisible, 0);
  tstProbeWidget_log().clear();
  frame();
  EXPECT_EQ(tstProbeWidget_log(), (std::vector<std::string>{"app.peek", "main.pulse", "main.painted"}));
}

// The main widget's tree painted between the painter's frame brackets.
TEST_F(Routing, PaintDrawsTheTree) {
  ZN_CALL(main, setOpaque, 1);
  ZN_CALL(b, setOpaque, 1);
  znPalette *own = znPalette_ctor(nullptr, 1);
  znIntColor red{255, 0, 0, 255};
  ZN_CALL(own, setColor, znPaletteColor_Widget, &red);
  ZN_CALL(b, setPalette, own);
  zn::unRef(own);
  frame();
  Pixel background = pix(*ZN_CALL(ZN_CALL(main, getPalette), getColor, znPaletteColor_Widget));
  EXPECT_EQ(at(0, 0), background);
  EXPECT_EQ(at(159, 119), background);
  EXPECT_EQ(at(80, 10), kRed);
  EXPECT_EQ(at(129, 49), kRed);
  EXPECT_EQ(at(130, 49), background);
  EXPECT_EQ(lit(background), box(80, 10, 50, 40));
  GLint depth = -1;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 0);
}

TEST(GuiManagerClass, MethodTableAndFields) {
  const size_t at = 37;
  EXPECT_EQ(slotOf(offsetof(znGuiManager_VT, init)), at);
  EXPECT_EQ(slotOf(offsetof(znGuiManager_VT, peek)), at + 5);
  EXPECT_EQ(slotOf(offsetof(znGuiManager_VT, sendEvent)), at + 10);
  EXPECT_EQ(slotOf(offsetof(znGuiManager_VT, dispatchEvent)), at + 11);
  EXPECT_EQ(slotOf(offsetof(znGuiManager_VT, handleKeyEvent)), at + 15);
  EXPECT_EQ(slotOf(offsetof(znGuiManager_VT, processMouseButtons)), at + 20);
  EXPECT_EQ(slotOf(offsetof(znGuiManager_VT, sig_dispatchEvent)), at + 21);
  EXPECT_EQ(offsetof(znGuiManager, lastMousePos), offsetof(znObject, name) + 80);
  EXPECT_LT(offsetof(znGuiManager, modifiers), offsetof(znGuiManager, mouseButtons));
  EXPECT_LT(offsetof(znGuiManager, windowRect), offsetof(znGuiManager, mainwidget));
  EXPECT_LT(offsetof(znGuiManager, captureWidget), offsetof(znGuiManager, painter));
  EXPECT_LT(offsetof(znGuiManager, painter), offsetof(znGuiManager, eventQueue));
  for (const char *name : {"zn3dWidget", "znFrame", "znGuiManager"})
    EXPECT_NE(znOOP_isClassRegistered(name), nullptr) << name;
  zntest::expectExports("zngui", {"znGuiManager_ctor", "znGuiManagerClass_Instance",
                                  "znGuiManagerInitTable", "znFrame_ctor", "znFrameInitTable",
                                  "zn3dWidget_ctor", "zn3dWidgetClass_Instance",
                                  "znOSWindow_createWindow"});
}

class GuiManager : public testing::Test {
 protected:
  znApplication *app = nullptr;
  znGuiManager *gm = nullptr;
  void SetUp() override {
    app = znGuiApplication_ctor(nullptr, 1);
    gm = znGuiManager_ctor(nullptr, 1);
  }
  void TearDown() override {
    zn::unRef(gm);
    zn::unRef(app);
  }
};

TEST_F(GuiManager, ValuesAtCreation) {
  EXPECT_EQ(str(gm->lastMousePos), "(0, 0)");
  EXPECT_EQ(str(gm->mousePos), "(0, 0)");
  EXPECT_EQ(gm->modifiers, 0u);
  EXPECT_EQ(gm->mouseButtons, 0u);
  EXPECT_EQ(str(gm->windowRect), "(0, 0, 0, 0)");
  EXPECT_EQ(gm->mainwidget, nullptr);
  EXPECT_EQ(gm->captureWidget, nullptr);
  EXPECT_EQ(gm->painter, nullptr);
  ASSERT_NE(gm->eventQueue, nullptr);
  EXPECT_TRUE(ZN_CALL(gm->eventQueue, isEmpty));
  EXPECT_EQ(ZN_CALL(gm, getWidgetAt, 0, 0), nullptr);
}

// init stores the window rect, makes the painter of that size and sizes the
// main widget, which gets its resize at once.
TEST_F(GuiManager, InitMakesThePainterAndSizesTheMainWidget) {
  znWidget *w = znWidget_ctor(nullptr, 1);
  SignalRecorder r;
  r.name(w, "main");
  r.listen(w, "resize", 1, eventNote);
  r.listen(w, "move", 1, eventNote);
  ZN_CALL(gm, setMainWidget, w);
  EXPECT_EQ(ZN_CALL(gm, getMainWidget), w);
  EXPECT_EQ(ZN_CALL(gm, init, 7, 9, 320, 200, 0), 1);
  EXPECT_EQ(str(gm->windowRect), "(7, 9, 320, 200)");
  znPainter *p = ZN_CALL(gm, getPainter);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 320);
  EXPECT_EQ(p->height, 200);
  EXPECT_EQ(p->view, nullptr);
  EXPECT_EQ(p->glView, nullptr);
  EXPECT_EQ(p->refcnt, 1);
  EXPECT_EQ(str(rectOf(w)), "(0, 0, 320, 200)");
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"main.resize 12 main 320x200"}));
  EXPECT_EQ(ZN_CALL(gm, getWidgetAt, 319, 199), w);
  EXPECT_EQ(ZN_CALL(gm, getWidgetAt, 320, 0), nullptr);
  zn::unRef(w);
  zn::unRef(p);
}

// The queue keeps the pushed references, oldest first; the manager releases
// what is left when it is flushed or destroyed. (The test keeps each event
// at a count of 3: a count dies at 1.)
TEST_F(GuiManager, QueueOwnsItsEvents) {
  znEvent *e[3];
  for (znEvent *&x : e) {
    x = znEvent_ctor(nullptr, 1);
    zn::ref(zn::ref(x));
    ZN_CALL(gm, pushEvent, x);
  }
  EXPECT_EQ(ZN_CALL(gm, popEvent), e[0]);
  EXPECT_EQ(e[0]->refcnt, 3);  // the caller holds the queue's reference now
  zn::unRef(e[0]);
  ZN_CALL(gm, flushEventQueue);
  EXPECT_EQ(e[1]->refcnt, 2);
  EXPECT_EQ(e[2]->refcnt, 2);
  EXPECT_EQ(ZN_CALL(gm, popEvent), nullptr);
  zn::ref(e[1]);
  ZN_CALL(gm, pushEvent, e[1]);
  zn::unRef(gm);
  gm = znGuiManager_ctor(nullptr, 1);
  EXPECT_EQ(e[1]->refcnt, 2);
  for (znEvent *x : e) zn::unRef(x);
}

// The painter and main widget setters take none as well as a value; each
// set twice, or read unset, stops the program.
TEST_F(GuiManager, ProgrammingErrors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  znWidget *w = znWidget_ctor(nullptr, 1);
  znPainter *p = znPainter_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(gm, getMainWidget), "znGuiManager::getMainWidget - There is not a main widget set");
  EXPECT_DEATH(ZN_CALL(gm, getPainter), "znGuiManager::getPainter - There is not a painter set");
  EXPECT_DEATH(ZN_CALL(gm, peek), "znGuiManager::peek - No mainwidget set");
  ZN_CALL(gm, setMainWidget, w);
  ZN_CALL(gm, setPainter, p);
  EXPECT_EQ(ZN_CALL(gm, getPainter), p);
  EXPECT_DEATH(ZN_CALL(gm, setMainWidget, w), "znGuiManager::setMainWidget - There is already a main widget set");
  EXPECT_DEATH(ZN_CALL(gm, setPainter, p), "znGuiManager::setPainter - There is already a painter set");
  zn::unRef(w);
  zn::unRef(p);
  GTEST_FLAG_SET(death_test_style, "fast");
}

TEST(GuiManagerCreate, NeedsAnApplication) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        if (znApplication *a = zn::classCall<znApplication>(&znApplication_CT::getApplication))
          zn::unRef(a);
        znGuiManager_ctor(nullptr, 1);
      },
      "znGuiManager::create - No Application");
  GTEST_FLAG_SET(death_test_style, "fast");
}
