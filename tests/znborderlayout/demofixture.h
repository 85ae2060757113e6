// The whole demonstration built in this process on a 1024 x 768 off-screen
// context, once per test program, in a folder that links the program's
// resources. Frames run as the window glue runs them (the GUI manager's peek,
// then paint); input is queued as the glue queues it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "demotest.h"
#include "zngui/znlabel.h"
#include "znscgraph/znscenemanager.h"
#include "znscgraph/znshapemanager.h"
#include "znsimplepulsehandler.h"
#include "znstartup.h"

namespace zntest {

class DemoTest : public testing::Test {
 public:
  static constexpr int W = 1024, H = 768;

  static void SetUpTestSuite() {
    linkResources();
    off_ = znPlatform_createOffscreen(W, H);
    ASSERT_NE(off_, nullptr) << "no off-screen OpenGL context";
    static char name[] = "znborderlayout";
    static char *argv[] = {name, nullptr};
    app_ = znBorderLayout_start(1, argv);
  }
  static void TearDownTestSuite() {
    // The application releases the main window, then the painter the window
    // glue made for it.
    if (app_) zn::unRef(app_);
    app_ = nullptr;
    app(&znGuiApplication_CT::setFont, (znFont *)nullptr);
    if (off_) znPlatform_destroyOffscreen(off_);
    off_ = nullptr;
  }

  // Symbolic links to the program's folders in the working directory.
  static void linkResources() {
    for (const char *d : {"fonts", "images", "3dobjects", "c:"}) {
      std::string cmd = std::string("ln -sfn '") + ZN_DEMO_DIR + "/" + d + "' '" + d + "'";
      ASSERT_EQ(system(cmd.c_str()), 0) << cmd;
    }
  }

  static znMainWindow *mainwin() { return app(&znGuiApplication_CT::getMainWindow); }
  static znWidget *mainw() { return mainwin(); }
  static znGuiManager *manager() { return mainwin()->guiManager; }

  static void frame() {
    ZN_CALL(manager(), peek);
    ZN_CALL(manager(), paint);
  }
  static void mouse(int32_t type, int x, int y, int32_t buttons) {
    znMouseEvent *e = znMouseEvent_ctor(nullptr, 1);
    ZN_CALL(e, mouseEvent, nullptr, type, (int32_t)ZN_CALL(manager(), getModifiers), buttons, x, y);
    ZN_CALL(manager(), pushEvent, e);
  }
  static void click(int x, int y) {
    mouse(ZN_EVENT_MOUSE_PRESSED, x, y, ZN_BUTTON_LEFT);
    mouse(ZN_EVENT_MOUSE_RELEASED, x, y, ZN_BUTTON_LEFT);
    frame();
  }
  static Pixel at(int x, int y) { return pixelAt(H, x, y); }

  // The main window's children of one class, in child order.
  template <class K>
  static std::vector<K *> children(znWidget *w) {
    std::vector<K *> out;
    zn::forEachChild(w, [&](znRoot *c) {
      if (auto *k = zn::as<K>(c)) out.push_back(k);
    });
    return out;
  }
  static std::vector<znWindow *> windows() { return children<znWindow>(mainw()); }
  static znWindow *window(const std::string &title) {
    for (znWindow *w : windows())
      if (title == ZN_CALL(ZN_CALL(w, getTitle), get)) return w;
    return nullptr;
  }

  // Every widget under w, depth first, in child order.
  static std::vector<znWidget *> descendants(znWidget *w) {
    std::vector<znWidget *> out;
    std::function<void(znRoot *)> walk = [&](znRoot *r) {
      zn::forEachChild(r, [&](znRoot *c) {
        if (auto *cw = zn::as<znWidget>(c)) {
          out.push_back(cw);
          walk(cw);
        }
      });
    };
    walk(w);
    return out;
  }
  template <class K>
  static std::vector<K *> all(znWidget *w) {
    std::vector<K *> out;
    for (znWidget *d : descendants(w))
      if (auto *k = zn::as<K>(d)) out.push_back(k);
    return out;
  }
  // "Class text" of a widget with a text, else its class name.
  static std::string note(znWidget *w) {
    std::string s = zn::className(w);
    if (auto *b = zn::as<znBaseButton>(w)) s += std::string(" ") + ZN_CALL(ZN_CALL(b, getText), get);
    if (auto *l = zn::as<znLabel>(w)) s += std::string(" ") + ZN_CALL(ZN_CALL(l, getText), get);
    return s;
  }

 private:
  static inline znPlatformOffscreen *off_ = nullptr;
  static inline znGuiApplication *app_ = nullptr;
};

// One suite for every test of the built demonstration: it is built once.
using Demo = DemoTest;

}  // namespace zntest
