// znWidget's events: routing by class, bubbling with translated positions,
// type 17 climbing unchanged, the input focus, the focus manager's "same
// press" test by serial, the mouse focus, activation, stacking, actions,
// visibility and what destroy clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitest.h"
#include "testclasses.h"

using namespace zntest;

namespace {

znWidget *focused() { return zn::classCall<znWidget>(&znWidget_CT::getInputFocusedWidget); }
znWidget *mouseFocused() { return zn::classCall<znWidget>(&znWidget_CT::getMouseFocusedWidget); }

znMouseEvent *mouse(int32_t type, znWidget *target, int x, int y) {
  znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
  ZN_CALL(e, mouseEvent, target, type, 0, ZN_BUTTON_LEFT, x, y);
  return e;
}

// Delivers a new event to a widget as the GUI manager does; returns consumed.
int send(znWidget *target, znEvent *e) {
  ZN_CALL(target, dispatchEvent, e);
  int consumed = ZN_CALL(e, isConsumed);
  zn::unRef(e);
  return consumed;
}

int press(znWidget *target, int x = 1, int y = 1) {
  return send(target, mouse(ZN_EVENT_MOUSE_PRESSED, target, x, y));
}

znEvent *plain(int32_t type, znBaseClass *source) {
  znEvent *e = znEvent_ctor(nullptr, 1);
  ZN_CALL(e, setType, type);
  ZN_CALL(e, setSource, source);
  return e;
}

// A slot that consumes the event it is given.
void consumeIt(znObject *, znEvent *e) { ZN_CALL(e, consume); }

// Root (0, 0, 200, 100) with content (3, 23, 194, 74), its child (10, 5,
// 50, 40), and the child's child (4, 4, 10, 10); everything recorded.
class Events : public testing::Test {
 protected:
  znWidget *root = nullptr, *child = nullptr, *leaf = nullptr;
  SignalRecorder rec;
  void SetUp() override {
    root = widget(0, 0, 200, 100);
    znRect content{3, 23, 194, 74};
    ZN_CALL(root, setContentRect, &content);
    child = widget(10, 5, 50, 40, root);
    leaf = widget(4, 4, 10, 10, child);
    listenWidget(rec, root, "root");
    listenWidget(rec, child, "child");
    listenWidget(rec, leaf, "leaf");
    ZN_CALL(root, validate);
    rec.clear();
  }
  void TearDown() override {
    zn::unRef(root);
    EXPECT_EQ(focused(), nullptr);
  }
};

}  // namespace

// A left-over mouse event climbs with the parent as source and the position
// in the parent's own coordinates (own rect origin plus the parent's content
// origin); a key climbs with the source changed.
TEST_F(Events, UnconsumedInputClimbsTranslated) {
  EXPECT_EQ(press(leaf, 1, 2), 0);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.mousePressed 5 leaf 1,2",
                                                   "child.mousePressed 5 child 5,6",
                                                   "root.mousePressed 5 root 18,34"}));
  rec.clear();
  for (int32_t type : {ZN_EVENT_MOUSE_MOVED, ZN_EVENT_MOUSE_DRAGGED, ZN_EVENT_MOUSE_RELEASED,
                       ZN_EVENT_MOUSE_CLICKED})
    send(child, mouse(type, child, 0, 0));
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{
                             "child.mouseMoved 1 child 0,0", "root.mouseMoved 1 root 13,28",
                             "child.mouseDragged 4 child 0,0", "root.mouseDragged 4 root 13,28",
                             "child.mouseReleased 6 child 0,0", "root.mouseReleased 6 root 13,28",
                             "child.mouseClicked 7 child 0,0", "root.mouseClicked 7 root 13,28"}));
  rec.clear();
  znKeyEvent *k = znKeyEvent_ctor(nullptr, 1);
  ZN_CALL(k, keyEvent, ZN_EVENT_KEY_PRESS, 0, 3, 'a');
  ZN_CALL(static_cast<znEvent *>(k), setSource, leaf);
  send(leaf, k);
  k = znKeyEvent_ctor(nullptr, 1);
  ZN_CALL(k, keyEvent, ZN_EVENT_KEY_RELEASE, 0, 3, 'a');
  ZN_CALL(static_cast<znEvent *>(k), setSource, child);
  send(child, k);
  EXPECT_EQ(rec.lines(),
            (std::vector<std::string>{"leaf.keyPress 9 leaf", "child.keyPress 9 child",
                                      "root.keyPress 9 root", "child.keyRelease 10 child",
                                      "root.keyRelease 10 root"}));
}

