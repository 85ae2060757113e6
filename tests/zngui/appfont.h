// The fixture font (fixturefont.h) as the application font for the life of
// an object: texts of n characters measure 9n - 1 wide (advance 8 plus the
// font's glyph spacing 1 between glyphs) and 10 high; each glyph is a 6 x 8
// block in the painter's colour, getGlyphWidth is 7. AppLook (guitest.h)
// drops the application font after a test as well.
#pragma once

#include <string>

#include "fixturefont.h"
#include "guitest.h"
#include "zntest.h"

namespace zntest {

class AppFont {
 public:
  static constexpr int kPitch = FixtureFont::kAdvance + 1;  // pen step per glyph
  static int width(int n) { return n > 0 ? kPitch * n - 1 : 0; }

  AppFont() : font_(FixtureFont::load(path())) {
    app(&znGuiApplication_CT::setFont, static_cast<znFont *>(font_));
  }
  // The application's release ends the font (a count dies at 1).
  ~AppFont() { app(&znGuiApplication_CT::setFont, (znFont *)nullptr); }
  AppFont(const AppFont &) = delete;
  AppFont &operator=(const AppFont &) = delete;
  znFont *get() const { return font_; }

 private:
  // Written once per process.
  static const std::string &path() {
    static const std::string p = FixtureFont::write(freshDir("appfont"), "fixture");
    return p;
  }
  znImageFont *font_;
};

}  // namespace zntest
