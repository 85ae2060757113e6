// Helpers of the control tests: the application font, images, palette
// colours and a border painted by hand.
//
// AppFont: the fixture font (fixturefont.h) as the application font for the
// life of an object: the pen moves 8 per glyph, a text of n characters measures
// 8n - 1 wide and 10 high, each glyph is a 6 x 8 block in the painter's
// colour and getGlyphWidth is 7 (the block plus the glyph spacing 1).
// AppLook (guitest.h) drops the application font after a test as well.
#pragma once

#include <string>

#include "fixturefont.h"
#include "framedriver.h"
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

// Images made as the painter tests make them: Images::makeImage(w, h, fn).
struct Images : PainterTest {
  using PainterTest::makeImage;
};

// A colour of the application palette.
inline const znIntColor *color(uint32_t role) {
  return ZN_CALL(app(&znGuiApplication_CT::getPalette), getColor, role);
}

// The widget's paintBorder in a frame of its own (the paint walk never
// calls it), over what the last frame left.
inline void paintBorderOf(FrameDriver &d, znWidget *w) {
  ZN_CALL(d.painter, beginPaint);
  const znRect r = rectOf(w);
  ZN_CALL(d.painter, pushClipRect, &r);
  ZN_CALL(w, paintBorder, d.painter);
  ZN_CALL(d.painter, popClipRect);
  ZN_CALL(d.painter, endPaint);
}

}  // namespace zntest
