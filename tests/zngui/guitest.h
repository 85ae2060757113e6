// Helpers shared by the GUI tests: texts, widget trees, the application
// look put back after a test, event notes and widget signals for the signal
// recorder, and an off-screen painting fixture for widgets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signalrecorder.h"
#include "znapp/znclassmap.h"
#include "zngraphics/painterfixture.h"
#include "zngui/znclassmap.h"
#include "zntest.h"

// A reference count dies at 1 or less: a new object handed to a holder (a
// widget's font, a parent's child) goes when that holder lets it go. A test
// that keeps such an object past its holders takes a reference first.
namespace zntest {

// A znString on the stack.
struct Text {
  zn::Local<znString> s;
  explicit Text(const char *t) { ZN_CALL(s.get(), set, t); }
  operator znString *() const { return s.get(); }
};

template <class F, class... A>
inline auto app(F znGuiApplication_CT::*op, A... args) {
  return zn::classCall<znGuiApplication>(op, args...);
}

// The application palette, font and decorator as a test found them: the
// palette's colours come back, the font goes, a fresh decorator is set.
class AppLook {
 public:
  AppLook() : palette_(zn::duplicate(app(&znGuiApplication_CT::getPalette))) {
    palette_->refcnt = 1;
  }
  ~AppLook() {
    app(&znGuiApplication_CT::setPalette, palette_);
    zn::unRef(palette_);
    app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
    app(&znGuiApplication_CT::setDecorator, static_cast<znDecorator *>(znDecorator_ctor(nullptr, 1)));
  }

 private:
  znPalette *palette_;
};

// A widget at (x, y, w, h); with a parent, its child (released with it).
template <class K = znWidget>
inline K *widget(int x, int y, int w, int h, znWidget *parent = nullptr) {
  K *k = zn::Traits<K>::ctor(nullptr, 1);
  znWidget *o = k;
  znRect r{x, y, w, h};
  ZN_CALL(o, setRect, &r);
  if (parent) ZN_CALL(static_cast<znRoot *>(parent), addChild, o);
  return k;
}

inline znRect rectOf(znWidget *w) { return *ZN_CALL(w, getRect); }

inline std::string str(const znRect &r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + ")";
}
inline std::string str(znSize s) { return "(" + std::to_string(s.w) + ", " + std::to_string(s.h) + ")"; }
inline std::string str(znPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// An event as "type source" plus "x,y" for a mouse event and "w x h" or
// "x,y" for size and move events.
inline std::string eventNote(const SignalRecorder &r, const std::vector<uintptr_t> &args) {
  auto *e = reinterpret_cast<znEvent *>(args.empty() ? 0 : args[0]);
  if (!e) return "none";
  std::string s = std::to_string(e->type) + " " + r.label(e->source);
  if (auto *m = zn::as<znMouseEvent>(e)) s += " " + std::to_string(m->x) + "," + std::to_string(m->y);
  else if (auto *z = zn::as<znSizeEvent>(e)) s += " " + std::to_string(z->width) + "x" + std::to_string(z->height);
  else if (auto *v = zn::as<znMoveEvent>(e)) s += " " + std::to_string(v->x) + "," + std::to_string(v->y);
  return s;
}

// Records all twenty signals of a widget under a name.
inline void listenWidget(SignalRecorder &r, znWidget *w, const std::string &label) {
  r.name(w, label);
  for (const char *sig : {"mousePressed", "mouseReleased", "mouseClicked", "mouseMoved",
                          "mouseDragged", "mouseEntered", "mouseLeaved", "focusIn", "focusOut",
                          "keyPress", "keyRelease", "resize", "move", "show", "hide", "activate",
                          "deactivate"})
    r.listen(w, sig, 1, eventNote);
  r.listen(w, "actionAdded", 1, namesOf);
  r.listen(w, "actionRemoved", 1, namesOf);
  r.listen(w, "painted", 2, namesOf);
}

// Widget painting on the off-screen context: one frame of a widget tree.
class WidgetPaintTest : public PainterTest {
 protected:
  AppLook look;

  void paint(znWidget *w) {
    ZN_CALL(p, beginPaint);
    ZN_CALL(w, dispatchPaint, p);
    ZN_CALL(p, endPaint);
  }
  static Pixel pix(const znIntColor &c) { return Pixel{c.r, c.g, c.b, c.a}; }
  static Pixel role(uint32_t r) {
    return pix(*ZN_CALL(app(&znGuiApplication_CT::getPalette), getColor, r));
  }
};

}  // namespace zntest
