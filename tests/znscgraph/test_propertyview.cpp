// The property view: one row per property in index order, as a table of
// row class and text, through the frame driver; the check boxes that write
// back and those that do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenetest.h"
#include "znmath/znvector3propertytype.h"

// An object with one property of every value type; title and caption read
// as no text and no string until set.
struct tstProps : znObject {
  int32_t count;
  float scale;
  int32_t flag;
  znVector3 pos;
  const char *title;
  znString *caption;
};
ZN_PLAIN_VT(tstProps, znObject);
ZN_PLAIN_CT(tstProps);
ZN_DECLARE_CLASS(tstProps, znObject)
ZN_DEFINE_CLASS(tstProps)

static tstProps *P(znObject *o) { return static_cast<tstProps *>(o); }
static int32_t getCount(znObject *o) { return P(o)->count; }
static float getScale(znObject *o) { return P(o)->scale; }
static int32_t getFlag(znObject *o) { return P(o)->flag; }
static void setFlag(znObject *o, int32_t v) { P(o)->flag = v; }
static znVector3 getPos(znObject *o) { return P(o)->pos; }
static const char *getTitle(znObject *o) { return P(o)->title; }
static znString *getCaption(znObject *o) { return P(o)->caption; }
static void *getSelf(znObject *o) { return o; }
static int32_t getInitial(znObject *) { return 'z'; }
static int32_t getOn(znObject *) { return 1; }

static int propsInit(znClass *r) {
  znAddProperty(r, "count", znInt, getCount, nullptr, nullptr, nullptr);
  znAddProperty(r, "scale", znFloat, getScale, nullptr, nullptr, nullptr);
  znAddProperty(r, "flag", znBool, getFlag, setFlag, nullptr, nullptr);
  znAddProperty(r, "pos", znVector3, getPos, nullptr, nullptr, nullptr);
  znAddProperty(r, "title", znCharPtr, getTitle, nullptr, nullptr, nullptr);
  znAddProperty(r, "caption", znString, getCaption, nullptr, nullptr, nullptr);
  znAddProperty(r, "self", znVoidPtr, getSelf, nullptr, nullptr, nullptr);
  znAddProperty(r, "initial", znChar, getInitial, nullptr, nullptr, nullptr);
  return znAddProperty(r, "fixed", znBool, getOn, nullptr, nullptr, nullptr);
}
static int propsCreate(znBaseClass *b) {
  if (!ZN_SUPER(znObject, create, b)) return 0;
  tstProps *o = P(static_cast<znObject *>(b));
  o->count = 3;
  o->scale = 1.5f;
  o->flag = 0;
  o->pos = znVector3{1, 2, 3};
  o->title = nullptr;
  o->caption = nullptr;
  return 1;
}
static void install(tstProps_VT *vt, tstProps_CT *) {
  vt->initProperties = propsInit;
  vt->create = propsCreate;
}

namespace {

struct Row {
  std::string kind;  // the row widget's class
  std::string text;
  bool operator==(const Row &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Row &r) { return os << r.kind << " '" << r.text << "'"; }

class PropertyView : public zntest::MainWindowTest {
 protected:
  PropertyView() : MainWindowTest(200, 320) {}
  znPropertyView *view = nullptr;
  znPtrList *list = nullptr;
  std::vector<znObject *> objects;