TEST_F(Events, ConsumedEventsStop) {
  znObject *consumer = znObject_ctor(nullptr, 1);
  zn::connect(child, "mousePressed", consumer, "consume", consumeIt, 1);
  EXPECT_EQ(press(leaf), 1);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.mousePressed 5 leaf 1,1",
                                                   "child.mousePressed 5 child 5,5"}));
  zn::unRef(consumer);
}

// A disabled widget processes nothing; the event climbs all the same.
TEST_F(Events, DisabledWidgetPassesEventsOn) {
  ZN_CALL(leaf, setEnabled, 0);
  press(leaf, 0, 0);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"child.mousePressed 5 child 4,4",
                                                   "root.mousePressed 5 root 17,32"}));
}

TEST_F(Events, EnteredAndLeftStayWithTheirWidget) {
  send(leaf, mouse(ZN_EVENT_MOUSE_ENTERED, leaf, 0, 0));
  EXPECT_EQ(mouseFocused(), leaf);
  EXPECT_EQ(ZN_CALL(leaf, haveMouseFocus), 1);
  // A left event for another widget leaves the mouse focus alone.
  send(child, mouse(ZN_EVENT_MOUSE_LEFT, child, 0, 0));
  EXPECT_EQ(mouseFocused(), leaf);
  send(leaf, mouse(ZN_EVENT_MOUSE_LEFT, leaf, 0, 0));
  EXPECT_EQ(mouseFocused(), nullptr);
  EXPECT_EQ(rec.lines(),
            (std::vector<std::string>{"leaf.mouseEntered 2 leaf 0,0", "child.mouseLeaved 3 child 0,0",
                                      "leaf.mouseLeaved 3 leaf 0,0"}));
}

// Type 17 climbs to the root with its source kept, "activate" at each
// widget; a consumer stops it.
TEST_F(Events, ActivateOnPressClimbsUnchanged) {
  send(leaf, plain(ZN_EVENT_ACTIVATE, leaf));
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.activate 17 leaf", "child.activate 17 leaf",
                                                   "root.activate 17 leaf"}));
  rec.clear();
  znObject *consumer = znObject_ctor(nullptr, 1);
  zn::connect(child, "activate", consumer, "consume", consumeIt, 1);
  EXPECT_EQ(send(leaf, plain(ZN_EVENT_ACTIVATE, leaf)), 1);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.activate 17 leaf", "child.activate 17 leaf"}));
  zn::unRef(consumer);
}

// processEvent routes by class: show, hide, deactivate and other plain
// events handed to dispatchEvent are neither processed nor passed on; size
// and move events reach processWidgetEvent but do not climb.
TEST_F(Events, RoutingByClass) {
  for (int32_t type : {ZN_EVENT_SHOW, ZN_EVENT_HIDE, ZN_EVENT_DEACTIVATE, ZN_EVENT_RESIZE})
    send(leaf, plain(type, leaf));
  EXPECT_TRUE(rec.lines().empty());
  znSizeEvent *s = znSizeEvent_ctor(nullptr, 1);
  ZN_CALL(s, sizeEvent, leaf, 7, 8);
  send(leaf, s);
  znMoveEvent *m = znMoveEvent_ctor(nullptr, 1);
  ZN_CALL(m, moveEvent, leaf, 1, 2);
  send(leaf, m);
  znFocusEvent *f = znFocusEvent_ctor(nullptr, 1);
  ZN_CALL(f, setType, ZN_EVENT_FOCUS_IN);
  send(leaf, f);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.resize 12 leaf 7x8", "leaf.move 11 leaf 1,2",
                                                   "leaf.focusIn 13 none"}));
  // The rect is not touched by a size event from outside.
  EXPECT_EQ(str(rectOf(leaf)), "(4, 4, 10, 10)");
}

TEST_F(Events, SetVisibleSendsShowAndHide) {
  ZN_CALL(leaf, setVisible, 1);
  ZN_CALL(leaf, setVisible, 0);
  ZN_CALL(leaf, setVisible, 0);
  ZN_CALL(leaf, setVisible, 1);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.hide 16 leaf", "leaf.show 15 leaf"}));
  EXPECT_EQ(ZN_CALL(root, needRefit), 0);
}

