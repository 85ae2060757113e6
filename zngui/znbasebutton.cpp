/*
 * Turns mouse and key events into pressed, click and toggled changes on a button. One file-wide
 * pointer remembers which button took the last mouse press, so a release elsewhere gives no click;
 * the key path leaves that pointer alone and relies on the pressed flag. The event handlers change
 * state through the method table, so a subclass overriding setPressed or setChecked sees it. Both
 * handlers end in znWidget's own, also for events already consumed.
 */
#include "zngui/znbasebutton.h"

#include "znimage/znimage.h"

ZN_DEFINE_CLASS(znBaseButton)

// The button that took the latest press and has seen no release yet; no
// reference held, cleared when that button goes.
static znBaseButton *_pressedbutton_ = nullptr;

// The key that clicks a button.
static constexpr int32_t kClickKey = 1;

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znWidget, create, b)) return 0;
  auto *o = static_cast<znBaseButton *>(b);
  o->text = znString_ctor(nullptr, 1);
  o->image = nullptr;
  o->exclusion = nullptr;
  o->pressed = 0;
  o->checked = 0;
  o->checkable = 0;
  o->autoexclusive = 0;
  ZN_CALL(static_cast<znWidget *>(o), setFocusable, 1);
  return 1;
}

static void destroy(znBaseClass *b) {
  auto *o = static_cast<znBaseButton *>(b);
  // The pointer is compared but not dereferenced; left in place it could match a new button
  // allocated at the same address.
  if (_pressedbutton_ == o) _pressedbutton_ = nullptr;
  zn::releaseField(o->text);
  zn::releaseField(o->image);
  ZN_SUPER(znWidget, destroy, b);
}

static void setPressed(znBaseButton *o, int32_t flag) { o->pressed = flag; }
static int32_t isPressed(znBaseButton *o) { return o->pressed; }

static void setImage(znBaseButton *o, znImage *image) {
  // Taking the new reference first keeps the image alive when the caller passes the one already
  // held.
  if (image) zn::ref(image);
  zn::releaseField(o->image);
  o->image = image;
  ZN_CALL(o, invalidate);
}

static znImage *getImage(znBaseButton *o) { return o->image; }

static void setText(znBaseButton *o, znString *text) {
  // The text must not be null, since its characters are read through it. The button's own string
  // object is kept, not replaced.
  ZN_CALL(o->text, set, ZN_CALL(text, get));
  ZN_CALL(o, invalidate);
}

static znString *getText(znBaseButton *o) { return o->text; }

// Checking an auto-exclusive button unchecks every other button under the
// same parent, in child order, before it reports its own state.
static void setChecked(znBaseButton *o, int32_t flag) {
  if (!o->checkable) return;
  o->checked = flag;
  znRoot *parent = ZN_CALL(o, getParent);
  // Siblings are called with flag 0, which skips this branch, so the calls do not recurse back.
  if (flag && parent && o->autoexclusive && !o->exclusion) {
    zn::forEachChild(parent, [o](znRoot *c) {
      if (c == o) return;
      if (auto *sibling = zn::as<znBaseButton>(c)) ZN_CALL(sibling, setChecked, 0);
    });
  }
  ZN_EMIT(o, znBaseButton, toggled, o->checked);
}

// The stored flag survives setCheckable(0): a checked button reads 0 meanwhile and its old value
// again once checkable.
static int32_t isChecked(znBaseButton *o) { return o->checkable ? o->checked : 0; }
static int32_t isCheckable(znBaseButton *o) { return o->checkable; }
static void setCheckable(znBaseButton *o, int32_t flag) { o->checkable = flag; }
static int32_t isAutoExclusive(znBaseButton *o) { return o->autoexclusive; }
static void setAutoExclusive(znBaseButton *o, int32_t flag) { o->autoexclusive = flag; }

// A release toggles a checkable button whoever took the press; an
// auto-exclusive one is set, not toggled.
static void release(znBaseButton *o, znMouseEvent *e) {
  // Click goes out before the toggle, so its handlers still read the old checked state: an
  // unchecked, checkable button reports click at 0, then toggled with 1.
  if (_pressedbutton_ == o && ZN_CALL(o, pointIn, e->x, e->y)) ZN_EMIT(o, znBaseButton, click);
  ZN_CALL(o, setPressed, 0);
  if (o->checkable) ZN_CALL(o, setChecked, o->autoexclusive ? 1 : !o->checked);
  _pressedbutton_ = nullptr;
}

static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znBaseButton *>(w);
  znEvent *ev = e;
  switch (e->type) {
    case ZN_EVENT_MOUSE_LEFT:
      ZN_CALL(ev, consume);
      // The pressed flag drops but the pointer stays, so dragging back in sets the flag again,
      // while a release outside fails pointIn and gives no click.
      ZN_CALL(o, setPressed, 0);
      break;
    case ZN_EVENT_MOUSE_ENTERED:
      if (_pressedbutton_ == o) {
        ZN_CALL(ev, consume);
        ZN_CALL(o, setPressed, 1);
      }
      break;
    case ZN_EVENT_MOUSE_PRESSED:
      ZN_CALL(ev, consume);
      _pressedbutton_ = o;
      ZN_CALL(w, requestFocus);
      ZN_CALL(o, setPressed, 1);
      break;
    case ZN_EVENT_MOUSE_RELEASED:
      ZN_CALL(ev, consume);
      release(o, e);
      break;
    default: break;
  }
  return ZN_SUPER(znWidget, processMouseEvent, w, e);
}

// The click key presses; its release clicks a pressed button and toggles
// every checkable one, auto-exclusive or not.
static int processKeyEvent(znWidget *w, znKeyEvent *e) {
  auto *o = static_cast<znBaseButton *>(w);
  if (ZN_CALL(e, getKey) == kClickKey) {
    znEvent *ev = e;
    if (e->type == ZN_EVENT_KEY_PRESS) {
      ZN_CALL(o, setPressed, 1);
      ZN_CALL(ev, consume);
    } else if (e->type == ZN_EVENT_KEY_RELEASE) {
      // Unlike the mouse path, pressed is cleared before click is emitted, and the release is
      // consumed here only if the button was pressed.
      if (ZN_CALL(o, isPressed)) {
        ZN_CALL(o, setPressed, 0);
        ZN_CALL(ev, consume);
        ZN_EMIT(o, znBaseButton, click);
      }
      if (o->checkable) ZN_CALL(o, setChecked, !o->checked);
    }
  }
  return ZN_SUPER(znWidget, processKeyEvent, w, e);
}

static void install(znBaseButton_VT *vt, znBaseButton_CT *) {
  vt->create = create;
  vt->destroy = destroy;
  vt->processMouseEvent = processMouseEvent;
  vt->processKeyEvent = processKeyEvent;
  vt->setPressed = setPressed;
  vt->isPressed = isPressed;
  vt->setImage = setImage;
  vt->getImage = getImage;
  vt->setText = setText;
  vt->getText = getText;
  vt->setChecked = setChecked;
  vt->isChecked = isChecked;
  vt->isCheckable = isCheckable;
  vt->setCheckable = setCheckable;
  vt->isAutoExclusive = isAutoExclusive;
  vt->setAutoExclusive = setAutoExclusive;
}
