// The interaction bars and their manager through the frame driver: the
// class registrations, the selection rules as one table of steps (which bar
// shows, and whether it is the same object), the bars' helpers and the
// assertions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenetest.h"

// Bars of the tests; each counts its live instances.
static int liveBars = 0;
// Defines a bar class K without fields of its own and an install function that overrides create
// and destroy. Both overrides adjust liveBars and then go on to znInteractiveBar, so the counter
// follows real construction and destruction, whoever causes it. The install functions share one
// name and are told apart by their table types, which lets the macro be used repeatedly in one
// file.
#define TST_BAR(K)                                                                                 \
  struct K : znInteractiveBar {};                                                                  \
  ZN_PLAIN_VT(K, znInteractiveBar);                                                                \
  ZN_PLAIN_CT(K);                                                                                  \
  ZN_DECLARE_CLASS(K, znInteractiveBar)                                                            \
  ZN_DEFINE_CLASS(K)                                                                               \
  static void install(K##_VT *vt, K##_CT *) {                                                      \
    vt->create = [](znBaseClass *b) {                                                              \
      liveBars++;                                                                                  \
      return ZN_SUPER(znInteractiveBar, create, b);                                                \
    };                                                                                             \
    vt->destroy = [](znBaseClass *b) {                                                             \
      liveBars--;                                                                                  \
      ZN_SUPER(znInteractiveBar, destroy, b);                                                      \
    };                                                                                             \
  }
// The first four are bound to interactor or shape classes in registerBars; tstOtherBar serves only
// the duplicate checks and is not expected in any step of the table.
TST_BAR(tstSelectBar)
TST_BAR(tstMoveBar)
TST_BAR(tstShapeBar)
TST_BAR(tstPolyBar)
TST_BAR(tstOtherBar)

// A selection interactor of its own class.
struct tstPickIA : znSelectIA {};
// The class adds no slots and overrides nothing, so it differs from znSelectIA by its class name
// alone. SelectionRules uses it to show that a bar is looked up by the exact class and not through
// the parent.
ZN_PLAIN_VT(tstPickIA, znSelectIA);
ZN_PLAIN_CT(tstPickIA);
ZN_DECLARE_CLASS(tstPickIA, znSelectIA)
ZN_DEFINE_CLASS(tstPickIA)
static void install(tstPickIA_VT *, tstPickIA_CT *) {}

using namespace scenetest;

