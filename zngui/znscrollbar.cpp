/*
 * Maps a slider's value to a thumb between two arrows, and mouse input back to a value. The arrow,
 * track and thumb rectangles are computed afresh from the widget's size and the slider's range, so
 * painting, hit testing and dragging share one geometry. A press records what was hit, later drags
 * use the recorded grip, and the release clears it. Value changes go through setValue, and the
 * base slider handles each mouse event afterwards.
 */
#include "zngui/znscrollbar.h"

#include "zngui/zncontrolpaint.h"
#include "zngui/zndecorator.h"

ZN_DEFINE_CLASS(znScrollBar)

using namespace zn::ctl;

// The thickness is a 16-pixel arrow plus a pixel on either side; the shortest length is two arrows
// plus 2.
static constexpr int32_t kArrow = 16, kThickness = 18, kShortest = 34;

// Orientation 0 lies across; any other value is treated as vertical.
static bool horizontal(znScrollBar *o) { return o->orientation == 0; }

static int create(znBaseClass *b) {
  if (!ZN_SUPER(znBaseSlider, create, b)) return 0;
  auto *o = static_cast<znScrollBar *>(b);
  o->dragx = 0;
  o->dragy = 0;
  o->dragging = 0;
  o->firstpressed = 0;
  o->secondpressed = 0;
  o->thumbhovered = 0;
  o->parthovered = 0;
  ZN_CALL(o, setOrientation, 1);
  ZN_CALL(o, setAcceptDrag, 1);
  return 1;
}

znRect znScrollBar_getArrowRect(znScrollBar *o, int32_t index) {
  const int32_t w = o->rect.w, h = o->rect.h;
  if (index != 0 && index != 1) return znRect{0, 0, 0, 0};
  // A bar of 192 x 18 has its arrows at x = 1 and x = 176, each 16 x 16.
  if (horizontal(o)) return znRect{index ? w - kArrow : 1, 1, kArrow, h - 2};
  return znRect{1, index ? h - kArrow : 1, w - 2, kArrow};
}

znRect znScrollBar_getScrollRect(znScrollBar *o) {
  const znRect first = znScrollBar_getArrowRect(o, 0), second = znScrollBar_getArrowRect(o, 1);
  // The same 192 x 18 bar has a track that starts at x = 17 and is 160 long.
  if (horizontal(o)) return znRect{first.w + 1, 1, o->rect.w - second.w - first.w, first.h};
  return znRect{1, first.h + 1, first.w, o->rect.h - second.h - first.h};
}

// In single precision, truncated: the length is the track's share of the
// page step in the range plus the page step, the start the value's share.
znRect znScrollBar_getSliderRect(znScrollBar *o) {
  znRect r = znScrollBar_getScrollRect(o);
  const bool across = horizontal(o);
  const int32_t L = across ? r.w : r.h;
  // The page step is part of the total so that the thumb fits at the maximum. With a track of 160,
  // a range of 0 to 60 and a page step of 20, the total is 80 and the scale 2. Value 30 starts the
  // thumb 60 along with length 160 / 4 = 40; value 60 starts it at 120, ending at 160.
  const int32_t total = (o->maximum - o->minimum) + o->pagestep;
  int32_t start = 0, length = 0;
  if (total != 0) {
    const float scale = (float)L / (float)total;
    start = (int32_t)((float)(o->value - o->minimum) * scale);
    if (o->pagestep != 0) {
      const float ratio = (float)total / (float)o->pagestep;
      length = (int32_t)((float)L / ratio);
    }
  }
  // A thumb that would fill the track is dropped, as when minimum equals maximum; paint then draws
  // no panel for it.
  if (length >= L) length = 0;
  if (across) {
    r.x += start;
    r.w = length;
  } else {
    r.y += start;
    r.h = length;
  }
  return r;
}

static void paint(znWidget *w, znPainter *p) {
  ZN_SUPER(znBaseSlider, paint, w, p);
  auto *o = static_cast<znScrollBar *>(w);
  const Look look(w);
  if (!look) return;
  color(p, look.role(znPaletteColor_Base));
  const znRect content = ZN_CALL(w, getContentRect);
  ZN_CALL(p, fillRect, &content);
  znDecorator *deco = ZN_CALL(w, getDecorator);
  if (!deco) return;
  // Both arrows get the same hover state, even when the pointer is over the thumb.
  const int hover = o->parthovered || o->thumbhovered ? 1 : 0;
  for (int32_t end = 0; end < 2; end++) {
    const znRect arrow = znScrollBar_getArrowRect(o, end);
    ZN_CALL(deco, drawScrollButton, p, &arrow, end, o->orientation, hover,
            end ? o->secondpressed : o->firstpressed);
  }
  const znRect thumb = znScrollBar_getSliderRect(o);
  if ((horizontal(o) ? thumb.w : thumb.h) > 0)
    ZN_CALL(deco, drawButtonPanel, p, &thumb, o->orientation, o->thumbhovered, 0);
}

// Sunken.
static void paintBorder(znWidget *w, znPainter *p) {
  const Look look(w);
  if (!look) return;
  edges(p, 0, 0, w->rect.w, w->rect.h, look.darker(znPaletteColor_Face, 20),
        look.lighter(znPaletteColor_Face, 80));
}

