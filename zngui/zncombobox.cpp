#include "zngui/zncombobox.h"

#include "zncore/znproperty.h"
#include "zngraphics/znpainter.h"
#include "zngui/zncontrolpaint.h"
#include "zngui/zndecorator.h"
#include "zngui/znguiapplication.h"
#include "zngui/znmainwindow.h"

ZN_DEFINE_CLASS(znComboBox)

// The combo box whose list the current press opened, until its release, a
// later press or a move onto another row than the one under the press
// (-1 for none): that release picks nothing. Only one list is open at a
// time.
static znComboBox *_openingcombo_ = nullptr;
static int32_t _openingrow_ = -1;

using zn::ctl::fontHeight;

static znMainWindow *mainWindow() {
  return zn::classCall<znGuiApplication>(&znGuiApplication_CT::getMainWindow);
}

static znWidget *listWidget(znComboBox *o) { return o->list; }

// The combo box holds the list with one extra reference, taken here once:
// a count dies at 1 or less, so the list outlives each stay in the main
// window, which it joins and leaves at every opening.
static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znComboBox *>(b);
  znComboBox_VT *vt = zn::vt(o);
  o->list = znListWidget_ctor(nullptr, 1);
  zn::ref(o->list);
  ZN_CALL(listWidget(o), setVisible, 0);
  ZN_CALL(static_cast<znWidget *>(o), setFocusable, 1);
  zn::connect(o->list, "mouseMoved", o, "comboListMouseMoved", vt->comboListMouseMoved, 1);
  zn::connect(o->list, "activate", o, "comboListActivated", vt->comboListActivated, 1);
  zn::connect(o->list, "mouseReleased", o, "comboListMouseReleased", vt->comboListMouseReleased, 1);
  zn::connect(o->list, "keyPress", o, "comboListKeyPressed", vt->comboListKeyPressed, 1);
  o->editable = 0;
  o->currentindex = -1;
  return 1;
}

// Hides the list and takes it out of the main window, which must still be
// the application's: at exit the main window is forgotten before it goes.
static void detachList(znComboBox *o) {
  ZN_CALL(listWidget(o), setVisible, 0);
  znMainWindow *mw = mainWindow();
  if (mw && o->list->parent == static_cast<znRoot *>(mw))
    ZN_CALL(static_cast<znRoot *>(mw), deleteChild, o->list);
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znComboBox *>(b);
  if (_openingcombo_ == o) _openingcombo_ = nullptr;
  if (o->list) detachList(o);
  zn::releaseField(o->list);
  ZN_SUPER(znWidget, destroy, b);
}

static void addElement(znComboBox *o, znString *text, znImage *image, void *userdata) {
  znListWidgetElement *e = znListWidgetElement_ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(e), setText, text);
  ZN_CALL(static_cast<znBaseElement *>(e), setImage, image);
  if (userdata) znSetProperty(e, ZN_COMBOBOX_USERDATA, znVoidPtr, &userdata);
  ZN_CALL(o->list, addElement, e);
  if (o->currentindex == -1) ZN_CALL(o, setCurrentIndex, 0);
}

static void setEditable(znComboBox *o, int32_t flag) { o->editable = flag; }
static int32_t isEditable(znComboBox *o) { return o->editable; }

static int32_t rowCount(znComboBox *o) { return static_cast<znList *>(o->list->elements)->count; }

static int32_t getCurrentIndex(znComboBox *o) {
  if (o->currentindex > rowCount(o) - 1) o->currentindex = rowCount(o) - 1;
  return o->currentindex;
}

static void setCurrentIndex(znComboBox *o, int32_t index) {
  if (index <= o->currentindex) return;
  o->currentindex = index;
  ZN_EMIT(o, znComboBox, currentIndexChanged, index);
}

// Kept inside the main window from the bottom up: moved up, never above
// its top, and cut to its height; moved left when it passes the right edge.
static void znComboBox_adjustListRect(znWidget *mw, znRect &r) {
  const int32_t bottom = r.y + r.h;
  if (bottom > mw->rect.h) {
    const int32_t up = r.y - (bottom - mw->rect.h);
    r.y = up > mw->rect.y ? up : mw->rect.y;
    r.h = r.h < mw->rect.h ? r.h : mw->rect.h;
  }
  if (r.x + r.w > mw->rect.w) {
    const int32_t left = mw->rect.w - r.w;
    r.x = left > 0 ? left : 0;
  }
}