// requestFocus: the holder (this widget included) gets focus-out, then the
// new widget focus-in; not focusable changes nothing.
TEST_F(Events, RequestFocusSequences) {
  EXPECT_EQ(ZN_CALL(leaf, requestFocus), nullptr);
  EXPECT_TRUE(rec.lines().empty());
  ZN_CALL(leaf, setFocusable, 1);
  ZN_CALL(child, setFocusable, 1);
  EXPECT_EQ(ZN_CALL(leaf, requestFocus), nullptr);
  EXPECT_EQ(ZN_CALL(child, requestFocus), leaf);
  EXPECT_EQ(ZN_CALL(child, requestFocus), child);
  EXPECT_EQ(ZN_CALL(root, requestFocus), child);  // not focusable: answers the holder
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.focusIn 13 leaf", "leaf.focusOut 14 leaf",
                                                   "child.focusIn 13 child", "child.focusOut 14 child",
                                                   "child.focusIn 13 child"}));
  EXPECT_EQ(ZN_CALL(child, haveInputFocus), 1);
  EXPECT_EQ(ZN_CALL(leaf, haveInputFocus), 0);
  // Hidden, it keeps the focus.
  ZN_CALL(child, setVisible, 0);
  EXPECT_EQ(focused(), child);
  rec.clear();
  // releaseFocus tells only the widget it is called on and leaves none.
  EXPECT_EQ(ZN_CALL(leaf, releaseFocus), 1);
  EXPECT_EQ(focused(), nullptr);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.focusOut 14 leaf"}));
  ZN_CALL(leaf, clearFocus);
  EXPECT_EQ(focused(), nullptr);
}

// The focus manager gives the focus to the first widget a press reaches;
// the same press climbing through focusable parents does not move it.
TEST_F(Events, PressFocusesTheFirstWidgetOnly) {
  ZN_CALL(root, setFocusable, 1);
  ZN_CALL(child, setFocusable, 1);
  press(leaf);  // leaf is not focusable: nobody takes the focus
  EXPECT_EQ(focused(), nullptr);
  press(child);
  EXPECT_EQ(focused(), child);
  ZN_CALL(leaf, setFocusable, 1);
  for (int32_t type : {ZN_EVENT_MOUSE_ENTERED, ZN_EVENT_MOUSE_MOVED, ZN_EVENT_MOUSE_RELEASED})
    send(leaf, mouse(type, leaf, 0, 0));
  znKeyEvent *k = znKeyEvent_ctor(nullptr, 1);
  ZN_CALL(k, keyEvent, ZN_EVENT_KEY_PRESS, 0, 1, 0);
  send(leaf, k);
  EXPECT_EQ(focused(), child);
  press(leaf);
  EXPECT_EQ(focused(), leaf);
  EXPECT_EQ(zn::classCall<znFocusManager>(&znFocusManager_CT::getFocusManager),
            zn::classCall<znFocusManager>(&znFocusManager_CT::getFocusManager));
}

// The same press is told apart by serial, not by address: a new press
// built where a freed one lived, and a clone of a press, are new presses.
TEST_F(Events, FocusManagerComparesSerials) {
  ZN_CALL(child, setFocusable, 1);
  ZN_CALL(leaf, setFocusable, 1);
  alignas(16) unsigned char mem[sizeof(znMouseEvent)];
  znMouseEvent *first = znMouseEvent_ctor(mem, 1);
  ZN_CALL(first, mouseEvent, child, ZN_EVENT_MOUSE_PRESSED, 0, 8, 1, 1);
  ZN_CALL(child, dispatchEvent, first);
  EXPECT_EQ(focused(), child);
  zn::destroy(first);
  znMouseEvent *second = znMouseEvent_ctor(mem, 1);  // the same address
  ZN_CALL(second, mouseEvent, leaf, ZN_EVENT_MOUSE_PRESSED, 0, 8, 1, 1);
  ZN_CALL(leaf, dispatchEvent, second);
  EXPECT_EQ(focused(), leaf);
  // A byte copy that the router delivers elsewhere.
  znMouseEvent *copy = zn::duplicate(second);
  ZN_CALL(copy, mouseEvent, child, ZN_EVENT_MOUSE_PRESSED, 0, 8, 1, 1);
  ZN_CALL(child, dispatchEvent, copy);
  EXPECT_EQ(focused(), child);
  zn::unRef(copy);
  zn::destroy(second);
}

TEST(FocusManagerDeathTest, SetFocusManagerNeedsOne) {
  // A fresh process, in which nothing has asked for the manager yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        znFocusManager *m = znFocusManager_ctor(nullptr, 1);
        zn::classCall<znFocusManager>(&znFocusManager_CT::setFocusManager, m);
      },
      "znFocusManager::setFocusManager - null focus manager");
}

// A replacement manager takes over; its own processEvent decides.
TEST(FocusManager, ReplacedByASubclassTable) {
  znFocusManager *current = zn::classCall<znFocusManager>(&znFocusManager_CT::getFocusManager);
  EXPECT_EQ(zn::classCall<znFocusManager>(&znFocusManager_CT::setFocusManager, current), current);
  znFocusManager *other = znFocusManager_ctor(nullptr, 1);
  EXPECT_EQ(zn::classCall<znFocusManager>(&znFocusManager_CT::setFocusManager, other), other);
  EXPECT_EQ(zn::classCall<znFocusManager>(&znFocusManager_CT::getFocusManager), other);
}

