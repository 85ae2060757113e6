// znBaseElement and znAction: the text copy, the referenced image, font and
// menu, the font falling back to the application's, and "activated".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitest.h"

using namespace zntest;

TEST(BaseElement, TextIsACopy) {
  znBaseElement *e = znBaseElement_ctor(nullptr, 1);
  ASSERT_NE(ZN_CALL(e, getText), nullptr);
  EXPECT_EQ(ZN_CALL(ZN_CALL(e, getText), length), 0u);
  EXPECT_EQ(ZN_CALL(e, getImage), nullptr);
  EXPECT_EQ(e->font, nullptr);
  znString *s = znString_ctor(nullptr, 1);
  ZN_CALL(s, set, "open");
  ZN_CALL(e, setText, s);
  ZN_CALL(s, set, "close");
  EXPECT_STREQ(ZN_CALL(ZN_CALL(e, getText), get), "open");
  EXPECT_NE(ZN_CALL(e, getText), s);
  EXPECT_EQ(ZN_CALL(e, getText)->refcnt, 1);
  ZN_CALL(e, setText, ZN_CALL(e, getText));  // its own text handed back in
  EXPECT_STREQ(ZN_CALL(ZN_CALL(e, getText), get), "open");
  ZN_CALL(e, setText, nullptr);
  EXPECT_EQ(ZN_CALL(e, getText), nullptr);
  zn::unRef(s);
  zn::unRef(e);
}

TEST(BaseElement, FontFollowsTheApplicationUntilItHasItsOwn) {
  AppLook look;
  znBaseElement *e = znBaseElement_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(e, getFont), nullptr);
  znImageFont *global = znImageFont_ctor(nullptr, 1), *own = znImageFont_ctor(nullptr, 1);
  app(&znGuiApplication_CT::setFont, static_cast<znFont *>(global));
  EXPECT_EQ(ZN_CALL(e, getFont), global);
  ZN_CALL(e, setFont, own);
  EXPECT_EQ(ZN_CALL(e, getFont), own);
  app(&znGuiApplication_CT::setFont, (znFont *)nullptr);  // global goes
  EXPECT_EQ(ZN_CALL(e, getFont), own);
  zn::unRef(e);  // own goes with the element
}

// Setting the object held keeps its count; a replaced one is released once;
// destroy releases what is held.
TEST(BaseElement, ReferencedMembersKeepCounts) {
  znBaseElement *e = znBaseElement_ctor(nullptr, 1);
  znImage *i1 = znImage_ctor(nullptr, 1), *i2 = znImage_ctor(nullptr, 1);
  znImageFont *f1 = znImageFont_ctor(nullptr, 1), *f2 = znImageFont_ctor(nullptr, 1);
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{i1, i2, f1, f2}) zn::ref(o);
  ZN_CALL(e, setImage, i1);
  ZN_CALL(e, setImage, i1);
  ZN_CALL(e, setFont, f1);
  ZN_CALL(e, setFont, f1);
  EXPECT_EQ(i1->refcnt, 3);
  EXPECT_EQ(f1->refcnt, 3);
  ZN_CALL(e, setImage, i2);
  ZN_CALL(e, setFont, f2);
  EXPECT_EQ(ZN_CALL(e, getImage), i2);
  EXPECT_EQ(i1->refcnt, 2);
  EXPECT_EQ(f1->refcnt, 2);
  EXPECT_EQ(i2->refcnt, 3);
  zn::unRef(e);
  EXPECT_EQ(i2->refcnt, 2);
  EXPECT_EQ(f2->refcnt, 2);
  for (znBaseClass *o : std::initializer_list<znBaseClass *>{i1, i2, f1, f2}) zn::unRef(o);
}

// doAction emits "activated" with the action; every slot runs before it
// returns, with the action as sender.
TEST(Action, DoActionEmitsActivated) {
  znAction *a = znAction_ctor(nullptr, 1);
  EXPECT_EQ(ZN_CALL(a, getMenu), nullptr);
  EXPECT_EQ(ZN_CALL(a, isSeparator), 0);
  ZN_CALL(a, doAction);  // nothing connected
  SignalRecorder one, two;
  one.name(a, "a");
  two.name(a, "a");
  one.listen(a, "activated", 1, namesOf);
  two.listen(a, "activated", 1, namesOf);
  ZN_CALL(a, setSeparator, 1);
  EXPECT_EQ(ZN_CALL(a, isSeparator), 1);
  ZN_CALL(a, doAction);  // a separator still runs
  EXPECT_EQ(one.lines(), (std::vector<std::string>{"a.activated a"}));
  EXPECT_EQ(two.lines(), (std::vector<std::string>{"a.activated a"}));
  // It is an element too: text and image.
  ZN_CALL(static_cast<znBaseElement *>(a), setText, Text("Quit"));
  EXPECT_STREQ(ZN_CALL(ZN_CALL(static_cast<znBaseElement *>(a), getText), get), "Quit");
  zn::unRef(a);
}

// The menu is referenced, kept when set again, released when replaced, and
// not released when the action goes.
TEST(Action, MenuReference) {
  znAction *a = znAction_ctor(nullptr, 1);
  znWidget *m1 = znWidget_ctor(nullptr, 1), *m2 = znWidget_ctor(nullptr, 1);
  zn::ref(m1);
  zn::ref(m2);
  auto menu = [](znWidget *w) { return reinterpret_cast<znMenu *>(w); };
  ZN_CALL(a, setMenu, menu(m1));
  ZN_CALL(a, setMenu, menu(m1));
  EXPECT_EQ(m1->refcnt, 3);
  ZN_CALL(a, setMenu, menu(m2));
  EXPECT_EQ(ZN_CALL(a, getMenu), menu(m2));
  EXPECT_EQ(m1->refcnt, 2);
  zn::unRef(a);
  EXPECT_EQ(m2->refcnt, 3);
  zn::unRef(m1);
  zn::unRef(m2);
  zn::unRef(m2);
}
