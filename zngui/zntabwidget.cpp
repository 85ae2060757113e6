#include "zngui/zntabwidget.h"

#include "zngui/znboxlayout.h"
#include "zngui/zntabbar.h"
#include "zngui/znwidgetelement.h"

ZN_DEFINE_CLASS(znTabWidget)

static void currentTabChanged(znTabWidget *o, intptr_t index) {
  ZN_CALL(o, setCurrentTab, (int32_t)index);
}

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znTabWidget *>(b);
  o->layout = znBoxLayout_ctor(nullptr, 1);
  ZN_CALL(o->layout, setOrientation, 1);
  ZN_CALL(o, setLayout, o->layout);
  o->tabbar = znTabBar_ctor(nullptr, 1);
  o->pages = znPtrList_ctor(nullptr, 1);
  ZN_CALL(o->layout, addWidget, o->tabbar);
  o->current = -1;
  zn::connect(o->tabbar, "currentTabChanged", o, "setCurrentTab", &currentTabChanged, 1);
  return 1;
}

// The shown page's element goes with the layout's hold on the page (it
// detaches the page); the page list's own reference keeps the page.
static void takeShownPage(znTabWidget *o) {
  if (o->current == -1) return;
  auto *e = static_cast<znWidgetElement *>(ZN_CALL(o->layout, removeElementAt, 1));
  if (!e) return;
  znWidget *page = e->widget;
  zn::unRef(e);
  if (page) ZN_CALL(page, setVisible, 0);
}

// Each page once, after the shown one left the layout and the children.
static void destroy(znBaseClass *b) {
  auto *o = static_cast<znTabWidget *>(b);
  if (o->pages) {
    takeShownPage(o);
    while (o->pages->head) {
      auto *page = static_cast<znWidget *>(o->pages->head->data);
      ZN_CALL(o->pages, popFront);
      zn::unRef(page);
    }
    zn::releaseField(o->pages);
  }
  ZN_SUPER(znWidget, destroy, b);
}

// A count dies at 1 or less: the list takes a reference beside the caller's
// so that detaching a shown page never ends it; destroy gives one back.
static int32_t addTab(znTabWidget *o, znWidget *page, znString *text, znImage *image) {
  ZN_ASSERT(page, "znTabWidget::addTab - null widget passed");
  const int32_t index = ZN_CALL(o->tabbar, addTab, text, image);
  zn::ref(page);
  ZN_CALL(o->pages, pushBack, page);
  if (o->current == -1) ZN_CALL(o->tabbar, setCurrentTab, 0);
  return index;
}

static void removeTab(znTabWidget *, int32_t) {}

static void setCurrentTab(znTabWidget *o, int32_t index) {
  auto *page = static_cast<znWidget *>(ZN_CALL(o->pages, getAt, index));
  if (!page) return;
  takeShownPage(o);
  o->current = index;
  ZN_CALL(page, setVisible, 1);
  ZN_CALL(o->layout, addWidget, page);
  ZN_CALL(o, invalidate);
}

static void install(znTabWidget_VT *vt, znTabWidget_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->addTab = addTab;
  vt->removeTab = removeTab;
  vt->setCurrentTab = setCurrentTab;
}