// requestActivate: the widget active before emits "deactivate" with an event
// whose source is itself; the new one emits nothing.
TEST_F(Events, ActivationSequences) {
  EXPECT_EQ(ZN_CALL(leaf, requestActivate), nullptr);
  EXPECT_EQ(ZN_CALL(leaf, isActive), 1);
  EXPECT_EQ(ZN_CALL(leaf, requestActivate), leaf);
  EXPECT_EQ(ZN_CALL(child, requestActivate), leaf);
  EXPECT_EQ(ZN_CALL(child, isActive), 1);
  ZN_CALL(root, setEnabled, 0);
  EXPECT_EQ(ZN_CALL(root, requestActivate), child);  // disabled: nothing
  ZN_CALL(child, setVisible, 0);
  EXPECT_EQ(ZN_CALL(child, isActive), 1);  // hidden, still active
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"leaf.deactivate 18 leaf", "child.hide 16 child"}));
}

TEST_F(Events, MoveToTopAndBottomReorderSiblings) {
  znWidget *b = widget(10, 5, 50, 40, root);
  znWidget *c = widget(10, 5, 50, 40, root);
  auto order = [&] {
    std::vector<znRoot *> v;
    for (int i = 0; i < ZN_CALL(static_cast<znRoot *>(root), getChildCount); i++)
      v.push_back(ZN_CALL(static_cast<znRoot *>(root), getChildAt, i));
    return v;
  };
  EXPECT_EQ(ZN_CALL(root, getWidgetAt, 20, 30), c);
  ZN_CALL(child, moveToTop);
  EXPECT_EQ(order(), (std::vector<znRoot *>{b, c, child}));
  EXPECT_EQ(ZN_CALL(root, getWidgetAt, 20, 30), child);
  ZN_CALL(child, moveToTop);
  ZN_CALL(c, moveToBottom);
  EXPECT_EQ(order(), (std::vector<znRoot *>{c, b, child}));
  ZN_CALL(c, moveToBottom);
  EXPECT_EQ(order(), (std::vector<znRoot *>{c, b, child}));
  ZN_CALL(root, moveToTop);  // no parent: nothing
  EXPECT_EQ(child->refcnt, 2);
  EXPECT_EQ(ZN_CALL(root, needRefit), 0);
  EXPECT_TRUE(rec.lines().empty());
}

// Actions: attached once, each with a reference; removed newest first.
TEST_F(Events, ActionsAreAttachedOnceAndReleased) {
  znAction *a = znAction_ctor(nullptr, 1), *b = znAction_ctor(nullptr, 1);
  zn::ref(a);
  zn::ref(b);  // held by the test: counts 2
  rec.name(a, "a");
  rec.name(b, "b");
  ZN_CALL(leaf, addAction, a);
  ZN_CALL(leaf, addAction, a);
  ZN_CALL(leaf, addAction, b);
  ZN_CALL(leaf, addAction, nullptr);
  EXPECT_EQ(a->refcnt, 3);
  EXPECT_EQ(leaf->actions->count, 2);
  znAction *stranger = znAction_ctor(nullptr, 1);
  ZN_CALL(child, removeAction, stranger);
  zn::unRef(stranger);
  ZN_CALL(child, addAction, a);
  ZN_CALL(leaf, removeAllActions);
  EXPECT_EQ(rec.lines(),
            (std::vector<std::string>{"leaf.actionAdded a", "leaf.actionAdded b", "child.actionAdded a",
                                      "leaf.actionRemoved b", "leaf.actionRemoved a"}));
  EXPECT_EQ(a->refcnt, 3);
  EXPECT_EQ(b->refcnt, 2);
  rec.clear();
  zn::unRef(root);  // child's action goes with it
  root = nullptr;
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"child.actionRemoved a"}));
  EXPECT_EQ(a->refcnt, 2);
  zn::unRef(a);
  zn::unRef(b);
  root = widget(0, 0, 1, 1);
}

// A destroyed widget stops being the focus, mouse-focus and active widget.
TEST_F(Events, DestroyClearsTheClassLevelWidgets) {
  ZN_CALL(leaf, setFocusable, 1);
  ZN_CALL(leaf, requestFocus);
  send(leaf, mouse(ZN_EVENT_MOUSE_ENTERED, leaf, 0, 0));
  ZN_CALL(leaf, requestActivate);
  EXPECT_EQ(focused(), leaf);
  rec.clear();
  ZN_CALL(static_cast<znRoot *>(child), deleteChild, leaf);
  EXPECT_EQ(focused(), nullptr);
  EXPECT_EQ(mouseFocused(), nullptr);
  EXPECT_EQ(ZN_CALL(child, requestActivate), nullptr);  // none was active any more
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{}));
}