static znSize getPreferredSize(znWidget *w) {
  auto *o = static_cast<znScrollBar *>(w);
  return horizontal(o) ? znSize{65535, kThickness} : znSize{kThickness, 65535};
}

static znSize getPreferredMinimumSize(znWidget *w) {
  auto *o = static_cast<znScrollBar *>(w);
  return horizontal(o) ? znSize{kShortest, kThickness} : znSize{kThickness, kShortest};
}

// Thumb first, then the arrows, then the track, which pages towards the
// pointer. Arrows move the value once per press.
static void press(znScrollBar *o, znMouseEvent *e) {
  // All rectangles are taken before setValue can move the thumb, so the tests refer to the
  // position at the press.
  const znRect thumb = znScrollBar_getSliderRect(o);
  const znRect first = znScrollBar_getArrowRect(o, 0), second = znScrollBar_getArrowRect(o, 1);
  if (znRect_pointInRect(&thumb, e->x, e->y)) {
    o->dragging = 1;
    // The grip is the thumb's origin relative to the pointer: thumb at 77, press at 87, grip -10.
    // Adding it in drag keeps the thumb from jumping to the pointer.
    o->dragx = thumb.x - e->x;
    o->dragy = thumb.y - e->y;
  } else if (znRect_pointInRect(&first, e->x, e->y)) {
    o->firstpressed = 1;
    ZN_CALL(o, setValue, o->value - o->linestep);
  } else if (znRect_pointInRect(&second, e->x, e->y)) {
    o->secondpressed = 1;
    ZN_CALL(o, setValue, o->value + o->linestep);
  } else {
    o->dragging = 0;
    // The thumb itself was ruled out above, so comparing with its start is enough to tell which
    // side was hit.
    const bool beyond = horizontal(o) ? e->x > thumb.x : e->y > thumb.y;
    const int32_t step = beyond ? o->pagestep : -o->pagestep;
    if (step) ZN_CALL(o, setValue, o->value + step);
  }
}

// The pointer's travel over the bar's length less the thumb, in value
// units, rounded; a bar without such a length does not move.
static void drag(znScrollBar *o, znMouseEvent *e) {
  const znRect thumb = znScrollBar_getSliderRect(o);
  const bool across = horizontal(o);
  // Measured from the thumb's present place, so each event adds only the movement not yet applied.
  // With the thumb at 77 and grip -10, a pointer at 97 gives 10.
  const int32_t delta = across ? e->x - thumb.x + o->dragx : e->y - thumb.y + o->dragy;
  const int32_t travel = across ? o->rect.w - thumb.w : o->rect.h - thumb.h;
  // Zero would divide by zero below.
  if (!travel) return;
  // A delta of 10 over a range of 60 with a travel of 192 - 40 = 152 gives about 3.95, which moves
  // the value by 4.
  const float f = (float)delta * (float)(o->maximum - o->minimum) / (float)travel;
  ZN_CALL(o, setValue, o->value + znCu_round(f));
}

static void hover(znScrollBar *o, znMouseEvent *e) {
  // Cleared first, so moving from a part onto the bare track ends its highlight.
  o->thumbhovered = o->parthovered = 0;
  const znRect first = znScrollBar_getArrowRect(o, 0), second = znScrollBar_getArrowRect(o, 1);
  const znRect thumb = znScrollBar_getSliderRect(o);
  if (znRect_pointInRect(&first, e->x, e->y) || znRect_pointInRect(&second, e->x, e->y))
    o->parthovered = 1;
  else if (znRect_pointInRect(&thumb, e->x, e->y))
    o->parthovered = o->thumbhovered = 1;
}

// Hover flags stay as they are during a drag.
static int processMouseEvent(znWidget *w, znMouseEvent *e) {
  auto *o = static_cast<znScrollBar *>(w);
  znEvent *ev = e;
  switch (e->type) {
    case ZN_EVENT_MOUSE_PRESSED:
      ZN_CALL(ev, consume);
      press(o, e);
      break;
    case ZN_EVENT_MOUSE_DRAGGED:
      // A drag that did not begin on the thumb is left unconsumed here.
      if (o->dragging) {
        ZN_CALL(ev, consume);
        drag(o, e);
      }
      break;
    case ZN_EVENT_MOUSE_RELEASED:
      ZN_CALL(ev, consume);
      // Cleared wherever the pointer is, so a release away from the pressed part does not leave it
      // pressed.
      o->dragging = o->firstpressed = o->secondpressed = 0;
      break;
    case ZN_EVENT_MOUSE_MOVED:
      ZN_CALL(ev, consume);
      hover(o, e);
      break;
    case ZN_EVENT_MOUSE_ENTERED: ZN_CALL(ev, consume); break;
    case ZN_EVENT_MOUSE_LEFT:
      ZN_CALL(ev, consume);
      if (!o->dragging) o->thumbhovered = o->parthovered = 0;
      break;
    default: break;
  }
  // Runs for consumed events too, after the flags and the value have changed; its result is what
  // the caller gets.
  return ZN_SUPER(znBaseSlider, processMouseEvent, w, e);
}

static void install(znScrollBar_VT *vt, znScrollBar_CT *) {
  vt->create = create;
  vt->paint = paint;
  vt->paintBorder = paintBorder;
  vt->getPreferredSize = getPreferredSize;
  vt->getPreferredMinimumSize = getPreferredMinimumSize;
  vt->processMouseEvent = processMouseEvent;
}