  void SetUp() override {
    MainWindowTest::SetUp();
    view = zntest::widget<znPropertyView>(0, 0, 200, 320, main);
    list = znPtrList_ctor(nullptr, 1);
  }
  void TearDown() override {
    zn::unRef(list);
    for (znObject *o : objects) zn::unRef(o);
    MainWindowTest::TearDown();
  }
  template <class K>
  K *add() {
    K *o = zn::Traits<K>::ctor(nullptr, 1);
    objects.push_back(o);
    ZN_CALL(static_cast<znList *>(list), pushBack, o);
    return o;
  }
  void show() {
    ZN_CALL(view, setObjectList, list);
    frame();
  }
  znWidget *rowWidget(uint32_t i) {
    auto *e = zn::as<znWidgetElement>(ZN_CALL(view->layout, getElementAt, i));
    return e ? e->widget : nullptr;
  }
  // The rows before the closing stretch, which must be last.
  std::vector<Row> rows() {
    std::vector<Row> out;
    const uint32_t n = ZN_CALL(view->layout, getCount);
    EXPECT_TRUE(n > 0 && zn::isA(ZN_CALL(view->layout, getElementAt, n - 1), "znSpringElement"));
    for (uint32_t i = 0; i + 1 < n; i++) {
      znWidget *w = rowWidget(i);
      if (!w) {
        out.push_back({"?", ""});
        continue;
      }
      znString *t = nullptr;
      if (auto *l = zn::as<znLabel>(w)) t = ZN_CALL(l, getText);
      else if (auto *e = zn::as<znLineEdit>(w)) t = ZN_CALL(e, getText);
      else if (auto *b = zn::as<znBaseButton>(w)) t = ZN_CALL(b, getText);
      out.push_back({zn::className(w), t ? ZN_CALL(t, get) : ""});
    }
    return out;
  }
  // A press and a release in the middle of a row.
  void click(znWidget *w) {
    const znPoint p = ZN_CALL(w, getAbsolutePos);
    const znRect r = zntest::rectOf(w);
    press(p.x + 8, p.y + r.h / 2);
    release(p.x + 8, p.y + r.h / 2);
    frame();
  }
  static std::string name(znObject *o) { return ZN_CALL(o, getName); }
  static std::string uid(znObject *o) { return std::to_string((int32_t)ZN_CALL(o, getUid)); }
};

TEST_F(PropertyView, Creation) {
  EXPECT_EQ(view->shape, ZN_FRAME_BOX);
  EXPECT_EQ(ZN_CALL(view, getLayout), view->layout);
  EXPECT_EQ(ZN_CALL(view->layout, getOrientation), 1);
  EXPECT_EQ(zntest::str(ZN_CALL(view, getMinimumSize)), "(150, 0)");
  EXPECT_EQ(ZN_CALL(view->layout, getCount), 0u);
}

// Every type's row in index order: the object's own three first; no rows
// for the pointer and the character; floats with six decimals. A missing
// text or string reads as an empty value.
TEST_F(PropertyView, RowsOfEveryType) {
  tstProps *o = add<tstProps>();
  show();
  const std::vector<Row> want{
      {"znLabel", "refCount: 1"},           {"znLabel", "uniqueID: " + uid(o)},
      {"znLineEdit", "name: " + name(o)},  {"znLabel", "count: 3"},
      {"znLabel", "scale: 1.500000"},      {"znCheckBox", "flag"},
      {"znLineEdit", "pos: 1.000000, 2.000000, 3.000000"},
      {"znLineEdit", "title: "},           {"znLineEdit", "caption: "},
      {"znCheckBox", "fixed"}};
  EXPECT_EQ(rows(), want);
  EXPECT_EQ(ZN_CALL(static_cast<znBaseButton *>(rowWidget(5)), isChecked), 0);
  EXPECT_EQ(ZN_CALL(static_cast<znBaseButton *>(rowWidget(9)), isChecked), 1);
  // The rows are children of the view, one below the other.
  for (uint32_t i = 0; i < want.size(); i++) {
    EXPECT_EQ(rowWidget(i)->parent, view);
    if (i) {
      EXPECT_LT(zntest::rectOf(rowWidget(i - 1)).y, zntest::rectOf(rowWidget(i)).y);
    }
  }
}

// A snapshot: later changes show only when the list is set again, which
// rebuilds every row; text and string values that are there are shown.
TEST_F(PropertyView, SnapshotAndRebuild) {
  tstProps *o = add<tstProps>();
  show();
  const uint32_t n = ZN_CALL(view->layout, getCount);
  znWidget *first = zn::ref(rowWidget(0));
  o->count = 8;
  o->title = "top";
  zn::Local<znString> caption;
  ZN_CALL(caption.get(), set, "words");
  o->caption = caption.get();
  frame();
  EXPECT_EQ(rows()[3], (Row{"znLabel", "count: 3"}));
  show();
  EXPECT_EQ(ZN_CALL(view->layout, getCount), n);
  EXPECT_EQ(first->parent, nullptr);  // the old row left the view
  zn::unRef(first);
  std::vector<Row> r = rows();
  EXPECT_EQ(r[3], (Row{"znLabel", "count: 8"}));
  EXPECT_EQ(r[7], (Row{"znLineEdit", "title: top"}));
  EXPECT_EQ(r[8], (Row{"znLineEdit", "caption: words"}));
  o->caption = nullptr;
}

// Two objects one after the other; entries that are not objects are
// skipped; an empty list leaves only the stretch.
TEST_F(PropertyView, ListsAndEntries) {
  znObject *a = add<znObject>();
  zn::Local<znString> notAnObject;
  ZN_CALL(static_cast<znList *>(list), pushBack, notAnObject.get());
  ZN_CALL(static_cast<znList *>(list), pushBack, nullptr);
  znObject *b = add<znObject>();
  show();
  const std::vector<Row> want{{"znLabel", "refCount: 1"}, {"znLabel", "uniqueID: " + uid(a)},
                              {"znLineEdit", "name: " + name(a)}, {"znLabel", "refCount: 1"},
                              {"znLabel", "uniqueID: " + uid(b)}, {"znLineEdit", "name: " + name(b)}};
  EXPECT_EQ(rows(), want);
  ZN_CALL(static_cast<znList *>(list), empty);
  show();
  EXPECT_EQ(rows(), std::vector<Row>{});
  EXPECT_EQ(ZN_CALL(view->layout, getCount), 1u);
}

// Dynamic properties follow the static ones, by index; a dynamic boolean's
// box shows its value but writes nothing back.
TEST_F(PropertyView, DynamicProperties) {
  znObject *o = add<znObject>();
  int32_t on = 1, n = 42;
  znSetProperty(o, "visible", znBool, &on);
  znSetProperty(o, "hits", znInt, &n);
  show();
  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[3], (Row{"znCheckBox", "visible"}));
  EXPECT_EQ(r[4], (Row{"znLabel", "hits: 42"}));
  auto *box = static_cast<znBaseButton *>(rowWidget(3));
  EXPECT_EQ(ZN_CALL(box, isChecked), 1);
  click(box);
  EXPECT_EQ(ZN_CALL(box, isChecked), 0);
  int32_t v = -1;
  ZN_CALL(o, getProperty, "visible", "znBool", &v);
  EXPECT_EQ(v, 1);
}

// Toggling the box of a static boolean with a setter calls the setter with
// the new state; one without a setter only toggles its box.
TEST_F(PropertyView, CheckBoxesWriteBackThroughTheSetter) {
  tstProps *o = add<tstProps>();
  show();
  auto *flag = static_cast<znBaseButton *>(rowWidget(5));
  auto *fixed = static_cast<znBaseButton *>(rowWidget(9));
  click(flag);
  EXPECT_EQ(ZN_CALL(flag, isChecked), 1);
  EXPECT_EQ(o->flag, 1);
  click(flag);
  EXPECT_EQ(o->flag, 0);
  click(fixed);
  EXPECT_EQ(ZN_CALL(fixed, isChecked), 0);
  int32_t v = -1;
  ZN_CALL(static_cast<znObject *>(o), getProperty, "fixed", "znBool", &v);
  EXPECT_EQ(v, 1);
}

TEST(PropertyViewLayout, SlotAndField) {
  EXPECT_EQ(offsetof(znPropertyView_VT, setObjectList), sizeof(znFrame_VT));
  EXPECT_EQ(offsetof(znPropertyView, layout), sizeof(znFrame));
}

}  // namespace
