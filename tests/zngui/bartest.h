// Helpers of the tool bar, ribbon and tab tests: the control-paint frame
// driver with the fixture font as the application font on demand, actions,
// and input followed by one frame.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "controltest.h"
#include "fixturefont.h"
#include "zntest.h"

namespace zntest {

// An action with a text and an image (the action references the image,
// which goes with it).
inline znAction *action(const char *text = "", znImage *image = nullptr) {
  znAction *a = znAction_ctor(nullptr, 1);
  ZN_CALL(a, setText, Text(text));
  ZN_CALL(a, setImage, image);
  return a;
}

class BarTest : public ControlPaintTest {
 protected:
  explicit BarTest(int w = 240, int h = 160) : ControlPaintTest(w, h) {}
  // The fixture font as the application font, until the look is put back.
  void useFont() {
    znImageFont *font = FixtureFont::load(FixtureFont::write(freshDir("barfonts"), "fixture"));
    app(&znGuiApplication_CT::setFont, static_cast<znFont *>(font));
  }
  // Records the widget's "actionAdded" and each action's "activated", all
  // under their names.
  void listenActions(znWidget *w, const char *label,
                     std::initializer_list<std::pair<znAction *, const char *>> actions) {
    rec.name(w, label);
    rec.listen(w, "actionAdded", 1, namesOf);
    for (const auto &[a, name] : actions) {
      rec.name(a, name);
      rec.listen(a, "activated", 1, namesOf);
    }
  }
  // The signals recorded while the input runs and one frame follows.
  std::vector<std::string> runFrame(void (*input)(BarTest &)) {
    rec.clear();
    input(*this);
    frame();
    return rec.lines();
  }
};

}  // namespace zntest