static void closePopUp(znComboBox *o) {
  if (_openingcombo_ == o) _openingcombo_ = nullptr;
  detachList(o);
  ZN_CALL(static_cast<znWidget *>(o), requestFocus);
}

// Below the combo box at its width, as high as all its rows.
static void popUp(znComboBox *o) {
  znMainWindow *mw = mainWindow();
  if (!mw) return;
  znWidget *list = listWidget(o), *self = o;
  if (ZN_CALL(list, isVisible)) {
    ZN_CALL(o, closePopUp);
    return;
  }
  zn::connect(mw->guiManager, "dispatchEvent", o, "globalEventDispatch",
              zn::vt(o)->globalEventDispatch, 1);
  ZN_CALL(static_cast<znRoot *>(mw), addChild, list);
  const znPoint a = ZN_CALL(self, getAbsolutePos);
  const znSize p = ZN_CALL(list, getPreferredSize);
  znRect r{a.x, a.y + self->rect.h, self->rect.w, p.h};
  znComboBox_adjustListRect(mw, r);
  ZN_CALL(list, setRect, &r);
  ZN_CALL(list, setVisible, 1);
  ZN_CALL(list, requestFocus);
}

// Presses, clicks and focus changes from outside the list and the combo
// box close the list.
static void globalEventDispatch(znComboBox *o, znEvent *event) {
  if (event->type == ZN_EVENT_MOUSE_PRESSED && _openingcombo_ == o)
    _openingcombo_ = nullptr;  // the opening press is over
  znBaseClass *source = event->source;
  if (!o->visible || !source || source == static_cast<znBaseClass *>(o->list) ||
      source == static_cast<znBaseClass *>(o) || !ZN_CALL(listWidget(o), isVisible))
    return;
  const int32_t t = event->type;
  if (t < 0 || t > 14 || !((1 << t) & 0x60a0)) return;
  znWidget *mw = mainWindow();
  if (auto *w = zn::as<znWidget>(source)) {
    for (znRoot *r = w->parent; r && r != static_cast<znRoot *>(mw); r = r->parent)
      if (r == static_cast<znRoot *>(o->list)) return;
  }
  ZN_CALL(o, closePopUp);
}

// The activation of a press on the list stops there.
static void comboListActivated(znComboBox *, znEvent *event) { ZN_CALL(event, consume); }

static void comboListMouseMoved(znComboBox *o, znMouseEvent *event) {
  znListWidgetElement *e = ZN_CALL(o->list, getElementAt, event->x, event->y);
  ZN_CALL(static_cast<znEvent *>(event), consume);
  if (!e) return;
  const int32_t i = ZN_CALL(o->list, getIndexFromElement, e);
  if (_openingcombo_ == o && i != _openingrow_) _openingcombo_ = nullptr;
  ZN_CALL(o->list, clearSelection);
  ZN_CALL(e, setSelected, 1);
  ZN_EMIT(o, znComboBox, elementHighlited, i);
}

// A pick stores its index directly: no "currentIndexChanged". The release
// of the press that opened the list over the pointer ends that press only.
static void comboListMouseReleased(znComboBox *o, znMouseEvent *event) {
  znListWidgetElement *e = ZN_CALL(o->list, getElementAt, event->x, event->y);
  ZN_CALL(static_cast<znEvent *>(event), consume);
  if (_openingcombo_ == o) {
    _openingcombo_ = nullptr;
    return;
  }
  if (!e) return;
  const int32_t i = ZN_CALL(o->list, getIndexFromElement, e);
  ZN_CALL(o, closePopUp);
  o->currentindex = i;
  ZN_EMIT(o, znComboBox, elementActivated, i);
}

static void comboListKeyPressed(znComboBox *o, znKeyEvent *event) {
  ZN_CALL(static_cast<znEvent *>(event), consume);
  if (event->key == 20) ZN_CALL(o, closePopUp);
}

// Without a font the widget's own preferred size.
static znSize getPreferredSize(znWidget *w) {
  znSize s = ZN_SUPER(znWidget, getPreferredSize, w);
  if (znFont *f = ZN_CALL(w, getFont)) {
    const int32_t h = ZN_CALL(f, getHeight);
    s = znSize{0, h > 16 ? h : 16};
  }
  return s;
}

static znSize getPreferredMinimumSize(znWidget *) { return znSize{16, 20}; }

