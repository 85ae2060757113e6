// Helpers of the scrollable, label, list and combo box tests: resize passes
// over a chosen content rect, a stand-in for a scrolling subclass that
// feeds the bars, notes of integer arguments, the rects of the
// scrollable's children and the pixels of fixture-font text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controltest.h"
#include "fixturefont.h"

namespace zntest {

// "(a, b)" of the first two arguments as signed 32-bit values ("scrollView").
inline std::string pairNote(const SignalRecorder &, const std::vector<uintptr_t> &args) {
  return "(" + std::to_string((int32_t)args[0]) + ", " + std::to_string((int32_t)args[1]) + ")";
}

// The fixture font's glyph blocks of a text of n characters whose pen
// stands at view (x, y).
inline PixelSet glyphsAt(const FrameDriver &d, int n, int x, int y) {
  PixelSet s;
  for (int i = 0; i < n; i++)
    s = unite(s,
              d.box(x + i * FixtureFont::kAdvance, y, FixtureFont::kGlyphW, FixtureFont::kGlyphH));
  return s;
}

inline PixelSet minus(PixelSet a, const PixelSet &b) {
  for (const auto &p : b) a.erase(p);
  return a;
}

// The resize pass over content rect cr, as a size event delivers it.
inline void resizeWith(znWidget *w, znRect cr) {
  ZN_CALL(w, setContentRect, &cr);
  znSizeEvent *e = znSizeEvent_ctor(nullptr, 1);
  ZN_CALL(e, sizeEvent, w, cr.w, cr.h);
  ZN_CALL(w, processWidgetEvent, e);
  zn::unRef(e);
}

// Feeds a scrollable's bars on every "viewPortSizeChanged", as a subclass
// does, with content whose size may depend on the view port's.
class Feeder {
 public:
  using Content = std::function<znSize(znSize viewport)>;
  Feeder(znBaseScrollable *s, Content content) : s_(s), content_(std::move(content)) {
    slot_ = znObject_ctor(nullptr, 1);
    active() = this;
    zn::connect(s, "viewPortSizeChanged", slot_, "feed", &feed, 0);
  }
  ~Feeder() {
    active() = nullptr;
    zn::unRef(slot_);
  }
  Feeder(const Feeder &) = delete;
  Feeder &operator=(const Feeder &) = delete;
  void set(Content c) { content_ = std::move(c); }

 private:
  static Feeder *&active() {
    static Feeder *f = nullptr;
    return f;
  }
  static void feed(znObject *) {
    Feeder *f = active();
    if (!f) return;
    const znSize v = ZN_CALL(f->s_->viewport, getSize);
    znBaseScrollable_setContentSize(f->s_, f->content_(v));
  }
  znBaseScrollable *s_;
  Content content_;
  znObject *slot_;
};

// What a resize left: the view port's rect and each bar's rect, or
// "hidden".
struct Placement {
  std::string view, hbar, vbar;
  bool operator==(const Placement &) const = default;
};
inline Placement placementOf(znBaseScrollable *s) {
  auto bar = [](znScrollBar *b) {
    znWidget *w = b;
    return ZN_CALL(w, isVisible) ? str(rectOf(w)) : std::string("hidden");
  };
  return Placement{str(rectOf(s->viewport)), bar(s->hbar), bar(s->vbar)};
}
inline std::ostream &operator<<(std::ostream &os, const Placement &p) {
  return os << "view " << p.view << " h " << p.hbar << " v " << p.vbar;
}

}  // namespace zntest