namespace {

// Calls a class-level operation through a pointer to its entry in the class table, passing the
// class instance as first argument. No bar manager object is needed, so registrations can be made
// before one exists.
template <class F, class... A>
auto barClassOp(F znInteractiveBarManager_CT::*op, A... args) {
  return (zn::ops<znInteractiveBarManager>()->*op)(znInteractiveBarManagerClass_Instance(), args...);
}

// Once per process: registrations cannot be removed.
void registerBars() {
  // The initialiser of a function-local static runs once, so the set-up of every test can call
  // this function without registering anything twice.
  static const bool done = [] {
    zn::registerClassOnce<tstSelectBar>();
    zn::registerClassOnce<tstMoveBar>();
    zn::registerClassOnce<tstShapeBar>();
    zn::registerClassOnce<tstPolyBar>();
    zn::registerClassOnce<tstOtherBar>();
    // Both sides of a registration are class names. The bar classes are registered above so that
    // the manager can make a bar from its name.
    barClassOp(&znInteractiveBarManager_CT::addInteractoBarClass, "znSelectIA", "tstSelectBar");
    barClassOp(&znInteractiveBarManager_CT::addInteractoBarClass, "znTransformIA", "tstMoveBar");
    barClassOp(&znInteractiveBarManager_CT::addShapeBarClass, "znShape", "tstShapeBar");
    barClassOp(&znInteractiveBarManager_CT::addShapeBarClass, "znPolyShape", "tstPolyBar");
    // No class of this name is registered. The entry is accepted all the same, and selecting a
    // light later shows no bar.
    barClassOp(&znInteractiveBarManager_CT::addShapeBarClass, "znLight", "tstNoSuchBar");
    return true;
  }();
  (void)done;
}

TEST(BarClasses, RegisteredOncePerClass) {
  using CT = znInteractiveBarManager_CT;
  // The key is no registered class, which shows that names are not checked here, and it is kept
  // apart from the keys of registerBars so that the two do not disturb each other. A first
  // registration returns 1; a second for the same key returns 0, even with another bar.
  EXPECT_EQ(barClassOp(&CT::addInteractoBarClass, "tstOnceIA", "tstSelectBar"), 1);
  EXPECT_EQ(barClassOp(&CT::addInteractoBarClass, "tstOnceIA", "tstOtherBar"), 0);
  EXPECT_EQ(barClassOp(&CT::addShapeBarClass, "tstOnceIA", "tstOtherBar"), 1);  // another map
  EXPECT_EQ(barClassOp(&CT::addShapeBarClass, "tstOnceIA", "tstSelectBar"), 0);
  EXPECT_NE(znOOP_isClassRegistered("znStringStringMap"), nullptr);
}

// The maps' keys and values: copies compared by text.
TEST(BarClasses, StringStringMap) {
  znStringStringMap *m = znStringStringMap_ctor(nullptr, 1);
  zn::Local<znString> k, v;
  ZN_CALL(k.get(), set, "b");
  ZN_CALL(v.get(), set, "bar");
  ZN_CALL(static_cast<znMap *>(m), pushBack, k.get(), v.get());
  // The caller's string is changed after the insertion. The lookup must still read "bar", which
  // proves that the map holds its own copy.
  ZN_CALL(v.get(), set, "changed");
  zn::Local<znString> q;
  ZN_CALL(q.get(), set, "b");
  auto *found = static_cast<znString *>(ZN_CALL(static_cast<znMap *>(m), findValue, q.get()));
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(ZN_CALL(found, get), "bar");
  ZN_CALL(q.get(), set, "a");
  EXPECT_EQ(ZN_CALL(static_cast<znMap *>(m), findValue, q.get()), nullptr);
  // k holds "b" and q now holds "a", so the order is 1 one way and -1 the other.
  EXPECT_EQ(znStringStringMap_compare_func(k.get(), q.get()), 1);
  EXPECT_EQ(znStringStringMap_compare_func(q.get(), k.get()), -1);
  EXPECT_EQ(znStringStringMap_compare_func(k.get(), k.get()), 0);
  zn::unRef(m);
}

// The manager at the top of the main window, its slots connected to the
// interaction manager and the shape manager.
class Bars : public SceneFrameTest {
 protected:
  znInteractiveBarManager *bars = nullptr;
  void SetUp() override {
    SceneFrameTest::SetUp();
    registerBars();
    // The counter is global to the program, so each test starts it again from zero before its
    // manager can make a bar.
    liveBars = 0;
    bars = zntest::widget<znInteractiveBarManager>(0, 0, 160, 40, main);
    ZN_CALL(bars, setShapeManager, sm);
    auto *vt = zn::vt(bars);
    // The table's functions are connected directly as slots. From here on the tests only push
    // interactors or change the selection, and the signals drive the manager.
    zn::connect(iam, "interactorStarted", bars, "interactorStarted", vt->interactorStarted, 0);
    zn::connect(iam, "interactorFinished", bars, "interactorFinished", vt->interactorFinished, 0);
    zn::connect(sm, "selectionChanged", bars, "shapeSelectionChanged", vt->shapeSelectionChanged, 0);
  }
  void TearDown() override {
    // The base class closes the main window first, and the manager with it. Only after that can
    // the count show whether a bar outlived its manager.
    SceneFrameTest::TearDown();
    EXPECT_EQ(liveBars, 0);
  }
  template <class K>
  K *shape() {
    // The constructor is found through the class traits, so one helper makes plain shapes, poly
    // shapes, cameras and lights.
    K *s = zn::Traits<K>::ctor(nullptr, 1);
    ZN_CALL(sm, addShape, s);
    return s;
  }
  template <class K>
  znInteractor *push(int persistent = 0) {
    znInteractor *i = zn::Traits<K>::ctor(nullptr, 1);
    ZN_CALL(i, setNumSteps, 1);
    // The settings come before the push because the push alone is enough to bring up the
    // interactor's bar.
    ZN_CALL(i, setPersistent, persistent);
    ZN_CALL(iam, pushInteractor, i);
    return i;
  }
  std::string shown() {
    znWidget *w = ZN_CALL(bars, getCurrentBar);
    return w ? zn::className(w) : "";
  }
};

TEST_F(Bars, Creation) {
  EXPECT_EQ(zn::interactiveBarManager(), bars);
  EXPECT_EQ(ZN_CALL(bars, getShapeManager), sm);
  EXPECT_EQ(ZN_CALL(bars, getLayout), bars->layout);
  EXPECT_EQ(ZN_CALL(bars->layout, getMargin), 0);
  EXPECT_EQ(ZN_CALL(bars->layout, getSpacing), 0);
  // The height of 40 is kept even while no bar is shown.
  EXPECT_EQ(zntest::str(ZN_CALL(bars, getMinimumSize)), "(0, 40)");
  EXPECT_EQ(ZN_CALL(bars, getCurrentBar), nullptr);
}

// One table of steps: what each does, the bar then shown ("" for none) and
// whether it is the object shown before the step.
TEST_F(Bars, SelectionRules) {
  znShape *s1 = shape<znShape>(), *s2 = shape<znShape>();
  znShape *p1 = shape<znPolyShape>(), *cam = shape<znCamera>(), *light = shape<znLight>();
  znInteractor *ia = nullptr;
  // Each call returns a closure that holds its shape by value, to be run later by the loop. ia is
  // captured by reference in the steps instead, because earlier steps assign it.
  auto select = [&](znShape *s) { return [=, this] { ZN_CALL(sm, selectShape, s); }; };
  auto unselect = [&](znShape *s) { return [=, this] { ZN_CALL(sm, unselectShape, s); }; };
  auto none = [this] { ZN_CALL(sm, unselectAll); };
  auto asBar = [&] { return static_cast<znInteractiveBar *>(ZN_CALL(bars, getCurrentBar)); };
  struct Step {
    const char *what;
    std::function<void()> act;
    const char *bar;
    // Whether the bar is the object shown before the step; it is compared only where a bar is
    // expected.
    bool same;
  };
  // The steps build on each other, so inserting or moving one changes the selection for those
  // after it. For example, s1, s2 and p1 are mixed and show nothing; without s1 they are still
  // mixed; without s2 only p1 is left and its class's bar appears. While an ordinary interactor
  // with a bar runs, selection changes leave that bar alone. After a cancel it stays until the
  // next selection change, and the frame that removes the interactor makes a new shape bar.
  const std::vector<Step> steps{
      {"one shape", select(s1), "tstShapeBar", false},
      {"two of one class", select(s2), "tstShapeBar", true},
      {"a second class", select(p1), "", false},
      {"still mixed", unselect(s1), "", false},
      {"one poly shape", unselect(s2), "tstPolyBar", false},
      {"nothing", none, "", false},
      {"a class without bar", select(cam), "", false},
      {"a bar class that cannot be made", [&] { none(); select(light)(); }, "", false},
      {"an interactor with a bar", [&] { ia = push<znSelectIA>(); }, "tstSelectBar", false},
      {"selection while idle", select(s1), "tstSelectBar", true},
      {"selection in progress",
       [&] {
         // The start must come before the click. The zeroed record will do, since only the
         // interactor's state matters here, not the position.
         ZN_CALL(ia, start);
         const znPointerRecord r{};
         ZN_CALL(ia, click, &r);
         select(s2)();
       },
       "tstSelectBar", true},
      {"cancelled through the bar", [&] { ZN_CALL(asBar(), cancelCurrentInteractor); }, "tstSelectBar", true},
      {"the next selection change", unselect(light), "tstShapeBar", false},
      {"its removal", [&] { frame(); }, "tstShapeBar", false},
      {"another interactor", [&] { ia = push<znTransformIA>(); }, "tstMoveBar", false},
      {"closed through the bar, removed", [&] { ZN_CALL(asBar(), closeCurrentInteractor); frame(); },
       "tstShapeBar", false},
      {"a subclass of a class with a bar", [&] { ia = push<tstPickIA>(); }, "", false},
      {"selection while it runs", select(p1), "", false},
      {"it ends and is removed", [&] { ZN_CALL(ia, end); frame(); }, "", false},
      {"then a selection change", unselect(p1), "tstShapeBar", false},
      {"a persistent interactor", [&] { ia = push<znSelectIA>(1); }, "tstSelectBar", false},
      {"does not keep its bar", select(cam), "", false},
  };
  // Bars are told apart by unique id: a new bar may reuse a freed one's
  // memory.
  uint32_t before = 0;
  for (const Step &s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(shown(), s.bar);
    znWidget *now = ZN_CALL(bars, getCurrentBar);
    if (*s.bar) {
      // before is 0 when the previous step showed no bar, so a bar that appears after an empty
      // step counts as a new one.
      EXPECT_EQ(now->uid == before, s.same);
      EXPECT_EQ(now->parent, bars);
      // A count of 1 shows that the old bar has left the layout and the new one was not merely
      // added beside it.
      EXPECT_EQ(ZN_CALL(bars->layout, getCount), 1u);
    }
    EXPECT_EQ(liveBars, *s.bar ? 1 : 0);  // a replaced bar is gone
    before = now ? now->uid : 0;
  }
}

// The bars reach the current interactor and the manager's shape manager.
TEST_F(Bars, BarHelpers) {
  znInteractor *i = push<znTransformIA>();
  // The push has already shown the bar through the interactorStarted signal, so no frame is
  // needed.
  auto *bar = static_cast<znInteractiveBar *>(ZN_CALL(bars, getCurrentBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(ZN_CALL(bar, getInteractor), i);
  EXPECT_EQ(ZN_CALL(bar, getShapeManager), sm);
  // The bar holds no shape manager of its own but asks its manager at each call, so the change to
  // null shows at once.
  ZN_CALL(bars, setShapeManager, nullptr);
  EXPECT_EQ(ZN_CALL(bar, getShapeManager), nullptr);
  ZN_CALL(bars, removeCurrentBar);
  EXPECT_EQ(ZN_CALL(bars, getCurrentBar), nullptr);
  // The bar is destroyed within the call itself; no frame runs in between.
  EXPECT_EQ(liveBars, 0);
}

TEST_F(Bars, DestroyedManagerIsForgotten) {
  // The extra reference keeps the manager alive while its parent lets go of it, so the unRef below
  // is what ends it.
  zn::ref(bars);
  ZN_CALL(static_cast<znRoot *>(main), deleteChild, bars);
  zn::unRef(bars);
  EXPECT_DEATH(zn::interactiveBarManager(), "znInteractiveBarManager::getInstance - null instance");
  // A second manager can be made only because the first cleared the single-instance entry. The
  // field is set again as well, since the old pointer is no longer valid.
  bars = zntest::widget<znInteractiveBarManager>(0, 0, 160, 40, main);
  EXPECT_EQ(zn::interactiveBarManager(), bars);
}

// Runs without the fixture, so no scene manager exists and each slot stops at its check. The first
// line needs that no bar manager exists yet. Each death happens in a child process, so m and bar
// stay usable between the checks.
TEST(BarsDeath, Misuse) {
  EXPECT_DEATH(zn::interactiveBarManager(), "znInteractiveBarManager::getInstance - null instance");
  znInteractiveBarManager *m = znInteractiveBarManager_ctor(nullptr, 1);
  EXPECT_DEATH(znInteractiveBarManager_ctor(nullptr, 1),
               "znInteractiveBarManager::create - cannot instantiate more than one instance");
  EXPECT_DEATH(ZN_CALL(m, interactorStarted), "znInteractiveBarManager::interactorStarted - scene manager is null");
  // interactorFinished reports under the name of shapeSelectionChanged, so this check and the next
  // expect the same text.
  EXPECT_DEATH(ZN_CALL(m, interactorFinished),
               "znInteractiveBarManager::shapeSelectionChanged - scene manager is null");
  EXPECT_DEATH(ZN_CALL(m, shapeSelectionChanged),
               "znInteractiveBarManager::shapeSelectionChanged - scene manager is null");
  znInteractiveBar *bar = znInteractiveBar_ctor(nullptr, 1);
  EXPECT_DEATH(ZN_CALL(bar, getInteractor), "znInteractiveBar::getInteractor - scene manager is null");
  EXPECT_DEATH(ZN_CALL(bar, closeCurrentInteractor),
               "znInteractiveBar::closeCurrentInteractor - scene manager is null");
  EXPECT_DEATH(ZN_CALL(bar, cancelCurrentInteractor),
               "znInteractiveBar::cancelCurrentInteractor - scene manager is null");
  zn::unRef(bar);
  zn::unRef(m);
}

TEST(BarsLayout, SlotsAndFields) {
  // Each table slot is one pointer wide and a class's own slots follow its parent's table. An
  // offset of 3 * p is thus the fourth slot of the class itself, and 6 * p the seventh. A slot
  // inserted before one of these moves it and fails the check.
  constexpr size_t p = sizeof(void *);
  EXPECT_EQ(offsetof(znInteractiveBar_VT, getInteractor), sizeof(znToolBar_VT));
  EXPECT_EQ(offsetof(znInteractiveBar_VT, cancelCurrentInteractor), sizeof(znToolBar_VT) + 3 * p);
  EXPECT_EQ(offsetof(znInteractiveBarManager_VT, interactorStarted), sizeof(znWidget_VT));
  EXPECT_EQ(offsetof(znInteractiveBarManager_VT, shapeSelectionChanged), sizeof(znWidget_VT) + 6 * p);
  EXPECT_EQ(offsetof(znInteractiveBarManager_CT, getInstance), sizeof(znClassOps));
  EXPECT_EQ(offsetof(znInteractiveBarManager_CT, addShapeBarClass), sizeof(znClassOps) + 2 * p);
  // The manager's own fields start right behind the widget's, with layout one pointer after
  // shapeManager.
  EXPECT_EQ(offsetof(znInteractiveBarManager, shapeManager), sizeof(znWidget));
  EXPECT_EQ(offsetof(znInteractiveBarManager, layout), sizeof(znWidget) + p);
}

}  // namespace
