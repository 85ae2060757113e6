// Helpers of the window, main window, menu and menu bar tests: mouse events
// handed straight to a widget, fonts of a chosen height, menus of named
// rows, the palette shades these widgets paint with and a lone paintBorder.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controltest.h"
#include "fixturefont.h"
#include "framedriver.h"

namespace zntest {

// A mouse event of that type at (x, y) with a motion, processed by the
// widget's processMouseEvent; 1 when it was consumed.
inline int mouseTo(znWidget *w, int32_t type, int x, int y, int32_t buttons = ZN_BUTTON_LEFT,
                   int dx = 0, int dy = 0) {
  znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
  ZN_CALL(e, mouseEvent, w, type, 0, buttons, x, y);
  e->dx = dx;
  e->dy = dy;
  ZN_CALL(w, processMouseEvent, e);
  const int consumed = ZN_CALL(e, isConsumed);
  zn::unRef(e);
  return consumed;
}

// The fixture font with another line height (the glyphs stay as they are);
// one reference for the caller.
inline znImageFont *fontOfHeight(const std::string &dir, int height) {
  std::string path = FixtureFont::write(dir, "h" + std::to_string(height));
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string s = text.str();
  const std::string from = "lineHeight=" + std::to_string(FixtureFont::kHeight);
  s.replace(s.find(from), from.size(), "lineHeight=" + std::to_string(height));
  std::ofstream(path, std::ios::trunc) << s;
  return FixtureFont::load(path);
}

// The fixture font as the application's font, for the rest of the test (an
// AppLook drops it).
inline void useFixtureFont(const std::string &dir) {
  znImageFont *font = FixtureFont::load(FixtureFont::write(dir, "fixture"));
  app(&znGuiApplication_CT::setFont, static_cast<znFont *>(font));  // takes it over
}

// A new action with that text; addItem or addAction takes it over.
inline znAction *action(const char *text) {
  znAction *a = znAction_ctor(nullptr, 1);
  ZN_CALL(static_cast<znBaseElement *>(a), setText, Text(text));
  return a;
}

// A menu with a row per text ("-" adds a separator); named by `name`.
inline znMenu *menuOf(const std::vector<const char *> &rows, const char *name = "") {
  znMenu *m = znMenu_ctor(nullptr, 1);
  ZN_CALL(m, setMenuName, Text(name));
  for (const char *r : rows) {
    if (std::string(r) == "-") ZN_CALL(m, addSeparator);
    else ZN_CALL(m, addItem, action(r));
  }
  return m;
}

// The action of the menu's n-th row.
inline znAction *rowAction(znWidget *w, int n) {
  znListItem *it = w->actions->head;
  for (int i = 0; i < n && it; i++) it = it->next;
  return it ? static_cast<znAction *>(it->data) : nullptr;
}

inline std::string textOf(znBaseElement *e) { return e->text ? ZN_CALL(e->text, get) : "(none)"; }

inline znIntColor roleColor(uint32_t r) {
  return *ZN_CALL(app(&znGuiApplication_CT::getPalette), getColor, r);
}
inline Pixel rolePix(uint32_t r) { return FrameDriver::pix(roleColor(r)); }
inline Pixel lighter(uint32_t r, int by) {
  const znIntColor c = roleColor(r);
  return FrameDriver::pix(znIntColor_lighter(&c, by));
}
inline Pixel darker(uint32_t r, int by) {
  const znIntColor c = roleColor(r);
  return FrameDriver::pix(znIntColor_darker(&c, by));
}

// The widget's paintBorder alone, on a cleared surface, at the widget's rect.
inline void paintBorderAlone(znPainter *p, znWidget *w) {
  FrameDriver::clear(kBlack);
  ZN_CALL(p, beginPaint);
  ZN_CALL(p, pushClipRect, ZN_CALL(w, getRect));
  ZN_CALL(w, paintBorder, p);
  ZN_CALL(p, popClipRect);
  ZN_CALL(p, endPaint);
}

inline znMainWindow *mainWindow() { return app(&znGuiApplication_CT::getMainWindow); }

}  // namespace zntest