// The button over the whole box, or a field with the button at its right
// end; the current row's text left of the button. A missing font or an
// index that names no row shows no text.
static void paint(znWidget *w, znPainter *p) {
  auto *o = static_cast<znComboBox *>(w);
  znDecorator *deco = ZN_CALL(w, getDecorator);
  znPalette *pal = ZN_CALL(w, getPalette);
  znFont *font = ZN_CALL(w, getFont);
  const int hover = ZN_CALL(w, haveMouseFocus) ? 1 : 0;
  const int open = ZN_CALL(listWidget(o), isVisible) ? 1 : 0;
  ZN_SUPER(znWidget, paint, w, p);
  const znRect c = ZN_CALL(w, getContentRect);
  if (!pal) return;
  const znIntColor *base = ZN_CALL(pal, getColor, znPaletteColor_Base);
  if (o->editable) {
    ZN_CALL(p, setColor, base);
    zn::ctl::fillRect(p, c.x, c.y, c.w - 12, c.h);
    const znRect button{c.w - 16, c.y, 16, c.h};
    if (deco) ZN_CALL(deco, drawSpinButton, p, &button, 1, open || hover, open);
  } else {
    if (deco) ZN_CALL(deco, drawSpinButton, p, &c, 1, open || hover, open);
    ZN_CALL(p, setColor, base);
    ZN_CALL(p, drawLine, c.w - 16, c.y, c.w - 16, c.h);
  }
  const int32_t i = ZN_CALL(o, getCurrentIndex);
  if (i == -1) return;
  znListWidgetElement *e = ZN_CALL(o->list, getElementFromIndex, i);
  if (!e || !font || !e->text) return;
  const znRect r{c.x, c.y, c.w - 16, c.h};
  const int32_t y = c.h / 2 - fontHeight(font) / 2;
  ZN_CALL(p, pushClipRect, &r);
  ZN_CALL(p, setColor, ZN_CALL(pal, getColor, znPaletteColor_FaceText));
  ZN_CALL(p, drawText, e->text, 4, y, 0);
  ZN_CALL(p, popClipRect);
}

// The row of the open list under a point of the combo box, -1 when the
// point is off the list or its rows.
static int32_t listRowAt(znComboBox *o, int32_t x, int32_t y) {
  znWidget *list = listWidget(o);
  const znPoint a = ZN_CALL(static_cast<znWidget *>(o), getAbsolutePos);
  const znPoint l = ZN_CALL(list, getAbsolutePos);
  x += a.x - l.x;
  y += a.y - l.y;
  if (x < 0 || y < 0 || x >= list->rect.w || y >= list->rect.h) return -1;
  znListWidgetElement *e = ZN_CALL(o->list, getElementAt, x, y);
  return e ? ZN_CALL(o->list, getIndexFromElement, e) : -1;
}

// A press opens or closes the list: anywhere on a plain combo box, on the
// band from 20 pixels left of the right end onwards on an editable one. A
// press that opens it remembers the row it opened under.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znComboBox *>(w);
  if (e->type == ZN_EVENT_MOUSE_PRESSED) {
    ZN_CALL(static_cast<znEvent *>(e), consume);
    const znRect c = ZN_CALL(w, getContentRect);
    const znRect button{c.w - 20, c.y, c.w - 12, c.h};
    if (!o->editable || znRect_pointInRect(&button, e->x, e->y)) {
      ZN_CALL(o, popUp);
      if (ZN_CALL(listWidget(o), isVisible)) {
        _openingcombo_ = o;
        _openingrow_ = listRowAt(o, e->x, e->y);
      }
    }
  }
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

static int processKeyEvent(znWidget *w, znKeyEvent *e) {
  return ZN_SUPER(znWidget, processKeyEvent, w, e);
}

static void install(znComboBox_VT *vt, znComboBox_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->paint = paint;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->processMouseEvent = processMouseEvent;
  vt->processKeyEvent = processKeyEvent;
  vt->addElement = addElement;
  vt->setEditable = setEditable;
  vt->isEditable = isEditable;
  vt->popUp = popUp;
  vt->closePopUp = closePopUp;
  vt->globalEventDispatch = globalEventDispatch;
  vt->getCurrentIndex = getCurrentIndex;
  vt->setCurrentIndex = setCurrentIndex;
  vt->comboListActivated = comboListActivated;
  vt->comboListMouseMoved = comboListMouseMoved;
  vt->comboListMouseReleased = comboListMouseReleased;
  vt->comboListKeyPressed = comboListKeyPressed;
}
