// The fixture font (fixturefont.h) as the application font for the life of
// an object: the pen moves 8 per glyph, a text of n characters measures
// 8n - 1 wide and 10 high, each glyph is a 6 x 8 block in the painter's
// colour and getGlyphWidth is 7 (the block plus the glyph spacing 1).
// AppLook (guitest.h) drops the application font after a test as well.
#pragma once

#include <string>

#include "fixturefont.h"
#include "guitest.h"
#include "zntest.h"

namespace zntest {

class AppFont {
 public:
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
